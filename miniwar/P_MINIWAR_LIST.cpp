/*
 * Builds the war-record tab out of sight, fills it with rows copied from one template, and shows
 * or hides it by moving its panel. Create attaches the component first and sets the panel, tab
 * sprite, scroll view, grid and template afterwards; Start then calls MakeItem once per sample
 * row, which needs the last two. Other screens reach the tab through g_Instance, set in Awake and
 * cleared in OnDestroy.
 */
#include "miniwar/P_MINIWAR_LIST.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/time/Random.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/PF_MINIWAR_LIST.h"
#include "miniwar/P_MINI_WAR_TAP.h"

P_MINIWAR_LIST* P_MINIWAR_LIST::Create(eng::GameObject* parent) {
    const eng::ui::WidgetBuilder b;
    eng::ui::Panel* panel =
        b.Panel(parent, "P_MINIWAR_LIST", {PopupManager::kClosedX, 0, 0}, P_MINI_WAR_TAP::kLobbyDepth);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_MINIWAR_LIST>();
    self->p_Pop = panel;
    b.Background(obj);
    // Under its tab in the window's tab bar.
    self->box1 = b.Sprite(obj, "box1", {P_MINI_WAR_TAP::kTabX[1], P_MINI_WAR_TAP::kTabY, 0}, "box01",
                          {P_MINI_WAR_TAP::kTabWidth, P_MINI_WAR_TAP::kTabHeight});
    constexpr eng::ui::Size view{660, 1060};
    // The centre is worked out from a fixed top edge at 530: a height of 1060 gives 530 - 530 = 0,
    // and a shorter view would keep its top in place.
    self->SV = b.ScrollView(obj, "SV", {0, 530 - view.height / 2.0f, 0}, view);
    // The rows above the tab's own panel.
    if (eng::ui::Panel* lines = self->SV->panel()) lines->depth = P_MINI_WAR_TAP::kLobbyDepth + 1;
    self->grid =
        b.Grid(self->SV->gameObject(), "grid", {0, view.height / 2.0f - PF_MINIWAR_LIST::kHeight / 2.0f, 0},
               {PF_MINIWAR_LIST::kWidth, PF_MINIWAR_LIST::kHeight});
    self->objlist = PF_MINIWAR_LIST::CreateTemplate(obj);
    return self;
}

void P_MINIWAR_LIST::Start() {
    for (int i = 0; i < kRows; ++i) {
        const int32_t state = eng::Random::Range(0, PF_MINIWAR_LIST::kStates);
        const auto seconds = static_cast<float>(eng::Random::Range(36000, 50000));
        MakeItem(state, "태왕", "태왕", "내이름", "내길드", "상대이름", "상대길드", seconds);
    }
}

// Without the template or the grid nothing is added.
void P_MINIWAR_LIST::MakeItem(int32_t state, const std::string& mysp, const std::string& yousp,
                              const std::string& myname, const std::string& myfamily,
                              const std::string& youname, const std::string& youfamily, float time) {
    if (!objlist || !grid) return;
    eng::GameObject* obj = eng::GameObject::Instantiate(objlist->gameObject(), grid->gameObject());
    // Drops any placement the copy brings along; this must come before Reposition, which lays the
    // rows out.
    obj->localPosition = {0, 0, 0};
    obj->localScale = {1, 1, 1};
    obj->SetActive(true);
    if (auto* row = obj->GetComponent<PF_MINIWAR_LIST>())
        row->SetItem(state, mysp, yousp, myname, myfamily, youname, youfamily, time);
    resultlist.emplace_back(obj);
    grid->Reposition();
}

void P_MINIWAR_LIST::Awake() {
    g_Instance = this;
}

// Clears the pointer only while it still names this object, so a newer instance registered by its
// own Awake is kept.
void P_MINIWAR_LIST::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MINIWAR_LIST::EnablePOP(bool OnOff) {
    if (p_Pop)
        p_Pop->gameObject()->localPosition = {OnOff ? PopupManager::kShownX : PopupManager::kClosedX, 0, 0};
    if (box1) box1->spriteName = OnOff ? "btn_03" : "box01";
}
