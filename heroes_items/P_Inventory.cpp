/*
 * Lays out the lord window from constant tables, then keeps its labels, slots, bag cells and auras
 * in step with data handed in from outside. Create stores the widget pointers that later methods
 * write through, and Start adds the captions and parks the window. Buttons and replies reach the
 * methods by name through Methods(). Opening clears the lights before raising the window, and from
 * then on Update adds at most one light a frame. The worn item numbers in lEquitItem drive the
 * aura methods, which look for a complete set afresh at each call. Bag cells must be made with
 * SetSlot before Setitem can fill them.
 */
#include "heroes_items/P_Inventory.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/AnimationItem.h"
#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "core/records/stItem.h"
#include "engine/object/Group.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAnimation.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/G_EquitSlot.h"
#include "heroes_items/Inventory_Item.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

using eng::GameObject;
using eng::Vec3;
namespace ui = eng::ui;

namespace {

// ---- Tables ----

// The seven slots in the order of lEquitItem, with the picture of the empty slot.
constexpr std::array<const char*, 7> kSlotPlaceholders = {"d_helmet", "d_armor",  "d_sword", "d_potion",
                                                          "d_shoes",  "반지장착", "목걸이딤"};
// These three are indices into lEquitItem and kSlotPlaceholders alike, so a change in the order of
// the slots must be made here too. The bottom piece is read from slot 4, the one with the
// "d_shoes" placeholder.
constexpr size_t kHeadSlot = 0;
constexpr size_t kTopSlot = 1;
constexpr size_t kBottomSlot = 4;

// A set is complete when head, top and bottom each hold one of its two pieces (its grade-4 and
// grade-5 piece, mixed as they come). The first complete set wins.
struct ArmourSet {
    // Either number of a pair fills its place: head 191, top 195 and bottom 193 complete the first
    // set, while head 191 with top 186 completes none.
    std::array<int32_t, 2> head, top, bottom;
    const char* aura;
    const char* missAura;
    const char* skillAura;
    const char* atlas;  // of the aura and the evasion aura
};
// No item number appears in two rows, so at most one set can match and the order of the rows does
// not change the result. A new row that shares numbers with another would make the order count.
constexpr std::array<ArmourSet, 4> kSets = {{
    {{191, 194}, {192, 195}, {193, 196}, "밝은아우라", "밝은회피아우라", "밝은어검아우라", "All_Map2"},
    {{185, 188}, {186, 189}, {187, 190}, "검은아우라", "검은회피아우라", "검은어검아우라", "All_Map2"},
    {{221, 224}, {222, 225}, {223, 226}, "혹한아우라", "혹한회피아우라", "혹한어검아우라", "Characters1"},
    {{227, 230}, {228, 231}, {229, 232}, "화마아우라", "화마회피아우라", "화마어검아우라", "Characters1"},
}};
// Shown by skillAura when no set is complete. Every skill aura, with or without a set, comes from
// kSkillAuraAtlas and not from the set's own atlas.
constexpr const char* kNoSetSkillAura = "각성어검아우라";
constexpr const char* kSkillAuraAtlas = "NewMaster";
constexpr const char* kNoAura = "NULL";
constexpr const char* kNoAuraAtlas = "Characters1";

// The materials whose stacks the merge button joins, with their counters.
constexpr std::array<std::pair<int32_t, int32_t cSocketProcess::*>, 5> kMaterials = {{
    {82, &cSocketProcess::nCheckCount82},
    {83, &cSocketProcess::nCheckCount83},
    {84, &cSocketProcess::nCheckCount84},
    {85, &cSocketProcess::nCheckCount85},
    {86, &cSocketProcess::nCheckCount86},
}};

// Member pointers let Create build the labels and Start caption them from the same table, so a new
// figure needs one row here and its value written in SetFigures. The caption of a row without a
// title label is not used.
struct FigureRow {
    ui::Label* P_Inventory::*title;  // null: an icon stands for the title
    ui::Label* P_Inventory::*value;
    LTEXTUIIDX caption;
};
// Row order is screen order from the top down: row i sits at 410 - 32 * i, so the first is at y
// 410 and the tenth at y 122.
constexpr std::array<FigureRow, 10> kFigureRows = {{
    {&P_Inventory::lb_Top_Title_Attack, &P_Inventory::lb_Top_Value_Attack,
     LTEXTUIIDX::MAIN_INVENTROY_TITLE_ATTACK},
    {&P_Inventory::lb_Top_Title_Defense, &P_Inventory::lb_Top_Value_Defense,
     LTEXTUIIDX::MAIN_INVENTROY_TITLE_DEFENSE},
    {&P_Inventory::lb_Top_Title_HP, &P_Inventory::lb_Top_Value_HP, LTEXTUIIDX::MAIN_INVENTROY_TITLE_HP},
    {&P_Inventory::lb_Top_Title_Critical, &P_Inventory::lb_Top_Value_Critical,
     LTEXTUIIDX::MAIN_INVENTROY_TITLE_CRITICAL},
    {nullptr, &P_Inventory::lb_Top_Value_Blocking_Shield, LTEXTUIIDX::MAIN_INVENTROY_TITLE_BLOCKING_SHIELD},
    {&P_Inventory::lb_Top_Title_Evasion, &P_Inventory::lb_Top_Value_Evasion,
     LTEXTUIIDX::MAIN_INVENTROY_TITLE_EVASION},
    {&P_Inventory::lb_Top_Title_Force, &P_Inventory::lb_Top_Value_Force,
     LTEXTUIIDX::MAIN_INVENTROY_TITLE_FORCE},
    {&P_Inventory::lb_Top_Title_Leadership, &P_Inventory::lb_Top_Value_Leadership,
     LTEXTUIIDX::MAIN_INVENTROY_TITLE_LEADERSHIP},
    {&P_Inventory::lb_Top_Title_Intellect, &P_Inventory::lb_Top_Value_Intellect,
     LTEXTUIIDX::MAIN_INVENTROY_TITLE_INTELLECT},
    {&P_Inventory::lb_Top_Title_Charm, &P_Inventory::lb_Top_Value_Charm,
     LTEXTUIIDX::MAIN_INVENTROY_TITLE_CHARM},
}};

// The base name of the idle frames; the figure is built showing the one ending in 1. Starting and
// stopping the animation both pass this name and the same frame count.
constexpr const char* kIdleFrames = "군주창대기";
constexpr float kIdleFrameTime = 0.5f;
constexpr int32_t kIdleFrameCount = 2;
constexpr const char* kLockedIcon = "자물쇠표시";
constexpr const char* kRaidIcon = "하오문아이콘1";
constexpr const char* kTowerIcon = "충운탑아이콘1";
// Measured from the centre of the light panel, whose clip region ends 165 above it. A light that
// starts here is therefore out of sight until it has fallen 375 or so.
constexpr float kLightTopY = 540;
constexpr int kLightDepth = 3;

// Item 0 stands for an empty or absent slot and never matches, whatever the table holds.
bool Holds(const std::array<int32_t, 2>& pieces, int32_t item) {
    return item != 0 && (pieces[0] == item || pieces[1] == item);
}

void Show(GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

// Switches the three signs of a gate together: the button's collider, the lock mark and the icon.
// With colliderWhenLocked the button still takes taps while it looks locked. Each widget may be
// null and is then skipped.
void SetLocked(ui::Button* button, GameObject* lock, ui::Sprite* icon, const char* openIcon, bool locked,
               bool colliderWhenLocked) {
    if (button) button->enabled = !locked || colliderWhenLocked;
    Show(lock, locked);
    if (!icon) return;
    icon->spriteName = locked ? kLockedIcon : openIcon;
    // The frame animation runs only with the open icon; a locked gate shows the still lock
    // picture.
    if (auto* ani = icon->gameObject()->GetComponent<ui::SpriteAnimation>()) ani->SetEnabled(!locked);
}

// ---- Building ----

constexpr ui::TextStyle kFigureTitle{.fontSize = 20, .alignment = ui::Label::Alignment::Left};
constexpr ui::TextStyle kFigureValue{.fontSize = 20, .alignment = ui::Label::Alignment::Right};
constexpr ui::TextStyle kSmall{.fontSize = 18};
constexpr float kFigureTitleX = 10;
constexpr float kFigureValueX = 345;
constexpr float kFirstFigureY = 410;
constexpr float kFigureStep = 32;
// Shared by the aura backdrop, the light panel and the figure's panel, so that the three stay
// stacked on one spot when it is moved.
constexpr Vec3 kLordPlace{-190, 370, 0};
constexpr ui::Size kLordArea{300, 330};
constexpr Vec3 kBagPlace{0, -334, 0};
// Six cells of 114 make exactly the bag's width of 684, and four rows of 112 its height of 448.
// Changing the cell width or kCellsPerLine means changing the 684 as well.
constexpr ui::Size kCell{114, 112};
// Whole rows: at rest no row shows cut at the bag's lower edge.
constexpr ui::Size kBagViewport{684, 4 * kCell.height};
constexpr int kCellsPerLine = 6;

// A level-gated button: its face, its icon with a sprite animation and its lock mark.
ui::Button* GateButton(const ui::WidgetBuilder& b, GameObject* parent, const char* name, Vec3 pos,
                       const char* method, const char* caption, ui::Sprite** icon, GameObject** lock) {
    // The icon and the lock are handed back through the pointers, which must not be null. The
    // button starts with the locked icon and a stopped animation; Checks later sets the state that
    // fits the lord's level.
    ui::Button* button = b.Button(parent, name, pos, {150, 70}, "btn_01", method, caption, kSmall);
    GameObject* obj = button->gameObject();
    if (ui::Label* label = ui::WidgetBuilder::Caption(button)) {
        // The caption sits right of the icon.
        label->gameObject()->localPosition = {24, 0, 0};
        label->SetDimensions(90, 50);
        label->maxWidth = 90;
    }
    *icon = b.Sprite(obj, "icon", {-44, 0, 0}, kLockedIcon, {50, 50}, ui::WidgetBuilder::kButtonDepth + 1);
    (*icon)->gameObject()->AddComponent<ui::SpriteAnimation>()->SetEnabled(false);
    *lock = b.Sprite(obj, "lock", {58, 22, 0}, "잠금", {28, 28}, ui::WidgetBuilder::kButtonDepth + 2)
                ->gameObject();
    return button;
}

}  // namespace

// ---- The screen ----

ui::Sprite* P_Inventory::CreateAuraBackdrop(GameObject* parent, const char* name, Vec3 pos, int width,
                                            int height) {
    // The sprite animation has to be added here: SetSpriteAura looks it up on the object and
    // cannot pick a picture without it. Object and animation both start off, and SetSpriteAura
    // switches them together.
    ui::Sprite* s = ui::WidgetBuilder().Sprite(parent, name, pos, kNoAura, {width, height});
    s->atlas = kNoAuraAtlas;
    s->gameObject()->AddComponent<ui::SpriteAnimation>()->SetEnabled(false);
    s->gameObject()->SetActive(false);
    return s;
}

// Returns the component on the parked panel's object, with the widgets built here stored in it.
// spr_userbgclod and spr_userbgHaoo are left null, and the aura methods skip them until they are
// set.
P_Inventory* P_Inventory::Create(GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_INVENTORY", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Inventory>();
    P_Inventory& s = *self;
    s.p_Pop = panel;
    // The method names given to the buttons below are keys of Methods(); renaming one means
    // changing it in both places.
    const ui::WidgetBuilder b(self);

    s.lb_Title = b.Label(obj, "lb_Title", {0, 598, 0}, {300, 44}, {}, {.fontSize = 28});
    b.Button(obj, "BTN_Exit", {318, 598, 0}, {64, 64}, "btn_01", "OnExit", "X", {.fontSize = 24});

    // The lord: his backdrop, the falling lights over it and his figure above them, each on the
    // panel EnablePOP orders.
    s.spr_userbg = CreateAuraBackdrop(obj, "spr_userbg", kLordPlace, kLordArea.width, kLordArea.height);
    // The lights get a panel of their own because they are clipped to the lord's area, and the
    // figure gets another so that it can be ordered above them.
    s.scrollviewLight = b.Panel(obj, "scrollviewLight", kLordPlace);
    s.scrollviewLight->SetClipRegion(
        {}, {static_cast<float>(kLordArea.width), static_cast<float>(kLordArea.height)});
    s.p_Character = b.Panel(obj, "p_Character", kLordPlace);
    ui::Sprite* figure =
        b.Sprite(s.p_Character->gameObject(), "Ani_Charactor", {}, "군주창대기1", {220, 280});
    figure->atlas = "Atlas/Battle";
    s.Ani_Charactor = figure->gameObject()->AddComponent<AnimationItem>();
    s.Ani_Charactor->spr_Item = figure;
    s.lb_ID = b.Label(obj, "lb_ID", {kLordPlace.x, 558, 0}, {300, 30}, {}, {.fontSize = 22});

    // Into the raid and the tower, below the lord.
    s.lbhaobtn = GateButton(b, obj, "lbhaobtn", {-268, 160, 0}, "OnHAOMOON", "하오문", &s.haoo, &s.lglock);
    s.lbhaobtn_tower =
        GateButton(b, obj, "lbhaobtn_tower", {-108, 160, 0}, "OnTower", "충운탑", &s.tower, &s.lglock_tower);

    // The figures, right of the lord.
    b.Sprite(obj, "spr_LV", {30, 548, 0}, "레벨표시", {44, 28});
    s.lb_Level = b.Label(obj, "lb_Level", {58, 548, 0}, {100, 30}, {}, kFigureTitle);
    b.Sprite(obj, "spr_Gold", {190, 548, 0}, "top_icon01", {28, 28});
    s.lb_Gold = b.Label(obj, "lb_Gold", {210, 548, 0}, {140, 30}, "0", kFigureTitle);
    s.lb_Exp_Title = b.Label(obj, "lb_Exp_Title", {kFigureTitleX, 508, 0}, {120, 28}, {}, kFigureTitle);
    s.lb_Exp_Percent = b.Label(obj, "lb_Exp_Percent", {kFigureValueX, 508, 0}, {120, 28}, {}, kFigureValue);
    s.spr_Exp = b.Gauge(obj, "spr_Exp", {177, 480, 0}, "경험치", {336, 12});
    s.lb_Expvalue = b.Label(obj, "lb_Expvalue", {177, 454, 0}, {336, 26}, {}, kSmall);
    // Builds both labels of a row and stores them through the table's member pointers. The row
    // without a title member gets the shield icon in the same column.
    for (size_t i = 0; i < kFigureRows.size(); ++i) {
        const FigureRow& r = kFigureRows[i];
        const float y = kFirstFigureY - kFigureStep * static_cast<float>(i);
        if (r.title)
            s.*(r.title) = b.Label(obj, "Title", {kFigureTitleX, y, 0}, {130, 28}, {}, kFigureTitle);
        else
            b.Sprite(obj, "Title", {kFigureTitleX + 16, y, 0}, "방패막기아이콘", {28, 28});
        s.*(r.value) = b.Label(obj, "Value", {kFigureValueX, y, 0}, {200, 28}, {}, kFigureValue);
    }

    // The seven equipment slots in one row.
    for (size_t i = 0; i < kSlotPlaceholders.size(); ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "Slot%d", static_cast<int>(i));
        // Slot centres run from -300 to 300 in steps of 100. The order of creation fixes each
        // slot's index in lEquitItem, which the set check relies on.
        const Vec3 pos{-300.0f + 100.0f * static_cast<float>(i), 42, 0};
        s.lEquitItem.emplace_back(G_EquitSlot::Create(obj, name, pos, kSlotPlaceholders[i]));
    }

