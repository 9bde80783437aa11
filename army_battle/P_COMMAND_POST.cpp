/*
 * Builds a pop-up with six target rows and puts the hero picked from the roster into one of them.
 * Create makes the parked panel and fills pflist in the order of the target table. The row to fill
 * is remembered in nDungeonIndex, so that must be set before a pick arrives. OnHeroPicked then
 * checks the hero's army, hands the hero to that row, writes a preview of the army's strength into
 * it and closes the roster.
 */
#include "army_battle/P_COMMAND_POST.h"

#include <array>

#include "army_battle/PF_DUNGEON_LIST.h"
#include "army_battle/TroopTable.h"
#include "core/PopupManager.h"
#include "core/records/stHERO.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"

namespace {

constexpr float kFirstRowY = 455;
constexpr float kRowStep = 180;

// The six targets in the order of the expedition tasks (20/21 to 30/31). Which number the server
// expects for each is not known for certain: 1 to 6 in this order.
struct Target {
    int32_t nDungeonType;
    const char* title;
};
// The array has kRows entries whatever is listed here: with fewer initializers the rest would hold
// type 0 and a null title, which Create would pass on to its rows.
constexpr std::array<Target, P_COMMAND_POST::kRows> kTargets{{
    {1, "광산"},
    {2, "농장"},
    {3, "태산마을"},
    {4, "산적토벌"},
    {5, "황실경비"},
    {6, "무법자소굴"},
}};

constexpr const char* kLowLoyalty = "이 장수가 보유하고있는 병력의 충성도가 50미만입니다.";
constexpr const char* kLowMorale = "이 장수가 보유하고있는 병력의 사기가 50미만입니다.";
constexpr int16_t kLeastFaith = 5000;  // hundredths: the command post takes armies of 50 and more

// The post's own preview of one soldier by troop type (attack, HP, defence); the attack is the
// expedition's scale, not the barracks' card.
struct Preview {
    int32_t attack, hp, defense;
};
// Indexed by troop code minus one, so the order must follow the codes of the troop table, and a
// new code there needs an entry here.
constexpr std::array<Preview, 7> kPreviews{{
    {1, 10, 2},
    {1, 15, 2},
    {2, 10, 1},
    {2, 20, 2},
    {3, 10, 1},
    {1, 15, 4},
    {4, 8, 0},
}};

}  // namespace

P_COMMAND_POST* P_COMMAND_POST::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_COMMAND_POST", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_COMMAND_POST>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Sprite(obj, "spr_Frame", {}, "box01", {690, 1200});
    b.Label(obj, "lb_Title", {0, 555, 0}, {300, 44}, "지휘소", {.fontSize = 32});
    b.Button(obj, "BTN_Exit", {300, 555, 0}, {64, 64}, "btn_01", "OnCancel", "X", {.fontSize = 24});
    self->SV = b.ScrollView(obj, "SV", {0, -30, 0}, {670, 1080});
    for (int32_t i = 0; i < kRows; ++i) {
        const Target& t = kTargets[static_cast<size_t>(i)];
        // The index handed over counts from 1, which OnHeroPicked undoes when it looks the row up.
        // The rows run down from 455 in steps of 180: 455, 275, 95, -85, -265, -445.
        self->pflist.push_back(PF_DUNGEON_LIST::Create(self->SV->gameObject(), i + 1, t.nDungeonType, t.title,
                                                       kFirstRowY - kRowStep * static_cast<float>(i)));
    }
    return self;
}

// The names are what buttons and other callers look up, such as "OnCancel" of the exit button, so
// renaming a method means changing its string too.
const eng::MethodTable& P_COMMAND_POST::Methods() const {
    static const auto table = eng::MethodTable::Of<P_COMMAND_POST>(
        {
            {"OpenCommandPost", &P_COMMAND_POST::OpenCommandPost},
            {"OnHeroPicked", &P_COMMAND_POST::OnHeroPicked},
            {"OnCancel", &P_COMMAND_POST::OnCancel},
        },
        &Behaviour::Methods());
    return table;
}

void P_COMMAND_POST::Awake() {
    g_Instance = this;
}

void P_COMMAND_POST::OnDestroy() {
    // Cleared only while it still points here, so that a later instance which has registered
    // itself in Awake is kept.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_COMMAND_POST::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (stack) stack->EnablePOP(OnOff, p_Pop);
    // The scroll view has a panel and depth of its own. It is set from the pop-up's depth after
    // the stack call, so it follows whatever depth the pop-up has by then.
    if (OnOff && SV && SV->panel() && p_Pop) SV->panel()->depth = p_Pop->depth + 1;
}

void P_COMMAND_POST::OpenCommandPost() {
    EnablePOP(true);
}

void P_COMMAND_POST::OnCancel() {
    EnablePOP(false);
}

// A resting army is taken; the server decides again when it is sent.
void P_COMMAND_POST::OnHeroPicked(eng::Component& picked) {
    const HeroItem* row = eng::ComponentAs<HeroItem>(&picked);
    if (!row || !row->MayServe()) return;
    const stHERO& h = row->stItem;
    // The checks run in a fixed order and the first that fails gives the only message. An army
    // with both low loyalty and low morale is refused for its loyalty.
    if (h.nArmyCount == 0) return void(HeroItem::Refuse(HeroItem::kNoTroops));
    if (h.nArmyState == HeroItem::kInjuredArmy) return void(HeroItem::Refuse(HeroItem::kInjured));
    // Both limits are inclusive: 4999 is refused, 5000 passes.
    if (h.nArmyFaith < kLeastFaith) return void(HeroItem::Refuse(kLowLoyalty));
    if (h.nArmyMorale < kLeastFaith) return void(HeroItem::Refuse(kLowMorale));
    const int32_t index = nDungeonIndex - 1;
    if (index < 0 || index >= static_cast<int32_t>(pflist.size()) || !pflist[static_cast<size_t>(index)]) {
        eng::Log::Warning("Command post row ", nDungeonIndex, " to fill is none of its ", pflist.size());
        return;
    }
    PF_DUNGEON_LIST& target = *pflist[static_cast<size_t>(index)];
    row->GiveHeroTo(target);
    target.bHero = true;
    if (target.spr_ani_change_bg) target.spr_ani_change_bg->enabled = true;
    // Done after GiveHeroTo, so that for the lord this id is the one that stays in the row.
    if (row->IsLord()) target.nHeroUnique = HeroItem::kLordUnique;
    if (const TroopRow* troop = troops::OfCode(h.nArmyType)) {
        // Each figure is the value of one soldier times the troop count: 300 troops of code 4 show
        // attack 600, HP 6000 and defence 600. For a code the table doesn't know, these labels are
        // not written here.
        const Preview& one = kPreviews[static_cast<size_t>(troop->code - 1)];
        const int32_t n = h.nArmyCount;
        if (target.lb_atk) target.lb_atk->text = std::to_string(one.attack * n);
        if (target.lb_hp) target.lb_hp->text = std::to_string(one.hp * n);
        if (target.lb_def) target.lb_def->text = std::to_string(one.defense * n);
        if (target.lb_unittype1) target.lb_unittype1->text = troop->name;
    }
    HeroItem::CloseRoster();
}
