/*
 * Runs the recruitment form: a hero, a troop type and a count go in, and one request with the
 * costs goes out. The type list and the count field both lead to buycount, which keeps the totals
 * in nGold, nFood and nTime as well as in the labels. OnHerochoice opens the roster, and the pick
 * comes back through OnHeroPicked, which sets the limits and may lock the type. OnRecruitment
 * checks hero, count and room in that order, then sends the totals as buycount left them. Each
 * opening resets the form first; closing leaves it as it is.
 */
#include "army_battle/P_BARRACKS.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "army_battle/TroopTable.h"
#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/SOUND01.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCaptions.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_Hero.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

// Stands in the title while no hero is picked; OnHeroPicked replaces it with the hero's troop
// figures and ClearUI brings it back.
constexpr const char* kTitle = "모집인원";
constexpr const char* kFirstCount = "1";

constexpr ui::TextStyle kCaption{.fontSize = 24, .alignment = ui::Label::Alignment::Left, .wrap = false};
constexpr ui::TextStyle kValue{.fontSize = 24, .alignment = ui::Label::Alignment::Right, .wrap = false};

void SetText(ui::Label* label, const std::string& text) {
    if (label) label->text = text;
}

// A figure: its caption from x, its value ending 280 further.
ui::Label* Figure(const ui::WidgetBuilder& b, GameObject* parent, const char* name, const char* caption,
                  float x, float y) {
    b.Label(parent, std::string(name) + "_Title", {x, y, 0}, {150, 34}, caption, kCaption);
    return b.Label(parent, name, {x + 280, y, 0}, {120, 34}, "0", kValue);
}

// The names are more than captions: the list hands back the chosen name, and troops::OfName finds
// the row by it. Two rows with the same name could not be told apart.
std::vector<std::string> TroopNames() {
    std::vector<std::string> names;
    for (const TroopRow& row : troops::Rows())
        names.emplace_back(row.name);
    return names;
}

std::string ChosenName(const ui::PopupList* list) {
    return list ? list->value : std::string();
}

}  // namespace

P_BARRACKS* P_BARRACKS::Create(GameObject* parent) {
    // Which troop a hero row's badge stands for, where the window has no picture.
    for (const TroopRow& row : troops::Rows())
        ui::SpriteCaptions::Set("", row.icon, row.name);
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_BARRACKS", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_BARRACKS>();
    P_BARRACKS& s = *self;
    s.p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "spr_Frame", {}, "box01", {680, 1120});
    s.lb_Title_Ment = b.Label(obj, "lb_Title_Ment", {0, 505, 0}, {480, 44}, kTitle, {.fontSize = 30});
    b.Button(obj, "BTN_Exit", {295, 505, 0}, {64, 64}, "btn_01", "Cancel", "X", {.fontSize = 24});

    s.btn_Hero = HeroItem::CreateHeroButton(b, obj, {-170, 340, 0}, 170, "OnHerochoice", s.spr_Plus);
    b.Label(obj, "lb_Type_Title", {-60, 395, 0}, {110, 34}, "병종", kCaption);
    s.pl_unittype =
        ui::PopupList::Create(b, obj, "pl_unittype", {170, 395, 0}, {200, 60}, TroopNames(), "OnChang");
    b.Label(obj, "lb_Count_Title", {-60, 300, 0}, {110, 34}, "모집수", kCaption);
    s.ipcount = b.Input(obj, "ipcount", {170, 300, 0}, {200, 60}, "0");
    s.ipcount->validation = ui::InputField::Validation::Digits;
    // Five digits allow at most 99999 soldiers, so a total fits in 32 bits as long as one soldier
    // costs no more than 21475 of anything.
    s.ipcount->characterLimit = kCountDigits;
    // Bound by name to the method table, so the totals are worked out again as the count is
    // edited.
    ui::SetCall(s.ipcount->onChange, self, "buycount");

    // The troop card: one soldier of the chosen type.
    s.spr_typeicon = b.Sprite(obj, "spr_typeicon", {-255, 170, 0}, {}, {110, 110});
    s.lb_unittype = b.Label(obj, "lb_unittype", {-180, 205, 0}, {240, 40}, {},
                            {.fontSize = 28, .alignment = ui::Label::Alignment::Left, .wrap = false});
    s.lb_unittypecontent = b.Label(obj, "lb_unittypecontent", {-180, 140, 0}, {480, 90}, {},
                                   {.fontSize = 20, .alignment = ui::Label::Alignment::Left});
    s.lb_atk = Figure(b, obj, "lb_atk", "공격력", -300, 50);
    s.lb_def = Figure(b, obj, "lb_def", "방어력", -300, 5);
    s.lb_hp = Figure(b, obj, "lb_hp", "체력", -300, -40);
    s.lb_move = Figure(b, obj, "lb_move", "이동력", -300, -85);
    s.lb_maintaingood = Figure(b, obj, "lb_maintaingood", "병사당 금", 20, 50);
    s.lb_maintainrice = Figure(b, obj, "lb_maintainrice", "병사당 군량", 20, 5);

    // What the typed count costs.
    b.Sprite(obj, "spr_Line", {0, -130, 0}, "line01", {600, 4});
    s.lb_good = Figure(b, obj, "lb_good", "필요 금", -140, -175);
    s.lb_rice = Figure(b, obj, "lb_rice", "필요 군량", -140, -220);
    s.lb_time = Figure(b, obj, "lb_time", "모집 시간", -140, -265);
    b.Button(obj, "btn_Recruitment", {0, -400, 0}, {260, 84}, "btn_01", "OnRecruitment", "모집",
             {.fontSize = 30});

    // The count must be in the field before OnChang, which fills the card and then reads the field
    // for the first totals.
    s.ipcount->Set(kFirstCount, false);
    s.OnChang();
    return self;
}