    // The bag: its header, its backdrop and its cells.
    s.lb_Bottom_Tap_Title = b.Label(obj, "lb_Bottom_Tap_Title", {-340, -60, 0}, {150, 32}, {},
                                    {.alignment = ui::Label::Alignment::Left});
    s.lb_Bottom_Expansion = b.Label(obj, "lb_Bottom_Expansion", {-110, -60, 0}, {150, 32}, "0 / 0", {});
    s.btn_Sort = b.Button(obj, "btn_Sort", {100, -60, 0}, {130, 52}, "btn_01", "OnSort",
                          LTEXTUI::get(LTEXTUIIDX::MAIN_INVENTROY_BTN_SORT));
    s.btn_Sort->gameObject()->SetActive(false);
    b.Button(obj, "btn_Expansion", {256, -60, 0}, {150, 52}, "btn_01", "OnExpansion", "가방확장");
    s.spr_invenBG =
        CreateAuraBackdrop(obj, "spr_invenBG", kBagPlace, kBagViewport.width, kBagViewport.height);
    s.scrollview = b.ScrollView(obj, "scrollview", kBagPlace, kBagViewport);
    // Centre of the top left cell, measured from the middle of the bag: -342 + 57 = -285 across
    // and 224 - 56 = 168 up. The sixth cell of a line then ends exactly at the right edge, 342.
    const Vec3 first{-kBagViewport.width / 2.0f + kCell.width / 2.0f,
                     kBagViewport.height / 2.0f - kCell.height / 2.0f, 0};
    s.grid = b.Grid(s.scrollview->gameObject(), "grid", first, kCell, kCellsPerLine,
                    ui::Grid::Arrangement::Horizontal);
    // Kept only as a pattern: SetSlot copies it for each bag cell and activates the copy.
    s.pf_Item = Inventory_Item::CreateTemplate(obj)->gameObject();
    return self;
}

