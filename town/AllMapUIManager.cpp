/*
 * Builds the world map screen, decides on start which introduction the player gets, and keeps
 * clouds drifting over the towns. Create lays out the widgets, and Start then shows or hides them
 * by cGlobalInfos::m_StartAllMap. Each frame Update tops the clouds up to kMaxClouds, and each
 * AllMapCloud moves itself and, past the left edge, leaves the manager's list and destroys itself.
 * The two classes meet through g_Instance and the cloud's nID.
 */
#include "town/AllMapUIManager.h"

#include <algorithm>
#include <string>

#include "core/AdMobManager.h"
#include "core/LTEXTUI.h"
#include "core/LoadingSceneManager.h"
#include "core/cGlobalInfos.h"
#include "core/cSceneManager.h"
#include "engine/object/GameObject.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/CastleInfo.h"
#include "town/DragMap.h"
#include "town/Item_Button_Map.h"
#include "town/Select_Character.h"

using eng::GameObject;
namespace ui = eng::ui;

namespace {

// Layers, bottom up: the map picture, the clouds, the towns, the bubble, then what stays on screen.
constexpr int kMapDepth = 0;
// Town panels lie above the cloud panel, so a passing cloud doesn't cover them.
constexpr int kCloudDepth = 1;
constexpr int kTownDepth = 2;
constexpr int kBubbleDepth = 3;
constexpr int kScreenDepth = 10;

// The guide opens with this page, which Create writes into the label; kGuidePages holds only the
// pages that follow it.
constexpr const char* kFirstGuidePage =
    "천하에는 마흔두 곳의 마을이 있습니다. 마을을 누르면 그 마을의 민심과 무장 수를 볼 수 있습니다.";

}  // namespace

AllMapUIManager* AllMapUIManager::Create(GameObject* root) {
    GameObject* obj = GameObject::Create("AllMapUIManager", root);
    auto* self = obj->AddComponent<AllMapUIManager>();
    AllMapUIManager& s = *self;
    const ui::WidgetBuilder b(self);

    // The map and everything on it drag together.
    s.obj_Map = b.Panel(obj, "Map", {}, kMapDepth)->gameObject();
    // Everything parented to obj_Map from here on moves with a drag, while the children of the
    // Screen panel below stay in place.
    b.Sprite(s.obj_Map, "spr_Map", {Item_Button_Map::kMapCentreX, 0, 0}, "천하지도",
             {Item_Button_Map::kMapWidth, ui::WidgetBuilder::kScreenSize.height},
             ui::WidgetBuilder::kBackgroundDepth);
    s.obj_Cloud_Parent = b.Panel(s.obj_Map, "obj_Cloud_Parent", {}, kCloudDepth)->gameObject();
    ui::Sprite* cloud = b.Sprite(s.obj_Cloud_Parent, "obj_Cloud", {}, "구름1", {260, 130});
    cloud->gameObject()->AddComponent<AllMapCloud>()->spr_Cloud = cloud;
    s.obj_Cloud = cloud->gameObject();
    // MakeCloud copies this object, so it has to activate each copy itself.
    s.obj_Cloud->SetActive(false);
    Item_Button_Map::CreateTowns(b.Panel(s.obj_Map, "Towns", {}, kTownDepth)->gameObject());
    CastleInfo::Create(s.obj_Map, kBubbleDepth);
    DragMap::Attach(s.obj_Map);

    GameObject* screen = b.Panel(obj, "Screen", {}, kScreenDepth)->gameObject();
    b.Sprite(screen, "spr_TitleBar", {0, 595, 0}, "box01", {720, 90}, ui::WidgetBuilder::kBackgroundDepth);
    s.lb_Title = b.Label(screen, "lb_Title", {0, 595, 0}, {360, 44}, {}, {.fontSize = 30});
    s.btn_BackMap =
        b.Button(screen, "btn_BackMap", {-280, 595, 0}, {130, 60}, "btn_01", "OnBackMap", "돌아가기");

    s.obj_Start = b.Group(screen, "obj_Start", {0, 495, 0});
    b.Sprite(s.obj_Start, "spr_BG", {}, "box01", {680, 90}, ui::WidgetBuilder::kBackgroundDepth);
    s.lb_StartMent = b.Label(s.obj_Start, "lb_StartMent", {}, {640, 70}, {}, {.fontSize = 22});

    s.obj_Guide = b.Group(screen, "obj_Guide", {0, -500, 0});
    b.Sprite(s.obj_Guide, "spr_BG", {}, "box01", {700, 230}, ui::WidgetBuilder::kBackgroundDepth);
    s.lb_Msg_Guide =
        b.Label(s.obj_Guide, "lb_Msg_Guide", {0, 30, 0}, {640, 130}, kFirstGuidePage, {.fontSize = 22});
    b.Button(s.obj_Guide, "btn_OK", {0, -75, 0}, {200, 60}, "btn_01", "OnGuideOK",
             LTEXTUI::get(LTEXTUIIDX::MSG_BTNOK));
    return self;
}

// Buttons and Invoke name their handlers by string, so a name here must match the one given in
// Create or Start.
const eng::MethodTable& AllMapUIManager::Methods() const {
    static const auto table = eng::MethodTable::Of<AllMapUIManager>(
        {
            {"OnGuideOK", &AllMapUIManager::OnGuideOK},
            {"OnBackMap", &AllMapUIManager::OnBackMap},
            {"OpenAD", &AllMapUIManager::OpenAD},
            {"ClearCloud", &AllMapUIManager::ClearCloud},
        },
        &Behaviour::Methods());
    return table;
}

void AllMapUIManager::Awake() {
    g_Instance = this;
}

