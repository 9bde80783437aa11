#include "miniwar/P_MINIWAR_OPNING.h"

#include "core/PopupManager.h"
#include "engine/app/Settings.h"
#include "engine/object/GameObject.h"
#include "engine/store/PlainStore.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINI_WAR_TAP.h"
#include "town/DragMap.h"
#include "town/LordState.h"

namespace {

std::string StoreFolder() {
    const std::string& dir = eng::Settings::Current().data_dir;
    return dir.empty() ? eng::Settings::DefaultDataDir() : dir;
}

}  // namespace

P_MINIWAR_OPNING* P_MINIWAR_OPNING::Create(eng::GameObject* parent) {
    const eng::ui::WidgetBuilder plain;
    eng::ui::Panel* panel = plain.Panel(parent, "P_MINIWAR_OPNING", {PopupManager::kClosedX, 0, 0}, kDepth);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_MINIWAR_OPNING>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Background(obj);
    b.Label(obj, "lb_title", {0, 470, 0}, {600, 60}, "대전", {.fontSize = 40});
    self->sprmaster = b.Sprite(obj, "sprmaster", {0, 200, 0}, "군주_대기1", {200, 240});
    self->sprmaster->atlas = "Atlas/Battle";
    b.Label(obj, "lb_text", {0, -60, 0}, {600, 160},
            "군주의 장수들로 방어를 배치하고\n다른 군주의 진영을 공격하여 세력점수를 얻으십시오.",
            {.fontSize = 24});
    b.Button(obj, "btn_Miniwar_guide", {0, -300, 0}, {300, 90}, "btn_01", "OnMiniwar_guide", "대전 시작",
             {.fontSize = 28});
    self->onfoo = StoredOping();
    return self;
}

void P_MINIWAR_OPNING::Awake() {
    g_Instance = this;
}

void P_MINIWAR_OPNING::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

int P_MINIWAR_OPNING::StoredOping() {
    return eng::store::PlainStore(StoreFolder()).GetInt(kStoreKey, 0);
}

void P_MINIWAR_OPNING::EnablePOP(bool OnOff) {
    if (!OnOff) {
        if (p_Pop) p_Pop->gameObject()->localPosition = {PopupManager::kClosedX, 0, 0};
        return;
    }
    if (onfoo != 0) return;
    if (p_Pop) p_Pop->gameObject()->localPosition = {PopupManager::kShownX, 0, 0};
    if (DragMap* map = DragMap::g_Instance) {
        eng::Vec3& at = map->gameObject()->localPosition;
        at = {kMapX, kMapY, at.z};
    }
}

void P_MINIWAR_OPNING::OnMiniwar_guide() {
    if (P_MINI_WAR_TAP* window = P_MINI_WAR_TAP::g_Instance) window->EnablePOP(true);
    if (P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance) board->EnablePOP(true);
    Save();
}

void P_MINIWAR_OPNING::Save() {
    eng::store::PlainStore(StoreFolder()).SetInt(kStoreKey, 1);
    gameObject()->SetActive(false);
}

void P_MINIWAR_OPNING::open() {
    if (!sprmaster) return;
    sprmaster->atlas = LordState::FigureAtlas(LordState::Level());
}

const eng::MethodTable& P_MINIWAR_OPNING::Methods() const {
    static const auto table = eng::MethodTable::Of<P_MINIWAR_OPNING>(
        {{"OnLordInfo", &P_MINIWAR_OPNING::open}, {"OnMiniwar_guide", &P_MINIWAR_OPNING::OnMiniwar_guide}},
        &Behaviour::Methods());
    return table;
}