const eng::MethodTable& P_Inventory::Methods() const {
    // Built once, on the first call, and shared by all instances. The base table is passed along,
    // so names registered by Behaviour still resolve.
    static const auto table = eng::MethodTable::Of<P_Inventory>(
        {
            {"OnLordInfo", &P_Inventory::OnLordInfo},
            {"OnLordMoney", &P_Inventory::OnLordMoney},
            {"OnLordName", &P_Inventory::OnLordName},
            {"Aura", &P_Inventory::Aura},
            {"OpenLordWindow", &P_Inventory::OpenLordWindow},
            {"OnExit", &P_Inventory::OnExit},
            {"AfterAnimation", &P_Inventory::AfterAnimation},
            {"OnSort", &P_Inventory::OnSort},
            {"OnExpansion", &P_Inventory::OnExpansion},
            {"OnHAOMOON", &P_Inventory::OnHAOMOON},
            {"OnTower", &P_Inventory::OnTower},
        },
        &Behaviour::Methods());
    return table;
}

void P_Inventory::Awake() {
    g_Instance = this;
}

void P_Inventory::OnDestroy() {
    // Clears the pointer only if it still names this object, so the late destruction of an older
    // window does not wipe out a newer one.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Inventory::Start() {
    if (p_Pop) p_Pop->depth = PopupManager::kParkedDepth;
    // Rows whose title is an icon have no label to caption and are passed over.
    for (const FigureRow& r : kFigureRows)
        if (r.title)
            if (ui::Label* title = this->*(r.title)) title->text = LTEXTUI::get(r.caption);
    if (lb_Title) lb_Title->text = LTEXTUI::get(LTEXTUIIDX::MAIN_INVENTROY_TITLE);
    if (lb_Exp_Title) lb_Exp_Title->text = LTEXTUI::get(LTEXTUIIDX::MAIN_INVENTROY_EXP_TITLE);
    if (lb_Bottom_Tap_Title) lb_Bottom_Tap_Title->text = LTEXTUI::get(LTEXTUIIDX::MAIN_INVENTROY_TITLE_TAP);
    if (lb_ID) lb_ID->text = ui::Label::Escape(cGlobalInfos::strNickname);
    AfterAnimation();
    // Create gave both gates their locked icon, so they are set here from the level known now,
    // without waiting for the next lord-info reply.
    Checks();
}

