/*
 * Builds the arena's main screen in code and ties its buttons to handlers by method name. Create
 * makes the widgets and keeps pointers to the ones whose content can change; the names given to
 * the buttons match entries in the table that Methods returns. Awake publishes the object in
 * g_Instance, and the handlers reach the ranking, attack list and tactical screens through those
 * classes' own g_Instance, doing nothing while it is null. Showing and hiding go through
 * EnablePOP.
 */
#include "miniwar/P_CARTEL_MAIN.h"

#include <array>
#include <string>

#include "core/ReplyCommon.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"
#include "miniwar/PF_OPPONENT_LIST.h"
#include "miniwar/P_CARTEL_ATK_LIST.h"
#include "miniwar/P_CARTEL_RANKING.h"
#include "miniwar/P_CARTEL_TACTICAL_SETTING.h"

namespace ui = eng::ui;

P_CARTEL_MAIN* P_CARTEL_MAIN::Create(eng::GameObject* parent) {
    auto* self = CreateScreen<P_CARTEL_MAIN>(parent, "P_CARTEL_MAIN", "결투장");
    eng::GameObject* obj = self->p_Pop->gameObject();
    const ui::WidgetBuilder b(self);
    b.Button(obj, "btn_Cancel", {300, 580, 0}, {80, 64}, "btn_01", "OnCancel", "X", {.fontSize = 26});
    const ui::TextStyle info{.fontSize = 22};
    self->lb_ranking = b.Label(obj, "lb_ranking", {-170, 505, 0}, {300, 36}, {}, info);
    self->lb_nowscore = b.Label(obj, "lb_nowscore", {170, 505, 0}, {300, 36}, {}, info);
    self->lb_time = b.Label(obj, "lb_time", {-170, 465, 0}, {300, 36}, {}, info);
    self->lb_challenge_count = b.Label(obj, "lb_challenge_count", {170, 465, 0}, {300, 36}, {}, info);
    // AddDeck gets the addresses of the pointer fields, so the sprites and labels it makes for a
    // hero end up in this object. The string in each row is the handler's name and must also stand
    // in Methods.
    AddDeck(b, obj, 340, 140, "spr_skill",
            {{{"OnFirst", &self->spr_hero1, &self->spr_skill1, &self->lb_atk1, &self->lb_hp1},
              {"OnSecond", &self->spr_hero2, &self->spr_skill2, &self->lb_atk2, &self->lb_hp2},
              {"OnThird", &self->spr_hero3, &self->spr_skill3, &self->lb_atk3, &self->lb_hp3}}});
    b.Button(obj, "btn_Ranking", {-220, 130, 0}, {200, 64}, "btn_01", "OnRanking", "랭킹", {.fontSize = 24});
    b.Button(obj, "btn_AtkList", {0, 130, 0}, {200, 64}, "btn_01", "OnAtkList", "공격 기록",
             {.fontSize = 24});
    b.Button(obj, "btn_Tactical_Setting", {220, 130, 0}, {200, 64}, "btn_01", "OnTactical_Setting",
             "전술 설정", {.fontSize = 24});
    constexpr ui::Size view{660, 600};
    self->SV = b.ScrollView(obj, "SV", {0, -220, 0}, view);
    // The first row sits flush with the top of the view: half of 600 is 300, less half a row's
    // height.
    self->Grid =
        b.Grid(self->SV->gameObject(), "Grid", {0, view.height / 2.0f - PF_OPPONENT_LIST::kHeight / 2.0f, 0},
               {PF_OPPONENT_LIST::kWidth, PF_OPPONENT_LIST::kHeight});
    for (int i = 0; i < kOpponentRows; ++i)
        PF_OPPONENT_LIST::Create(self->Grid->gameObject(), "PF_OPPONENT_LIST" + std::to_string(i + 1));
    // The rows are laid out after the loop, once they are all children of the grid.
    self->Grid->Reposition();
    self->lb_list_refresh = b.Label(obj, "lb_list_refresh", {-110, -565, 0}, {380, 36}, {}, info);
    b.Button(obj, "btn_List_refresh", {220, -565, 0}, {180, 64}, "btn_01", "OnList_refresh", "목록 갱신",
             {.fontSize = 22});
    return self;
}

void P_CARTEL_MAIN::Awake() {
    g_Instance = this;
}

void P_CARTEL_MAIN::OnDestroy() {
    // The pointer is cleared only if it still names this object, so destroying an old screen
    // leaves a newer one registered.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_CARTEL_MAIN::EnablePOP(bool OnOff) {
    CartelScreen::EnablePOP(OnOff);
    if (!OnOff || !SV || !p_Pop) return;
    // The depth is read after the base call, so the list follows whatever depth the popup has by
    // then: a popup at 10 puts its list at 11.
    if (ui::Panel* lines = SV->panel()) lines->depth = p_Pop->depth + 1;
}

void P_CARTEL_MAIN::OnRanking() {
    if (P_CARTEL_RANKING* s = P_CARTEL_RANKING::g_Instance) s->EnablePOP(true);
}

void P_CARTEL_MAIN::OnAtkList() {
    if (P_CARTEL_ATK_LIST* s = P_CARTEL_ATK_LIST::g_Instance) s->EnablePOP(true);
}

void P_CARTEL_MAIN::OnTactical_Setting() {
    if (P_CARTEL_TACTICAL_SETTING* s = P_CARTEL_TACTICAL_SETTING::g_Instance) s->EnablePOP(true);
}

void P_CARTEL_MAIN::OnList_refresh() {
    reply::ShowMessage(std::string(kRefresh), "OnExit");
}

const eng::MethodTable& P_CARTEL_MAIN::Methods() const {
    using P = P_CARTEL_MAIN;
    // The table is built on the first call and shared by later ones. A handler renamed here must
    // be renamed in Create as well, since the two are matched as text.
    static const auto table = eng::MethodTable::Of<P>({{"OnCancel", &P::OnCancel},
                                                       {"OnRanking", &P::OnRanking},
                                                       {"OnAtkList", &P::OnAtkList},
                                                       {"OnTactical_Setting", &P::OnTactical_Setting},
                                                       {"OnFirst", &P::OnFirst},
                                                       {"OnSecond", &P::OnSecond},
                                                       {"OnThird", &P::OnThird},
                                                       {"OnList_refresh", &P::OnList_refresh},
                                                       {"setmydeck", &P::setmydeck},
                                                       {"OpenArena", &P::OpenArena}},
                                                      &Behaviour::Methods());
    return table;
}
