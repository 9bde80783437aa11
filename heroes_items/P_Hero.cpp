/*
 * Builds the roster screen and turns hero records into rows of a sorted grid. Setitem clones the
 * row template and fills it from a record, or as an open or locked empty slot when the record is
 * null; ClearItem removes the rows before a new list. A row's object name is its sort key, made
 * from grade, state and the way the screen was opened. EnablePOP stores that way in bBtnHero,
 * which is read while a row is filled, so it must be set before the rows arrive. Static helpers
 * give names, grades and army texts from the tables.
 */
#include "heroes_items/P_Hero.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/AnimationItem.h"
#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/records/stHERO.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCaptions.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_DrugStore.h"
#include "town/MainGameUIManager.h"

using eng::GameObject;
namespace ui = eng::ui;

namespace {

// ---- Tables ----

constexpr int32_t kHeroTypes = 51;
// One short name a line, in hero-type order.
constexpr const char* kHeroNames = "Text/HeroNames";

// The array is as long as the longest row, 19 types; shorter rows are filled up with zeros.
struct GradeRow {
    const char* sprite;
    std::array<int32_t, 19> types;  // 0 closes a shorter row
};
// Each type from 1 to 51 stands in exactly one row. A new type needs a place here and a higher
// kHeroTypes.
constexpr std::array<GradeRow, 4> kHeroGrades{{
    {"장수등급_용사", {2, 4, 7, 8, 9, 10, 15, 35, 36, 37, 38, 40, 43, 44, 46, 48, 49, 50, 51}},
    {"장수등급_용장", {5, 11, 22, 23, 29, 39, 42, 47}},
    {"장수등급_맹장", {1, 3, 6, 12, 14, 17, 18, 19, 20, 25, 30, 31, 32, 33, 34}},
    {"장수등급_명장", {13, 16, 21, 24, 26, 27, 28, 41, 45}},
}};

// Grades 0 (the lord) to 4: the row's frame and its sort prefix, idle and, in a picker, busy.
struct RowGrade {
    const char* frame;
    const char* prefix;
    const char* busyPrefix;
};
// Indexed by nGrade. The prefixes run against the grade so that the best heroes come first: grade
// 4 gets "1_" and grade 1 gets "4_". A busy hero's number is 4 higher, "5_" to "8_", which puts
// him behind all idle ones.
constexpr std::array<RowGrade, 5> kRowGrades{{
    {"군주테두리", "0_", "5_"},
    {"등급테_용사", "4_", "8_"},
    {"등급테_용장", "3_", "7_"},
    {"등급테_맹장", "2_", "6_"},
    {"등급테_명장", "1_", "5_"},
}};
constexpr int32_t kLordGrade = 0;
constexpr int32_t kTopGrade = 4;

// Empty slots by their place in lItem: up to the last place of a band, its key and lock caption.
struct SlotBand {
    // Counted from 0 and inclusive.
    size_t last;
    const char* key;
    const char* lock;  // null: open
};
// The bands must stay in rising order, as the first match wins. Places 0 to 11 are open, then
// three places open per step: 12 to 14 at level 10, 15 to 17 at level 30. The keys from "9_" on
// sort behind the heroes' "0_" to "8_", and the last band takes whatever is left.
constexpr std::array<SlotBand, 7> kSlotBands{{
    {11, "9_", nullptr},
    {14, "a_", "군주 LV.10 개방"},
    {17, "b_", "군주 LV.30 개방"},
    {20, "c_", "군주 LV.50 개방"},
    {23, "d_", "군주 LV.70 개방"},
    {26, "e_", "군주 LV.90 개방"},
    {SIZE_MAX, "f_", "군주 LV.100 개방"},
}};

// In army-type order, type 1 first; ArmySprite subtracts 1.
constexpr std::array<const char*, 7> kArmySprites = {"b_item_swords", "b_item_spears", "b_item_bows",
                                                     "b_item_horses", "b_item_gun",    "b_item_shield",
                                                     "b_item_cannon"};
constexpr const char* kNoArmy = "병력없음";
constexpr const char* kNoItem = "item대장간기본_플러스";
constexpr int32_t kHealing = 5;
constexpr int32_t kHealed = 6;

const std::vector<std::string>& HeroNames() {
    // Loaded on the first call and kept. A failed load is kept too, as an empty list, and
    // SetHeroName then returns empty names.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        const std::optional<std::string> text = eng::Resources::LoadText(kHeroNames);
        if (!text) return out;
        size_t start = 0;
        while (start < text->size() && out.size() < static_cast<size_t>(kHeroTypes)) {
            size_t end = text->find('\n', start);
            // The last line may end without a line break.
            if (end == std::string::npos) end = text->size();
            const std::string_view line = eng::text::Trim(std::string_view(*text).substr(start, end - start));
            // Blank lines are skipped and do not count, so the type is the place among the filled
            // lines. A name left out would shift all later heroes by one.
            if (!line.empty()) out.emplace_back(line);
            start = end + 1;
        }
        if (out.size() != static_cast<size_t>(kHeroTypes))
            eng::Log::Warning("Hero names: ", out.size(), " of ", kHeroTypes, " names found");
        return out;
    }();
    return names;
}