// Compares the position exactly, without tolerance: at any other x the window counts as closed,
// and Update makes no lights.
bool P_Inventory::Shown() const {
    return p_Pop && p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
}

// ---- Opening and closing ----

void P_Inventory::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        // missAura or skillAura may have left another picture on the backdrops; closing puts back
        // the one the worn armour calls for.
        Aura();
        return;
    }
    // Runs before the window is raised, so lights left from the last time are gone and the new
    // ones start scattered.
    Clear();
    if (Ani_Charactor) Ani_Charactor->FrameAni(kIdleFrames, kIdleFrameTime, kIdleFrameCount, true);
    if (stack) stack->EnablePOP(true, p_Pop);
    if (!p_Pop) return;
    // The depths are taken from p_Pop only after the stack has placed it. With the window at 40,
    // the bag and the lights get 41 and the lord 42; the bag and the lights may share a depth
    // because their areas do not overlap.
    if (scrollview)
        if (ui::Panel* bag = scrollview->panel()) bag->depth = p_Pop->depth + 1;
    if (scrollviewLight) scrollviewLight->depth = p_Pop->depth + 1;
    if (p_Character && scrollviewLight) p_Character->depth = scrollviewLight->depth + 1;
}

void P_Inventory::OnExit() {
    EnablePOP(false);
}