const eng::MethodTable& P_BARRACKS::Methods() const {
    // The names are the strings given to the buttons, the type list and the count field in Create.
    // A renamed method needs its string changed in both places.
    static const auto table = eng::MethodTable::Of<P_BARRACKS>(
        {
            {"OpenBarracks", &P_BARRACKS::OpenBarracks},
            {"OnHeroPicked", &P_BARRACKS::OnHeroPicked},
            {"Cancel", &P_BARRACKS::Cancel},
            {"buycount", &P_BARRACKS::buycount},
            {"OnChang", &P_BARRACKS::OnChang},
            {"OnHerochoice", &P_BARRACKS::OnHerochoice},
            {"OnRecruitment", &P_BARRACKS::OnRecruitment},
        },
        &Behaviour::Methods());
    return table;
}

void P_BARRACKS::Awake() {
    g_Instance = this;
}

void P_BARRACKS::OnDestroy() {
    // A screen destroyed after a newer one has registered must not wipe the newer one's pointer.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_BARRACKS::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        if (SOUND01::Instance) SOUND01::Instance->stop();
        return;
    }
    if (SOUND01::Instance) SOUND01::Instance->play(SOUNDIDX01::TOWER_ARMY, 0, true);
    // The reset comes before the window goes on the stack, so it does not appear with the hero and
    // count of the last visit.
    ClearUI();
    if (stack) stack->EnablePOP(true, p_Pop);
}

void P_BARRACKS::OpenBarracks() {
    EnablePOP(true);
}

void P_BARRACKS::Cancel() {
    EnablePOP(false);
}

// The chosen troop type and nHeroUnique stay.
void P_BARRACKS::ClearUI() {
    if (spr_Plus) spr_Plus->enabled = true;
    if (btn_Hero) btn_Hero->normalSprite = HeroItem::kNoHeroSprite;
    // This flag is what makes OnRecruitment ask for a hero again; nHeroUnique may still hold the
    // last one and must not be taken as a choice by itself.
    bHero = false;
    SetText(lb_Title_Ment, kTitle);
    if (pl_unittype) pl_unittype->Lock(false);
    nMaxArmy = 0;
    nNowArmy = 0;
    if (ipcount) ipcount->Set(kFirstCount, false);
    // Called directly so that the totals match the count of 1 for the type still chosen in the
    // list.
    buycount();
}

// Works out the totals from the field and the list, and stores them as well as showing them. When
// it returns early, both the labels and the stored numbers keep their last values, so they still
// agree with each other.
void P_BARRACKS::buycount() {
    const std::string_view field = ipcount ? std::string_view(ipcount->value) : std::string_view();
    int32_t count = 0;
    // An empty field or a lone sign is a count still being typed and gives totals of 0.
    // OnRecruitment is stricter and sends nothing for such a text.
    if (field != "" && field != "-" && field != ",") {
        // A text that is no count, or a negative one, leaves the totals as they were.
        const std::optional<int32_t> parsed = eng::text::ParseInt(field);
        if (!parsed || *parsed < 0) return;
        count = *parsed;
    }
    const TroopRow* troop = troops::OfName(ChosenName(pl_unittype));
    if (!troop) return;
    // With a type of 3 gold, 2 food and 30 seconds, a count of 20 gives 60 gold, 40 food and 600
    // seconds.
    nGold = count * troop->gold;
    nFood = count * troop->food;
    nTime = count * troop->seconds;
    SetText(lb_good, eng::text::FormatN0(nGold));
    SetText(lb_rice, eng::text::FormatN0(nFood));
    SetText(lb_time, P_DrugStore::TimeText(nTime));
}