// Who the roster's portraits show, for the window to print where it has no picture.
void NamePortraits() {
    // The sprite names are the type numbers as text, the same ones FillRow gives to a hero's
    // portrait.
    for (int32_t type = 1; type <= kHeroTypes; ++type)
        ui::SpriteCaptions::Set(P_Hero::kHeroAtlas, std::to_string(type), P_Hero::SetHeroName(type));
}

void Show(GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

// The army's loyalty, training and morale are kept in hundredths and shown as points.
std::string Points(int16_t hundredths) {
    // Divided as a float to keep the fraction: 8550 is shown as 85.5.
    return eng::text::FormatGeneralSingle(static_cast<float>(hundredths) / 100.0f);
}

// ---- Building ----

constexpr ui::Size kViewport{680, 1060};
// About six rows fit in the view, 1060 / 176.
constexpr int kRowHeight = 176;
constexpr float kTitleY = 580;

}  // namespace

P_Hero* P_Hero::Create(GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_HERO", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Hero>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    NamePortraits();

    // The title bar gets a panel of its own so that EnablePOP can lift it above the list.
    self->p_Top = b.Panel(obj, "p_Top");
    GameObject* top = self->p_Top->gameObject();
    b.Sprite(top, "spr_Top", {0, kTitleY, 0}, "타이틀바", {720, 100}, ui::WidgetBuilder::kBackgroundDepth);
    self->lb_Title = b.Label(top, "lb_Title", {0, kTitleY, 0}, {320, 50},
                             LTEXTUI::get(LTEXTUIIDX::MAIN_RIGHT_BTN_HERO), {.fontSize = 32});
    b.Button(top, "BTN_Close", {310, kTitleY, 0}, {70, 60}, "btn_01", "OnExit", "X", {.fontSize = 26});
    ui::Sprite* mark = b.Sprite(top, "Ani_New", {200, kTitleY + 16, 0}, "new표시1", {40, 24});
    // The animation works on the sprite it is given here. The mark stays hidden until SetNewMark
    // turns it on.
    self->Ani_New = mark->gameObject()->AddComponent<AnimationItem>();
    self->Ani_New->spr_Item = mark;
    mark->gameObject()->SetActive(false);

    self->scrollview = b.ScrollView(obj, "p_List", {0, -40, 0}, kViewport);
    self->p_List = self->scrollview->panel();
    // The first row's centre is half a row below the top of the view.
    self->grid = b.Grid(self->scrollview->gameObject(), "Grid",
                        {0, kViewport.height / 2.0f - kRowHeight / 2.0f, 0}, {kViewport.width, kRowHeight});
    // Rows are placed by their object names and not by order of arrival, so the keys set in
    // FillRow and FillEmptyRow decide the layout.
    self->grid->sorted = true;
    // The template that Setitem clones for each row.
    self->pf_Item = HeroItem::CreateTemplate(obj)->gameObject();

    for (ui::Panel* p : {self->p_Pop, self->p_List})
        p->depth = PopupManager::kParkedDepth;
    return self;
}