// Puts the window in its resting state: parked depth, parked position and no idle animation. Start
// uses it for the first parking, and it can also be called by name.
void P_Inventory::AfterAnimation() {
    if (p_Pop) {
        p_Pop->depth = PopupManager::kParkedDepth;
        p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
    }
    if (Ani_Charactor) Ani_Charactor->StopAni(kIdleFrames, kIdleFrameCount);
}

// ---- Figures ----

void P_Inventory::SetFigures(const LordState& lord) {
    // Copies one LordState into the labels. The bonuses are asked for at each call and only added
    // to the printed text, so the figures in LordState stay without them.
    const LordState::Figures& f = lord.figures;
    // The lord skills active in the field battle raise critical and block while they last.
    const LordState::Field field = LordState::AskField();
    const int32_t criticalBonus = field.nCriticalBonus;
    const int32_t blockBonus = field.nBlockBonus;
    // Skips labels that are null, so a partly built window can be filled without a check at every
    // line.
    auto write = [](ui::Label* label, std::string text) {
        if (label) label->text = std::move(text);
    };
    write(lb_Level, std::to_string(f.nLevel));
    write(lb_Expvalue, lord.ExpText());
    if (spr_Exp) spr_Exp->fillAmount = lord.ExpFill();
    write(lb_Exp_Percent, lord.ExpPercentText());
    write(lb_Top_Value_Attack, LordState::Grouped(f.nAttack));
    write(lb_Top_Value_Defense, LordState::Grouped(f.nDefense));
    nMaxHp = f.nMaxHp;
    write(lb_Top_Value_HP, lord.HPText());
    // The whole-number bonus is added to the percentage itself and does not scale it: 12.5 with a
    // bonus of 10 prints as 22.5, not 13.75.
    write(lb_Top_Value_Critical, LordState::Percent(f.fCritical + static_cast<float>(criticalBonus)));
    write(lb_Top_Value_Blocking_Shield, LordState::Percent(f.fBlock + static_cast<float>(blockBonus)));
    write(lb_Top_Value_Evasion, LordState::Percent(f.fEvasion));
    write(lb_Top_Value_Force, LordState::Grouped(f.nSTR));
    write(lb_Top_Value_Leadership, LordState::Grouped(f.nLEAD));
    write(lb_Top_Value_Intellect, LordState::Grouped(f.nINT));
    write(lb_Top_Value_Charm, LordState::Grouped(f.nATR));
}