void P_BARRACKS::OnChang() {
    // The card shows the figures of one soldier, whatever the count is. If the name is not in the
    // table the card keeps its last contents.
    if (const TroopRow* t = troops::OfName(ChosenName(pl_unittype)))
        Setinfo(t->icon, t->name, std::to_string(t->attack), std::to_string(t->defense),
                std::to_string(t->hp), std::to_string(t->move), t->description, std::to_string(t->gold),
                std::to_string(t->food));
    // The totals follow the type, so that a recruitment never sends another type's costs.
    buycount();
}

// Nine strings in a row: the compiler cannot notice two of them swapped, so a caller must keep
// exactly this order. The gold and food are those of one soldier, not the totals.
void P_BARRACKS::Setinfo(const std::string& spname, const std::string& type, const std::string& atk,
                         const std::string& def, const std::string& hp, const std::string& move,
                         const std::string& lbtex, const std::string& gold, const std::string& food) {
    if (spr_typeicon) spr_typeicon->spriteName = spname;
    SetText(lb_unittype, type);
    SetText(lb_atk, atk);
    SetText(lb_def, def);
    SetText(lb_hp, hp);
    SetText(lb_move, move);
    SetText(lb_unittypecontent, lbtex);
    SetText(lb_maintaingood, gold);
    SetText(lb_maintainrice, food);
}

// Opens the roster and asks the server for the hero list. Nothing is chosen yet; the pick arrives
// later through OnHeroPicked.
void P_BARRACKS::OnHerochoice() {
    if (P_Hero* roster = P_Hero::g_Instance) roster->EnablePOP(true, false);
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_HeroList();
}

void P_BARRACKS::OnHeroPicked(eng::Component& picked) {
    const HeroItem* row = eng::ComponentAs<HeroItem>(&picked);
    // A component of another kind or a hero who may not serve is ignored, and the roster stays
    // open for another pick.
    if (!row || !row->MayServe()) return;
    const stHERO& h = row->stItem;
    row->GiveHeroTo(*this);
    // Must follow GiveHeroTo, so that the lord's own number stands whatever that call left in the
    // field.
    if (row->IsLord()) nHeroUnique = HeroItem::kLordUnique;
    bHero = true;
    // A hero with 120 troops and a leadership of 500 gives (120/500), which leaves room for 380
    // more.
    SetText(lb_Title_Ment, "모집인원(" + std::to_string(h.nArmyCount) + "/" + std::to_string(h.nLEAD) + ")");
    nMaxArmy = h.nLEAD;
    nNowArmy = h.nArmyCount;
    // Type 0 is a hero with no troops of a set type, so any type may be chosen. The unlocking is
    // needed because an earlier pick on the same visit may have locked the list.
    if (h.nArmyType == 0) {
        if (pl_unittype) pl_unittype->Lock(false);
    } else {
        // Locked to the troops the hero leads already; a type beyond the table keeps the choice.
        if (pl_unittype) {
            pl_unittype->Lock(true);
            if (const TroopRow* troop = troops::OfCode(h.nArmyType)) pl_unittype->SetValue(troop->name);
        }
        // Called even when the table has no such type, so card and totals agree with whatever the
        // list shows now.
        OnChang();
    }
    HeroItem::CloseRoster();
}

void P_BARRACKS::OnRecruitment() {
    if (!bHero) return reply::ShowMessage("장수를 선택해주세요.", "OnExit");
    // An empty field, a text that is no count and a negative count send nothing.
    const std::optional<int32_t> count = eng::text::ParseInt(ipcount ? ipcount->value : std::string());
    if (!count || *count < 0) return;
    // With a leadership of 500 and 120 troops, 380 recruits pass and 381 are refused. The limits
    // are those taken at the pick, not asked from the server again.
    if (nMaxArmy - nNowArmy < *count)
        return reply::ShowMessage("통솔력이 부족하여 군사를 모집할 수 없습니다.", "OnExit");
    const TroopRow* troop = troops::OfName(ChosenName(pl_unittype));
    // The costs are not worked out again here. They belong to the count being sent because
    // buycount has run on each change of the field or the type, so any new way to change either
    // must call it too.
    if (cSocketProcess* process = cSocketProcess::GetInstance())
        process->req_ArmyCreate(nHeroUnique, troop ? troop->code : 0, *count, nGold, nFood, nTime);
}