const eng::MethodTable& P_Hero::Methods() const {
    static const auto table = eng::MethodTable::Of<P_Hero>({{"OpenRosterForGift", &P_Hero::OpenRosterForGift},
                                                            {"OpenRoster", &P_Hero::OpenRoster},
                                                            {"OnExit", &P_Hero::OnExit},
                                                            {"AfterAnimation", &P_Hero::AfterAnimation}},
                                                           &Behaviour::Methods());
    return table;
}

void P_Hero::Awake() {
    g_Instance = this;
}

void P_Hero::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Hero::EnablePOP(bool OnOff, bool BtnHero) {
    PopupManager* stack = PopupManager::g_Instance;
    // Closing leaves bBtnHero as it was; the second argument counts only when opening.
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        return;
    }
    bBtnHero = BtnHero;
    if (stack) stack->EnablePOP(true, p_Pop);
    if (!p_Pop) return;
    // Read after the stack has placed the panel. With the screen at depth 10 the list gets 11 and
    // the title bar 12, so the bar is drawn over the rows.
    if (p_List) p_List->depth = p_Pop->depth + 1;
    if (p_Top) p_Top->depth = p_Pop->depth + 2;
}

void P_Hero::OnExit() {
    EnablePOP(false, true);
}

// Moves the screen back to its parked depth and position. The rows are neither destroyed nor
// emptied, so they are still there at the next opening.
void P_Hero::AfterAnimation() {
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    if (p_List) p_List->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}

// ---- Rows ----

void P_Hero::Setitem(const stHERO* item) {
    // A null record means an empty slot. Without a template or a grid there is nothing to add to.
    if (!pf_Item || !grid) return;
    GameObject* obj = GameObject::Instantiate(pf_Item, grid->gameObject());
    obj->localPosition = {0, 0, 0};
    obj->localScale = {1, 1, 1};
    obj->SetActive(true);
    auto* row = obj->GetComponent<HeroItem>();
    // Hidden for every new row; FillRow shows it again for the lord.
    Show(row->obj_King, false);
    if (item) {
        FillRow(*row, *item);
    } else {
        // The row is not in lItem yet, so the size is its own place counted from 0. Appending it
        // earlier would move each slot on by one and lock the last open one.
        FillEmptyRow(*row, lItem.size());
    }
    // Laid out once at the end of the frame, however many rows a reply brought.
    grid->repositionNow = true;
    lItem.emplace_back(obj);
}