// A level equal to the limit opens the gate: at 49 both are locked, at 50 the raid opens, and at
// 70 the tower opens too.
void P_Inventory::Checks() {
    const int32_t level = LordState::Level();
    const bool raidLocked = level < kRaidLevel;
    const bool towerLocked = level < kTowerLevel;
    SetLocked(lbhaobtn, lglock, haoo, kRaidIcon, raidLocked, false);
    // The tower's button stays pressable under its lock; the tower's entry refuses a low level.
    SetLocked(lbhaobtn_tower, lglock_tower, tower, kTowerIcon, towerLocked, true);
}

void P_Inventory::OnLordInfo() {
    const LordState* lord = LordState::g_Instance;
    // Without a LordState the labels keep what they last showed.
    if (!lord) return;
    SetFigures(*lord);
    // The same reply can bring a new level, so the gates are set again along with the figures.
    Checks();
    if (Ani_Charactor) LordState::RaiseFigureAtlas(Ani_Charactor->spr_Item, lord->figures.nLevel);
}

void P_Inventory::OnLordMoney() {
    if (const LordState* lord = LordState::g_Instance; lord && lb_Gold)
        lb_Gold->text = LordState::Grouped(lord->nGold);
}

void P_Inventory::OnLordName() {
    // Start writes this text once; this call brings the label up to date when the nickname changes
    // afterwards.
    if (lb_ID) lb_ID->text = eng::ui::Label::Escape(cGlobalInfos::strNickname);
}

void P_Inventory::OnHAOMOON() {
    if (MainGameUIManager* town = MainGameUIManager::g_Instance) town->OnHAOMOON();
}

void P_Inventory::OnTower() {
    if (MainGameUIManager* town = MainGameUIManager::g_Instance) town->OnTower();
}

// ---- Bag and equipment ----

void P_Inventory::SetSlot() {
    // Appends to lItem and to the grid together, so that a cell's index in lItem is its place in
    // the bag. Without a template or a grid nothing is added.
    if (!pf_Item || !grid) return;
    GameObject* cell = GameObject::Instantiate(pf_Item, grid->gameObject());
    if (!cell) return;
    char name[8];
    // The name is the index in five digits, "00000" for the first cell and "00042" for the 43rd.
    // The remainder keeps it to five digits, so it fits the buffer of 8.
    std::snprintf(name, sizeof name, "%05zu", lItem.size() % 100000);
    cell->name = name;
    cell->localScale = {1, 1, 1};
    cell->SetActive(true);
    // Only marks the grid for a new layout, so many cells can be added in a row without placing
    // them all again after each one.
    grid->repositionNow = true;
    lItem.emplace_back(cell);
}

// Removes the cell objects themselves, unlike ClearItem, which empties them and keeps them. Cells
// that are already gone are skipped, and the list is emptied in either case.
void P_Inventory::SlotClear() {
    for (auto& cell : lItem)
        if (GameObject* obj = cell.get()) GameObject::Destroy(obj);
    lItem.clear();
}

void P_Inventory::Setitem(const stItem& Item, GameObject* obj_Item) {
    auto* cell = obj_Item ? obj_Item->GetComponent<Inventory_Item>() : nullptr;
    if (!cell) return;
    cell->Fill(Item);
    // A lord exactly at the required level sees no lock: for an item of level 30 it shows at 29
    // and is hidden at 30.
    if (cell->spr_Lock) cell->spr_Lock->gameObject()->SetActive(LordState::Level() < Item.nLevelLock);
}