void AllMapUIManager::OnDestroy() {
    // Clears the pointer only if it is still this object's, so a newer map that has already
    // registered itself stays reachable.
    if (g_Instance == this) g_Instance = nullptr;
}

// A reason of 0 is a plain visit, with a way back and no banner. Any other value shows the banner
// and hides the back button: 1 opens the character choice, 2 the power choice, and the rest the
// guide.
void AllMapUIManager::Start() {
    obj_Guide->SetActive(false);
    lb_Title->text = LTEXTUI::get(LTEXTUIIDX::ALLMAP_TITLE);
    const int32_t why = cGlobalInfos::m_StartAllMap;
    obj_Start->SetActive(why != 0);
    btn_BackMap->gameObject()->SetActive(why == 0);
    if (why != 0) {
        lb_StartMent->text = LTEXTUI::get(LTEXTUIIDX::STARTMENT);
        if (why != 1 && why != 2) {
            obj_Guide->SetActive(true);
        } else if (Select_Character* creation = Select_Character::g_Instance) {
            // The pop-up holds both choices, so one is switched on and the other off.
            creation->EnablePOP(true);
            creation->obj_Select_Character->SetActive(why == 1);
            creation->obj_Select_Power->SetActive(why == 2);
        }
    }
    Invoke("OpenAD", kOpenADDelay);
}

// Presses with nGuide at 0 to 3 show the four further pages, the fifth press hides the guide, and
// nGuide comes to rest at 5.
void AllMapUIManager::OnGuideOK() {
    if (nGuide < static_cast<int32_t>(kGuidePages.size()))
        lb_Msg_Guide->text = kGuidePages[static_cast<size_t>(nGuide)];
    else if (nGuide == static_cast<int32_t>(kGuidePages.size()))
        obj_Guide->SetActive(false);
    // Later presses change nothing; the count stops where it can no longer matter.
    if (nGuide <= static_cast<int32_t>(kGuidePages.size())) ++nGuide;
}

void AllMapUIManager::OnBackMap() {
    // The target is set before the load because the level loaded here is "Loading", not the town
    // itself.
    LoadingSceneManager::nextScene = "MainGame";
    cSceneManager::LoadLevel("Loading", 0.3f);
}

void AllMapUIManager::OpenAD() {
    // Every platform goes through its advert service; the desktop one shows nothing.
    if (AdMobManager* ads = AdMobManager::Instance) ads->ShowInterstitialAd();
}

// ---- Clouds ----

void AllMapUIManager::Update() {
    // At most one cloud is made per frame, so an empty sky takes eight frames to fill.
    if (lCloud.size() < kMaxClouds) MakeCloud();
}

void AllMapUIManager::MakeCloud() {
    GameObject* obj = GameObject::Instantiate(obj_Cloud, obj_Cloud_Parent);
    obj->SetActive(true);
    AllMapCloud* cloud = obj->GetComponent<AllMapCloud>();
    const float scale = eng::Random::Range(1.5f, 2.0f);
    obj->localScale = {scale, scale, 1};
    // Opacity, depth, speed and picture are drawn separately for each cloud, so neighbours rarely
    // look or move alike.
    cloud->spr_Cloud->alpha = eng::Random::Range(0.5f, 1.0f);
    cloud->spr_Cloud->depth = eng::Random::Range(9, 12);
    // The first eight clouds are scattered across the map so that it doesn't open with an empty
    // sky; later ones enter at the right edge, x 1650.
    const float x = bStart ? eng::Random::Range(-360.0f, 1366.0f) : kCloudEntryX;
    obj->localPosition = {x, static_cast<float>(eng::Random::Range(-430, 480)), 0};
    cloud->nID = nID++;
    cloud->fSpeed = eng::Random::Range(0.05f, 0.7f);
    // The whole-number draw leaves out its upper bound, so the pictures run from 구름1 to 구름5.
    cloud->spr_Cloud->spriteName = "구름" + std::to_string(eng::Random::Range(1, 6));
    lCloud.emplace_back(obj);
    // The count covers clouds ever made, not those present, so scattering ends for good with the
    // eighth.
    if (++nStartCloud >= static_cast<int32_t>(kMaxClouds)) bStart = false;
}

// Only takes the entry off the list, which makes room for Update to add a cloud; destroying the
// object is left to the caller.
void AllMapUIManager::RemoveCloud(int32_t id) {
    std::erase_if(lCloud, [id](const eng::Ref<GameObject>& c) {
        const AllMapCloud* cloud = c ? c->GetComponent<AllMapCloud>() : nullptr;
        return cloud && cloud->nID == id;
    });
}

// Destroys the listed clouds before dropping the references to them. bStart is left alone, so once
// the first eight have been made the refill comes in from the right edge.
void AllMapUIManager::ClearCloud() {
    for (eng::Ref<GameObject>& c : lCloud)
        if (c) GameObject::Destroy(c.get());
    lCloud.clear();
    nID = 0;
}

void AllMapCloud::Update() {
    eng::Vec3& p = gameObject()->localPosition;
    // The step is per frame and not scaled by time: the 2100 units from entry to exit take 3000
    // frames at 0.7 and 42000 at 0.05.
    p.x -= fSpeed;
    p.z = 0;
    if (p.x > AllMapUIManager::kCloudExitX) return;
    // The list entry goes first, while nID can still be read from the living object.
    if (AllMapUIManager* map = AllMapUIManager::g_Instance) map->RemoveCloud(nID);
    eng::GameObject::Destroy(gameObject());
}

void AllMapCloud::OnCloned(const eng::CloneMap& map) {
    // A copied cloud must fade and change its own sprite, not the template's.
    spr_Cloud = map.Map(spr_Cloud);
}
