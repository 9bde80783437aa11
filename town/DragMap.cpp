#include "town/DragMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Attach.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UISystem.h"
#include "town/AllMapUIManager.h"
#include "town/ConnectUserList.h"
#include "town/MainGameUIManager.h"
#include "town/P_MAP.h"
#include "town/Select_Character.h"

using eng::GameObject;
using eng::Vec3;

namespace {

bool Shown(const eng::ui::Panel* panel) {
    return panel && attach::Shown(*panel->gameObject());
}

bool TownBusy() {
    const ConnectUserList* lords = ConnectUserList::g_Instance;
    return (lords && lords->bDrag) || attach::AnyShown(DragMap::kBlockers);
}

bool WorldMapBusy() {
    const Select_Character* creation = Select_Character::g_Instance;
    const AllMapUIManager* map = AllMapUIManager::g_Instance;
    return (creation && creation->IsShown()) || (map && map->obj_Guide && map->obj_Guide->activeSelf());
}

GameObject* TownView() {
    const MainGameUIManager* town = MainGameUIManager::g_Instance;
    return town ? town->obj_Move : nullptr;
}

// Puts obj's world x and y at a point in world units.
void SetWorld(GameObject* obj, float x, float y) {
    Vec3 origin{}, scale{1, 1, 1};
    if (const GameObject* p = obj->parent()) origin = p->WorldPosition(), scale = p->WorldScale();
    const float ux = x * DragMap::kUnitsPerWorld;
    const float uy = y * DragMap::kUnitsPerWorld;
    if (scale.x != 0) obj->localPosition.x = (ux - origin.x) / scale.x;
    if (scale.y != 0) obj->localPosition.y = (uy - origin.y) / scale.y;
}

// A zoom step lands on a tenth, within the limits.
float ScaleStep(float s) {
    const float stepped = std::round(s * 10.0f) / 10.0f;
    return std::clamp(stepped, DragMap::kMinScale, DragMap::kMaxScale);
}

}  // namespace

DragMap* DragMap::Attach(GameObject* obj) {
    return obj->AddComponent<DragMap>();
}

Vec3 DragMap::PointerWorld() {
    const eng::Vec2 ui = eng::ui::ScreenToUI(eng::Input::mousePosition());
    return {ui.x / kUnitsPerWorld, ui.y / kUnitsPerWorld, 0};
}

void DragMap::Awake() {
    g_Instance = this;
    dist = gameObject()->WorldPosition().z / kUnitsPerWorld;
}

void DragMap::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

bool DragMap::IsTownView() const {
    return gameObject() == TownView();
}

void DragMap::Update() {
    const std::string& scene = eng::SceneManager::GetActiveSceneName();
    const bool worldMap = scene == "AllMap";
    const bool town = scene == "MainGame";
    if (!worldMap && !town) return;
    if (worldMap && WorldMapBusy()) return;
    if (town) {
        if (TownBusy()) return;
        if (eng::Input::mousePosition().y <= kBottomBar) return;
        // The map inside the castle map pop-up waits for the pop-up: parked, it would be pulled
        // into the world map's limits from where the pop-up waits and open out of sight.
        if (gameObject()->name == kSelectMapName && !(P_MAP::g_Instance && Shown(P_MAP::g_Instance->p_Pop)))
            return;
        if (eng::Input::touchCount() >= 2 && IsTownView() && !Pinch()) return;
    }

    if (eng::Input::GetMouseButtonDown(0)) {
        SetAnchor(PointerWorld());
    } else if (eng::Input::GetMouseButton(0)) {
        // The world map and the map inside the castle map slide sideways only.
        Drag(worldMap || gameObject()->name == kSelectMapName);
    }
    if (eng::Input::GetMouseButtonUp(0)) {
        MouseStart = {};
        anchorFrame_ = -1;
    }
}

void DragMap::SetAnchor(const Vec3& p) {
    MouseStart = {p.x, p.y, gameObject()->WorldPosition().z / kUnitsPerWorld};
    fDragTime = 0;
    anchorFrame_ = eng::Time::frameCount;
}

void DragMap::Drag(bool sideways) {
    const Vec3 p = PointerWorld();
    // The map follows the pointer's own movement since the last frame. A frame that did not see
    // the pointer (the drag was held off) starts the movement afresh rather than jump.
    if (anchorFrame_ != eng::Time::frameCount - 1) {
        SetAnchor(p);
        return;
    }
    const float dx = p.x - MouseStart.x;
    const float dy = p.y - MouseStart.y;
    SetAnchor(p);

    GameObject* obj = gameObject();
    const Vec3 w = obj->WorldPosition();
    const float x = w.x / kUnitsPerWorld + dx;
    const float y = w.y / kUnitsPerWorld + dy;
    if (sideways) {
        SetWorld(obj, std::clamp(x, kMapMinX, 0.0f), w.y / kUnitsPerWorld);
        return;
    }
    const GameObject* view = TownView();
    const float s = view ? view->localScale.x : obj->localScale.x;
    const float reachX = kTownReachX + (s - 1) * 2 * 0.7f;
    const float grow = (s - 1) * 2 * 0.67f;
    SetWorld(obj, std::clamp(x, -reachX, reachX), std::clamp(y, -kTownReachDown - grow, kTownReachUp + grow));
}

bool DragMap::Pinch() {
    GameObject* view = TownView();
    const eng::Vec2 a = eng::Input::GetTouch(0).position;
    const eng::Vec2 b = eng::Input::GetTouch(1).position;
    const float d = std::hypot(a.x - b.x, a.y - b.y);
    // The first frame of a pinch only measures: a distance left from an earlier pinch says
    // nothing about where these fingers started.
    const bool measured = pinchFrame_ == eng::Time::frameCount - 1;
    pinchFrame_ = eng::Time::frameCount;
    if (!measured) {
        initTouchDist = d;
        return true;
    }
    float s = view->localScale.x;
    if (d > initTouchDist) {
        if (s >= kMaxScale) return false;
        s = ScaleStep(s + kScaleStep);
    } else if (d < initTouchDist) {
        if (s <= kMinScale) return false;
        s = ScaleStep(s - kScaleStep);
    }
    view->localScale = {s, s, 1};
    initTouchDist = d;
    return true;
}