void P_Inventory::SetEquieitem(const stItem& Item, G_EquitSlot* obj_Item) {
    if (obj_Item) obj_Item->Fill(Item);
}

void P_Inventory::ClearItem() {
    // Filling starts from the first cell again, so the count goes back to 0 together with the
    // contents; the number of cells stays the same.
    ItemCount = 0;
    for (auto& cell : lItem)
        if (GameObject* obj = cell.get())
            if (auto* item = obj->GetComponent<Inventory_Item>()) item->ClearItem();
}

void P_Inventory::ClearEquieItem() {
    for (size_t i = 0; i < lEquitItem.size(); ++i) {
        G_EquitSlot* slot = lEquitItem[i].get();
        if (!slot) continue;
        slot->ClearItem();
        // Gives each emptied slot its own placeholder by index. A slot beyond the table would be
        // emptied but keep no placeholder from here.
        if (i < kSlotPlaceholders.size()) slot->SetPicture(kSlotPlaceholders[i]);
    }
}

// Looks into the cells themselves and does not use ItemCount, so the result holds even if a cell
// was emptied on its own.
int32_t P_Inventory::CheckItemCount() const {
    int32_t used = 0;
    for (const auto& cell : lItem)
        if (const GameObject* obj = cell.get())
            if (const auto* item = obj->GetComponent<Inventory_Item>(); item && item->HasItem()) ++used;
    return used;
}

// Returns a pointer to the counter inside process, so the caller can change it in place; it must
// not be used after process is gone.
int32_t* P_Inventory::MaterialCount(cSocketProcess& process, int32_t item) {
    for (const auto& [material, counter] : kMaterials)
        if (material == item) return &(process.*counter);
    return nullptr;
}

bool P_Inventory::AnyMaterialSplit(const cSocketProcess& process) {
    return std::any_of(kMaterials.begin(), kMaterials.end(),
                       [&](const auto& row) { return process.*(row.second) > 1; });
}

// Sends one request per split material. With stack counts 3, 1, 0, 2 and 1 for 82 to 86, requests
// go out for 82 and 85 and nSortCount ends at 2.
void P_Inventory::OnSort() {
    cSocketProcess* process = cSocketProcess::GetInstance();
    nSortCount = 0;
    if (!process) return;
    // The process's own count is set to 0 before the first request goes out, so that both counts
    // start level for this press.
    process->nSortCount = 0;
    for (const auto& [item, counter] : kMaterials) {
        if (process->*counter <= 1) continue;
        ++nSortCount;
        process->req_ItemSort(item);
    }
}

void P_Inventory::OnExpansion() {
    // Nothing is spent here: the box asks the question and is handed the name of the action that
    // belongs to it.
    if (cPopMsg* box = cPopMsg::g_Instance)
        box->EnablePOP(true, "인벤토리 슬롯을 늘리시겠습니까?\n\n[e87de6]가방확장권 1개 필요[-]",
                       "OnItemSlotUpgrade");
}

// ---- Auras ----

namespace {

// Returns the row for the worn head, top and bottom pieces, or null when one is missing or they
// belong to different sets. The row is a constant of this program, so the pointer stays valid.
const ArmourSet* CompleteSet(const std::vector<eng::Ref<G_EquitSlot>>& slots) {
    auto item = [&](size_t i) {
        // A missing slot reads as item 0, which no set accepts, so this also works while
        // lEquitItem is still empty.
        const G_EquitSlot* slot = i < slots.size() ? slots[i].get() : nullptr;
        return slot ? slot->ItemNumber() : 0;
    };
    const int32_t head = item(kHeadSlot);
    const int32_t top = item(kTopSlot);
    const int32_t bottom = item(kBottomSlot);
    for (const ArmourSet& set : kSets)
        if (Holds(set.head, head) && Holds(set.top, top) && Holds(set.bottom, bottom)) return &set;
    return nullptr;
}

}  // namespace

// All four backdrops get the same picture, or are hidden together when no set is complete. Those
// not yet created are null and are skipped.
void P_Inventory::Aura() {
    const ArmourSet* set = CompleteSet(lEquitItem);
    for (ui::Sprite* spr : {spr_userbg, spr_userbgclod, spr_userbgHaoo, spr_invenBG}) {
        if (set)
            SetSpriteAura(spr, set->aura, set->atlas);
        else
            SetSpriteAura(spr, kNoAura, kNoAuraAtlas, false);
    }
}