// Sets what a hero's row needs first and then lets the lord's branch replace parts of it, so the
// grade block has to stay behind the general settings.
void P_Hero::FillRow(HeroItem& row, const stHERO& item) const {
    // Troops.
    if (row.spr_Army) row.spr_Army->spriteName = ArmySprite(item);
    if (row.lb_Army) row.lb_Army->text = ArmyText(item);
    // Rows without troops keep the template's values. Integer division drops the fraction here: a
    // training of 8550 becomes 85.
    if (item.nArmyCount >= 1) {
        row.nTraing = item.nArmyTraining / 100;
        row.nLoyalty = item.nArmyMorale / 100;
    }
    Show(row.obj_Info, true);
    row.nUnique = item.nUnique;
    if (row.lb_Name) row.lb_Name->text = SetHeroName(item.nHeroType);
    if (row.spr_BG_Line) row.spr_BG_Line->enabled = true;
    if (row.lb_Characters_level) row.lb_Characters_level->text = LevelText(item);
    row.nGrade = item.nGrade;
    if (row.spr_Equie_Item) row.spr_Equie_Item->enabled = true;
    row.nHeroType = item.nHeroType;
    // A value other than 0 or 1 leaves the mark as the template has it.
    if (row.spr_Use && (item.nUse == 0 || item.nUse == 1)) row.spr_Use->enabled = item.nUse == 1;

    // By grade: the lord's own row, or a hero's frame, portrait and key.
    const bool busy = item.nState != 0 && !bBtnHero;
    // The lord shows his nickname and profile picture in place of a hero's name and portrait, and
    // has no level or equipped item on view.
    if (item.nGrade == kLordGrade) {
        Show(row.obj_HeroKingEffect, true);
        if (row.spr_Equie_Item) row.spr_Equie_Item->enabled = false;
        Show(row.obj_King, true);
        if (row.lb_Characters_level) row.lb_Characters_level->enabled = false;
        if (row.spr_BG_Line) row.spr_BG_Line->spriteName = kRowGrades[kLordGrade].frame;
        // Label text can carry tags such as the closing [-], so a nickname chosen by a player is
        // escaped first.
        if (row.lb_Name) row.lb_Name->text = ui::Label::Escape(cGlobalInfos::strNickname);
        const std::string portrait = MainGameUIManager::ProfileSprite(cGlobalInfos::nProfile);
        // An unknown profile gives an empty name; the template's picture then stays.
        if (!portrait.empty() && row.spr_Profile) row.spr_Profile->spriteName = portrait;
    } else if (item.nGrade <= kTopGrade) {
        if (row.spr_BG_Line) row.spr_BG_Line->spriteName = kRowGrades[item.nGrade].frame;
        if (row.spr_Profile) row.spr_Profile->spriteName = std::to_string(item.nHeroType);
        if (item.nGrade == kTopGrade) Show(row.obj_HeroGoldEffect, true);
    }
    // Keeps a higher grade from reading past the table; such a row keeps its cloned name.
    if (item.nGrade <= kTopGrade) {
        const RowGrade& g = kRowGrades[item.nGrade];
        // An idle grade 4 hero of type 13 gets "1_13". If he is busy he gets "5_13" in a picker,
        // but still "1_13" in the plain roster, where being busy does not move him back.
        row.gameObject()->name = (busy ? g.busyPrefix : g.prefix) + std::to_string(item.nHeroType);
    }

    if (row.lb_ArmyFaith) row.lb_ArmyFaith->text = Points(item.nArmyFaith);
    if (row.lb_ArmyTraing) row.lb_ArmyTraing->text = Points(item.nArmyTraining);
    if (row.lb_ArmyMorale) row.lb_ArmyMorale->text = Points(item.nArmyMorale);
    if (row.lb_MuValue) row.lb_MuValue->text = eng::text::FormatN0(item.nSTR);
    if (row.lb_TongSolValue) row.lb_TongSolValue->text = eng::text::FormatN0(item.nLEAD);
    if (row.lb_JiValue) row.lb_JiValue->text = eng::text::FormatN0(item.nINT);
    if (row.lb_MaeValue) row.lb_MaeValue->text = eng::text::FormatN0(item.nATR);
    // The row holds the whole record, so it does not depend on the caller's object afterwards.
    row.stItem = item;
    row.nItemType = item.nItemType;
    if (row.spr_Equie_Item)
        row.spr_Equie_Item->spriteName = item.nItemType == 0 ? kNoItem : std::to_string(item.nItemType);
    row.SetType(item.nState, item.nTime);

    // The lord's healing runs in the drug store's bed as well.
    if (item.nGrade == kLordGrade && (item.nState == kHealing || item.nState == kHealed)) {
        // The store's time and label are set from the same nTime as the row, so both screens start
        // from one value. Without a store this step is skipped.
        if (P_DrugStore* store = P_DrugStore::g_Instance) {
            store->nResurrectionTime = item.nTime;
            if (store->lb_Heal_Time) store->lb_Heal_Time->text = P_DrugStore::TimeText(item.nTime);
        }
    }
}

