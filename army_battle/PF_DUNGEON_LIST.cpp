/*
 * Builds one row of the expedition list and answers its buttons. Create lays out the widgets and
 * resets them through firstSet, after which button presses reach the handlers by name through the
 * table in Methods. The handlers share ncount, the chosen number of stars, and the leader held in
 * bHero and nHeroUnique. A departure runs from Unit_Setting, which opens the question, to
 * Unit_Outgoing, which sends the request and clears the leader. While objsing is shown, the stars
 * cannot be changed and nothing can be sent.
 */
#include "army_battle/PF_DUNGEON_LIST.h"

#include <array>
#include <string>

#include "army_battle/P_COMMAND_POST.h"
#include "core/ReplyCommon.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

constexpr ui::TextStyle kFigure{.fontSize = 20, .alignment = ui::Label::Alignment::Left, .wrap = false};
constexpr ui::TextStyle kSmall{.fontSize = 18, .wrap = false};
constexpr int kAbove = ui::WidgetBuilder::kButtonDepth + 1;  // the under-way mark over the stars

// Both overloads skip null, so callers may pass widgets that have not been created.
void Show(GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

void Show(ui::Widget* w, bool on) {
    if (w) Show(w->gameObject(), on);
}

// A figure of the leader's army: its caption and, beside it, its value.
ui::Label* Figure(const ui::WidgetBuilder& b, GameObject* row, const char* name, const char* caption, float x,
                  float y, ui::Label** title = nullptr) {
    // The caption starts at x and the value 55 to its right: a caption at -200 has its value at
    // -145.
    ui::Label* l = b.Label(row, std::string(name) + "_Title", {x, y, 0}, {50, 28}, caption, kFigure);
    if (title) *title = l;
    return b.Label(row, name, {x + 55, y, 0}, {95, 28}, "0", kFigure);
}

}  // namespace

PF_DUNGEON_LIST* PF_DUNGEON_LIST::Create(GameObject* parent, int32_t nDungeonIndex, int32_t nDungeonType,
                                         const char* title, float y) {
    GameObject* obj = GameObject::Create("PF_DUNGEON_LIST" + std::to_string(nDungeonIndex), parent);
    obj->localPosition = {0, y, 0};
    auto* self = obj->AddComponent<PF_DUNGEON_LIST>();
    PF_DUNGEON_LIST& r = *self;
    r.nDungeonIndex = nDungeonIndex;
    r.nDungeonType = nDungeonType;
    const ui::WidgetBuilder b(self);
    r.spr_change_bg =
        b.Sprite(obj, "spr_change_bg", {}, "출정바", {660, 170}, ui::WidgetBuilder::kBackgroundDepth);
    r.spr_ani_change_bg = b.Sprite(obj, "spr_ani_change_bg", {}, "출정바선택", {660, 170});
    r.spr_ani_change_bg->enabled = false;
    r.lb_dungeon_title = b.Label(obj, "lb_dungeon_title", {-320, 64, 0}, {220, 32}, title,
                                 {.fontSize = 24, .alignment = ui::Label::Alignment::Left, .wrap = false});
    r.btn_Hero = HeroItem::CreateHeroButton(b, obj, {-265, -15, 0}, 100, "OnHero", r.spr_Plus);
    r.lb_unittype1 = Figure(b, obj, "lb_unittype1", "병종", -200, 25, &r.lb_unittype);
    // Figure fills every value with "0", but the unit type is a word, so it starts empty.
    r.lb_unittype1->text.clear();
    r.lb_atk = Figure(b, obj, "lb_atk", "공격", -40, 25);
    r.lb_hp = Figure(b, obj, "lb_hp", "체력", -200, -10);
    r.lb_def = Figure(b, obj, "lb_def", "방어", -40, -10);

    b.Button(obj, "btn_Down", {95, 60, 0}, {40, 40}, "btn_01", "OnDown", "-", kSmall);
    r.spr_star = b.Sprite(obj, "spr_star", {145, 60, 0}, "별", {36, 36});
    r.spr_star1 = b.Sprite(obj, "spr_star1", {190, 60, 0}, "별", {36, 36});
    r.spr_star2 = b.Sprite(obj, "spr_star2", {235, 60, 0}, "별", {36, 36});
    b.Button(obj, "btn_Up", {285, 60, 0}, {40, 40}, "btn_01", "OnUP", "+", kSmall);
    r.spr_item = b.Sprite(obj, "spr_item", {130, 15, 0}, "출정보상1", {34, 34});
    r.spr_item1 = b.Sprite(obj, "spr_item1", {170, 15, 0}, "출정보상2", {34, 34});
    r.spr_item2 = b.Sprite(obj, "spr_item2", {210, 15, 0}, "출정보상3", {34, 34});
    r.spr_item3 = b.Sprite(obj, "spr_item3", {250, 15, 0}, "출정보상4", {34, 34});
    r.spr_item4 = b.Sprite(obj, "spr_item4", {290, 15, 0}, "출정보상5", {34, 34});
    // This button only opens the question; the request itself hangs on btn_OK.
    ui::Button* send = b.Button(obj, "btn_Outgoing", {210, -30, 0}, {150, 40}, "btn_01", "Unit_Setting",
                                "출정", {.fontSize = 20, .wrap = false});
    r.lb_unit_outgoing = ui::WidgetBuilder::Caption(send);

    GameObject* ask = r.obj_btn = b.Group(obj, "obj_btn", {0, -65, 0});
    b.Label(ask, "lb_Ask", {-200, 0, 0}, {220, 30}, "출정하시겠습니까?", kFigure);
    ui::Button* ok = b.Button(ask, "btn_OK", {80, 0, 0}, {90, 34}, "btn_01", "OnSetcomplete", "확인", kSmall);
    // OK carries two handlers: OnSetcomplete closes the question and Unit_Outgoing sends. Neither
    // reads what the other changes.
    ok->AddOnClick(self, "Unit_Outgoing");
    b.Button(ask, "btn_Cancel", {180, 0, 0}, {90, 34}, "btn_01", "OnCancel", "취소", kSmall);

    GameObject* sing = r.objsing = b.Group(obj, "objsing", {190, 15, 0});
    b.Sprite(sing, "spr_sing", {}, "출정중", {150, 44}, kAbove);
    b.Label(sing, "lb_sing", {}, {140, 30}, "출정중", {.fontSize = 22, .wrap = false})->depth =
        ui::WidgetBuilder::kLabelDepth + kAbove;
    // Comes last because Show skips null: run before the widgets exist, it would hide nothing and
    // raise no error.
    r.firstSet();
    return self;
}