// Works like Aura with the set's evasion picture; it also hides the backdrops when no set is
// complete. The picture stays until another aura call replaces it.
void P_Inventory::missAura() {
    const ArmourSet* set = CompleteSet(lEquitItem);
    for (ui::Sprite* spr : {spr_userbg, spr_userbgclod, spr_userbgHaoo, spr_invenBG}) {
        if (set)
            SetSpriteAura(spr, set->missAura, set->atlas);
        else
            SetSpriteAura(spr, kNoAura, kNoAuraAtlas, false);
    }
}

void P_Inventory::skillAura() {
    const ArmourSet* set = CompleteSet(lEquitItem);
    // Touches only the backdrop behind the lord in this window and leaves the other three as they
    // are. Unlike the other two aura methods, it shows a picture even without a set.
    SetSpriteAura(spr_userbg, set ? set->skillAura : kNoSetSkillAura, kSkillAuraAtlas);
}

void P_Inventory::SetSpriteAura(ui::Sprite* spr, std::string_view strAniName, std::string_view atlas) {
    SetSpriteAura(spr, strAniName, atlas, true);
}

void P_Inventory::SetSpriteAura(ui::Sprite* spr, std::string_view strAniName, std::string_view atlas,
                                bool bOn) {
    if (!spr) return;
    // Aura runs with every new light, so the atlas and the prefix are assigned only when they
    // differ, which spares needless string copies.
    if (spr->atlas != atlas) spr->atlas = std::string(atlas);
    spr->gameObject()->SetActive(bOn);
    auto* ani = spr->gameObject()->GetComponent<ui::SpriteAnimation>();
    if (!ani) return;
    if (ani->namePrefix != strAniName) ani->namePrefix = std::string(strAniName);
    // The animation is switched together with the object, so a hidden backdrop is not left with a
    // running animation.
    ani->SetEnabled(bOn);
}

// ---- Falling lights ----

void P_Inventory::Update() {
    // The limit itself still allows one more: with 10 lights falling an eleventh is made, and at
    // 11 it waits until one has left lLight.
    if (Shown() && lLight.size() <= kMaxLights) SetListItem();
}

GameObject* P_Inventory::NewLight() {
    // The search is repeated at each call until a template has joined the group; after that the
    // first one found is kept.
    if (!obj_Light) obj_Light = eng::Group::First(kLights, [](const GameObject&) { return true; });
    return spareLights_.Take(obj_Light, scrollviewLight ? scrollviewLight->gameObject() : nullptr);
}

void P_Inventory::PutAwayLight(GameObject* light) {
    spareLights_.PutAway(light);
}

void P_Inventory::SetListItem() {
    GameObject* obj = NewLight();
    // No light can be had yet, so the counters stay as they are and Update tries again in the next
    // frame.
    if (!obj) return;
    obj->localScale = {1, 1, 1};
    ui::Sprite* sprite = obj->GetComponent<ui::Sprite>();
    if (sprite) {
        sprite->depth = kLightDepth;
        sprite->alpha = eng::Random::Range(0.5f, 1.0f);
    }
    // The lord's area reaches 150 to each side, so a light starts at least 30 inside the edge. The
    // scattered heights go beyond the clip region, so some of the first lights begin out of view.
    const float x = static_cast<float>(eng::Random::Range(-120, 120));
    const float y = bStart ? static_cast<float>(eng::Random::Range(-300, 300)) : kLightTopY;
    obj->localPosition = {x, y, 0};
    // The line takes the next id and its speed, and joins lLight.
    obj->SendMessage("TakeLine", *this);
    if (sprite) sprite->spriteName = "light_bg" + eng::text::Pad2(eng::Random::Range(1, 3));
    // Shown only once its place, line and picture are set, so a reused light does not appear for a
    // moment with its old ones.
    obj->SetActive(true);
    // Armour changed while the window is open shows with the next light, and an evasion or skill
    // picture is replaced then too.
    Aura();
    // The test comes after the light has been placed, so eleven lights are scattered: the eleventh
    // brings nStartItem to 11, and the twelfth is the first to start at the top.
    if (++nStartItem > kScatteredLights) bStart = false;
}

void P_Inventory::Clear() {
    // Must come before lLight is emptied, because the template finds the lights to destroy through
    // that list.
    eng::Group::SendMessage(kLights, "ClearLights", *this);
    lLight.clear();
    bStart = true;
    nStartItem = 0;
}

void P_Inventory::OpenLordWindow() {
    EnablePOP(true);
}