void P_Hero::FillEmptyRow(HeroItem& row, size_t index) const {
    for (const SlotBand& band : kSlotBands) {
        // Stops at the first band that reaches the index: place 13 is past 11 but not past 14, so
        // it gets "a_" and the level 10 caption.
        if (index > band.last) continue;
        row.gameObject()->name = band.key;
        // An open band leaves the lock as it is in the template.
        if (band.lock) {
            Show(row.obj_Lock, true);
            if (row.lb_Lock) row.lb_Lock->text = band.lock;
        }
        break;
    }
    Show(row.obj_Info, false);
    if (row.spr_BG_Line) row.spr_BG_Line->enabled = false;
    if (row.lb_Characters_level) row.lb_Characters_level->enabled = false;
}

// Also starts the count of places again. If rows were added without this call, empty slots would
// be numbered after the old rows and fall into later bands.
void P_Hero::ClearItem() {
    for (auto& row : lItem)
        if (GameObject* obj = row.get()) GameObject::Destroy(obj);
    lItem.clear();
}

// ---- Names and the new mark ----

std::string P_Hero::SetHeroName(int32_t nHeroType) {
    const std::vector<std::string>& names = HeroNames();
    // Checked against the list's real size and not kHeroTypes, since the file may hold fewer
    // names.
    if (nHeroType < 1 || static_cast<size_t>(nHeroType) > names.size()) return {};
    return names[static_cast<size_t>(nHeroType - 1)];
}

std::string P_Hero::SetHeroGrade(int32_t nHeroType) {
    // The lower limit matters: type 0 would otherwise match the zeros that fill up the shorter
    // rows and return a grade.
    if (nHeroType < 1 || nHeroType > kHeroTypes) return {};
    for (const GradeRow& g : kHeroGrades)
        for (int32_t t : g.types)
            if (t == nHeroType) return g.sprite;
    return {};
}

std::string P_Hero::ArmySprite(const stHERO& item) {
    // No troops, type 0 and types above 7 all give the "no army" sprite; type 7 is the last valid
    // one, at index 6.
    if (item.nArmyCount < 1 || item.nArmyType < 1 || item.nArmyType > kArmySprites.size()) return kNoArmy;
    return kArmySprites[item.nArmyType - 1u];
}

std::string P_Hero::ArmyText(const stHERO& item) {
    // Troops over the leadership value, as in "120/300"; a negative count is shown as 0.
    return std::to_string(item.nArmyCount < 1 ? 0 : item.nArmyCount) + "/" + std::to_string(item.nLEAD);
}

std::string P_Hero::LevelText(const stHERO& item) {
    return "LV." + std::to_string(item.nLevel);
}

void P_Hero::SetNewMark(bool on) {
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    if (on) {
        if (Ani_New) {
            // The object is switched on before its animation starts.
            Ani_New->gameObject()->SetActive(true);
            Ani_New->FrameAni("new표시", 0.5f, 2, true);
        }
        // Lit even when the roster's own mark does not exist; the two are handled independently.
        if (town && town->spr_CityModeNew) town->spr_CityModeNew->enabled = true;
        return;
    }
    if (Ani_New) {
        Ani_New->gameObject()->SetActive(false);
        Ani_New->StopAni("new표시", 2);
    }
    // The town's mark is shared with the unread mail's; it stays while that one is lit.
    const bool mail = town && town->ani_PostNew && town->ani_PostNew->gameObject()->activeSelf();
    if (town && town->spr_CityModeNew && !mail) town->spr_CityModeNew->enabled = false;
}

// Passing true makes this the plain roster: busy heroes keep their normal place.
void P_Hero::OpenRoster() {
    EnablePOP(true, true);
}

void P_Hero::OpenRosterForGift() {
    // Passing false makes it a picker: rows filled from now on put busy heroes behind the idle
    // ones.
    EnablePOP(true, false);
}