const eng::MethodTable& PF_DUNGEON_LIST::Methods() const {
    // Built once and shared by all rows. The names must match the strings given to the buttons in
    // Create, letter for letter, as in "OnUP".
    static const auto table = eng::MethodTable::Of<PF_DUNGEON_LIST>(
        {
            {"OnUP", &PF_DUNGEON_LIST::OnUP},
            {"OnDown", &PF_DUNGEON_LIST::OnDown},
            {"OnHero", &PF_DUNGEON_LIST::OnHero},
            {"Unit_Setting", &PF_DUNGEON_LIST::Unit_Setting},
            {"OnCancel", &PF_DUNGEON_LIST::OnCancel},
            {"OnSetcomplete", &PF_DUNGEON_LIST::OnSetcomplete},
            {"Unit_Outgoing", &PF_DUNGEON_LIST::Unit_Outgoing},
        },
        &Behaviour::Methods());
    return table;
}

// The visible mark is itself the state, with no separate flag, so showing or hiding objsing also
// locks or unlocks the handlers.
bool PF_DUNGEON_LIST::UnderWay() const {
    return objsing && objsing->activeSelf();
}

// Back to one star and four reward icons. Hiding objsing also ends the under-way state; the chosen
// leader is not touched.
void PF_DUNGEON_LIST::firstSet() {
    ncount = 1;
    Show(spr_star, true);
    Show(spr_star1, false);
    Show(spr_star2, false);
    Show(spr_item4, false);
    Show(obj_btn, false);
    Show(objsing, false);
    for (ui::Label* figure : {lb_atk, lb_hp, lb_def})
        if (figure) figure->text = "0";
    if (lb_unittype1) lb_unittype1->text.clear();
}

// Redraws stars and rewards from ncount: 2 shows two stars and the fifth reward icon, 3 adds the
// last star. A count out of range leaves the row as it was.
void PF_DUNGEON_LIST::setting() {
    if (ncount < 1 || ncount > kMostStars) return;
    Show(spr_star, true);
    Show(spr_star1, ncount >= 2);
    Show(spr_star2, ncount >= 3);
    Show(spr_item4, ncount >= 2);
}

void PF_DUNGEON_LIST::OnUP() {
    if (UnderWay() || ncount < 1 || ncount >= kMostStars) return;
    ++ncount;
    setting();
}

// Stops at one star; going from 2 to 1 hides the second star and the fifth reward icon.
void PF_DUNGEON_LIST::OnDown() {
    if (UnderWay() || ncount <= 1 || ncount > kMostStars) return;
    --ncount;
    setting();
}

// Also on a row under way: the leader of the next expedition can be chosen already.
void PF_DUNGEON_LIST::OnHero() {
    // Noted before the roster opens, so the command post already knows which row the choice is
    // for.
    if (P_COMMAND_POST* post = P_COMMAND_POST::g_Instance) {
        post->nDungeonIndex = nDungeonIndex;
        post->nDungeonType = nDungeonType;
    }
    if (P_Hero* roster = P_Hero::g_Instance) roster->EnablePOP(true, false);
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_HeroList();
}

// The leader is not checked here but only once OK is pressed.
void PF_DUNGEON_LIST::Unit_Setting() {
    if (!UnderWay()) Show(obj_btn, true);
}

// Star count and leader stay as chosen.
void PF_DUNGEON_LIST::OnCancel() {
    Show(obj_btn, false);
}

void PF_DUNGEON_LIST::OnSetcomplete() {
    Show(obj_btn, false);
}

// The leader is cleared at once; the figures keep showing his army.
void PF_DUNGEON_LIST::Unit_Outgoing() {
    // Checked again because the row may have gone under way while the question was open.
    if (UnderWay()) return;
    if (!bHero) return reply::ShowMessage("장수를 선택해주세요.", "OnExit");
    if (spr_ani_change_bg) spr_ani_change_bg->enabled = false;
    if (spr_Plus) spr_Plus->enabled = true;
    // Must precede the clearing below, or the request would carry hero 0. With bHero false
    // afterwards, a second OK only brings up the message.
    if (cSocketProcess* process = cSocketProcess::GetInstance())
        process->req_CommandPost(nHeroUnique, nDungeonType, ncount);
    nHeroUnique = 0;
    bHero = false;
    if (btn_Hero) btn_Hero->normalSprite = HeroItem::kNoHeroSprite;
}
