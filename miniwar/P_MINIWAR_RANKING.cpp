#include "miniwar/P_MINIWAR_RANKING.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/time/Random.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/PF_MINIWAR_RANKING_LIST.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINI_WAR_TAP.h"

P_MINIWAR_RANKING* P_MINIWAR_RANKING::Create(eng::GameObject* parent) {
    const eng::ui::WidgetBuilder b;
    eng::ui::Panel* panel =
        b.Panel(parent, "P_MINIWAR_RANKING", {PopupManager::kClosedX, 0, 0}, P_MINI_WAR_TAP::kLobbyDepth);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_MINIWAR_RANKING>();
    self->p_Pop = panel;
    b.Background(obj);
    // Under its tab in the window's tab bar.
    self->box1 = b.Sprite(obj, "box1", {P_MINI_WAR_TAP::kTabX[2], P_MINI_WAR_TAP::kTabY, 0}, "box01",
                          {P_MINI_WAR_TAP::kTabWidth, P_MINI_WAR_TAP::kTabHeight});
    self->lb_Ranking = b.Label(obj, "lb_Ranking", {-160, 500, 0}, {300, 44}, {}, {.fontSize = 24});
    self->lb_miniwar_score = b.Label(obj, "lb_miniwar_score", {160, 500, 0}, {300, 44}, {}, {.fontSize = 24});
    constexpr eng::ui::Size view{660, 1000};
    self->SV = b.ScrollView(obj, "SV", {0, -40, 0}, view);
    // The rows above the tab's own panel.
    if (eng::ui::Panel* lines = self->SV->panel()) lines->depth = P_MINI_WAR_TAP::kLobbyDepth + 1;
    self->Grid = b.Grid(self->SV->gameObject(), "Grid",
                        {0, view.height / 2.0f - PF_MINIWAR_RANKING_LIST::kHeight / 2.0f, 0},
                        {PF_MINIWAR_RANKING_LIST::kWidth, PF_MINIWAR_RANKING_LIST::kHeight});
    self->objlist = PF_MINIWAR_RANKING_LIST::CreateTemplate(obj);
    return self;
}

void P_MINIWAR_RANKING::Start() {
    for (int i = 0; i < kRows; ++i) {
        MakeItem("asdasd", eng::Random::Range(100, 20000000));
        const int32_t rank = eng::Random::Range(1, 100);
        Setlabel(rank, eng::Random::Range(100, 20000000));
    }
}

void P_MINIWAR_RANKING::MakeItem(const std::string& names, int32_t atkpoints) {
    if (!objlist || !Grid) return;
    eng::GameObject* obj = eng::GameObject::Instantiate(objlist->gameObject(), Grid->gameObject());
    obj->localScale = {1, 1, 1};
    obj->localPosition = {0, 0, 0};
    obj->SetActive(true);
    ranklist.emplace_back(obj);
    if (auto* row = obj->GetComponent<PF_MINIWAR_RANKING_LIST>())
        row->SetItem(static_cast<int32_t>(ranklist.size()), names, atkpoints);
    Grid->Reposition();
}

void P_MINIWAR_RANKING::Setlabel(int32_t rank, int32_t points) {
    if (lb_Ranking)
        lb_Ranking->text =
            rank > kLastRanked ? std::string("현재랭킹 : 순위 밖") : "현재랭킹 : " + std::to_string(rank);
    if (lb_miniwar_score) lb_miniwar_score->text = "세력점수 : " + P_MINIWAR_ATK::Grouped(points);
}

void P_MINIWAR_RANKING::Awake() {
    g_Instance = this;
}

void P_MINIWAR_RANKING::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MINIWAR_RANKING::EnablePOP(bool OnOff) {
    if (p_Pop)
        p_Pop->gameObject()->localPosition = {OnOff ? PopupManager::kShownX : PopupManager::kClosedX, 0, 0};
    if (box1) box1->spriteName = OnOff ? "btn_03" : "box01";
    if (!OnOff || !p_Pop || !SV) return;
    if (eng::ui::Panel* lines = SV->panel()) lines->depth = p_Pop->depth + 1;
}
