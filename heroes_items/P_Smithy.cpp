/*
 * Runs the smithy's reinforcement screen, from an item in the slot to the request sent to the
 * server. OnReinforceStart starts StartSmity, which shows the attempt layer and sets
 * bReinforceAni. While the screen is shown, Update steps the smith's picture and, with that flag
 * set, fills the bar sprani; the full bar ends the attempt and sends req_ReinforceItem. The
 * failure and success layers are built hidden, and their buttons hide them again. EnablePOP
 * empties the slot both on opening and on closing, so no item carries over from one visit to the
 * next.
 */
#include "heroes_items/P_Smithy.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/ItemTable.h"
#include "heroes_items/P_Inventory.h"
#include "heroes_items/ReinforceItem.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

// Used in two ways: as the item whose count is requested on opening, and, turned into the text
// "86", as the sprite name of the material's icon in the item atlas.
constexpr int32_t kStone = 86;
constexpr int32_t kWholeBag = 0;

// The hammering smith: the counter values that change its picture, and the value that starts the
// cycle again.
struct TitleFrame {
    int32_t value;
    const char* sprite;
};
// A picture stays until the counter reaches the next listed value. The second picture appears at 1
// and lasts one step, the third lasts from 2 to 4, two steps, and the fourth from 4 to 10, six
// steps. The first appears at 10 and also covers the 0 that follows, two steps, so a full cycle
// takes 11.
constexpr std::array<TitleFrame, 4> kTitleFrames{{
    {1, "대장망치2_영점1초"},
    {2, "대장망치3_영점2초"},
    {4, "대장망치4_영점6초"},
    {10, "대장망치1_영점2초"},
}};
// Must not be smaller than the last value in kTitleFrames, or the counter would restart before
// reaching it and that picture would never appear.
constexpr int32_t kTitleLastValue = 10;

// The attempt and its outcomes are drawn over the smithy's own content: each a layer whose
// widgets all sit this far above the smithy's.
constexpr int kStartLayer = 10;
constexpr int kFailureLayer = 20;
constexpr int kSuccessLayer = 30;

constexpr ui::TextStyle kCaption{.fontSize = 26};
constexpr ui::TextStyle kFigure{.fontSize = 26, .alignment = ui::Label::Alignment::Right};
constexpr ui::TextStyle kFigureTitle{.fontSize = 26, .alignment = ui::Label::Alignment::Left};
constexpr ui::TextStyle kLevel{.fontSize = 30};
constexpr ui::TextStyle kOutcome{.fontSize = 24};

// Adds the same amount to each widget, so their order within the layer is kept: a sprite one above
// another stays one above it. Only widgets that already exist are raised, so this has to run after
// the layer's last widget is built, and only once, since a second call would add the amount again.
void Raise(GameObject* layer, int by) {
    std::vector<ui::Widget*> widgets;
    layer->GetComponentsInChildren(widgets, true);
    for (ui::Widget* w : widgets)
        w->depth += by;
}

constexpr ui::Size kOutcomeBox{640, 812};

// A layer over the smithy: its box, which covers what lies beneath, and its widgets above it.
GameObject* Layer(const ui::WidgetBuilder& b, GameObject* parent, std::string_view name, eng::Vec3 pos,
                  ui::Size box) {
    GameObject* layer = b.Group(parent, name, pos);
    b.Sprite(layer, "spr_Box", {}, "box01", box, ui::WidgetBuilder::kBackgroundDepth);
    return layer;
}

// The text is copied into the label, so a view into another label's text may be passed. An empty
// view clears the label, and a null label is skipped.
void SetText(ui::Label* label, std::string_view text) {
    if (label) label->text.assign(text);
}

void SetSprite(ui::Sprite* sprite, std::string_view name) {
    if (sprite) sprite->spriteName.assign(name);
}

void Show(GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

}  // namespace

P_Smithy* P_Smithy::Create(GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_SMITHY", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Smithy>();
    P_Smithy& s = *self;
    s.p_Pop = panel;
    const ui::WidgetBuilder b(self);

    b.Sprite(obj, "spr_Frame", {0, 20, 0}, "box01", {680, 1160});
    // Starts with the picture of the table's last entry, the one that also stands at the beginning
    // of each cycle.
    s.spr_TitleAni = b.Sprite(obj, "spr_TitleAni", {-240, 520, 0}, kTitleFrames.back().sprite, {120, 120});
    s.lb_Title = b.Label(obj, "lb_Title", {20, 540, 0}, {300, 44}, {}, {.fontSize = 32});
    b.Button(obj, "BTN_Exit", {300, 555, 0}, {64, 64}, "btn_01", "OnExit", "X", {.fontSize = 24});
    b.Sprite(obj, "spr_Tap_Reinforce", {-200, 430, 0}, "tab_on", {220, 64});
    s.lb_Tap_Reinforce = b.Label(obj, "lb_Tap_Reinforce", {-200, 430, 0}, {200, 40}, {}, kCaption);

    GameObject* tab = s.obj_Reinforce = b.Group(obj, "obj_Reinforce");
    // The slot: its button calls the slot's own handler.
    GameObject* slot = b.Group(tab, "Reinforce_Item", {0, 280, 0});
    auto* item = slot->AddComponent<ReinforceItem>();
    const ui::WidgetBuilder slotBuilder(item);
    item->btn_Item =
        slotBuilder.Button(slot, "btn_Item", {}, {180, 180}, kEmptySlotSprite, "OnReinforceItem");
    s.Reinforce_Item = item;
    s.btn_ReinforceItem = item->btn_Item;
    s.lb_ReinforceMain = b.Label(slot, "lb_ReinforceMain", {50, -70, 0}, {70, 34}, {},
                                 {.fontSize = 24, .alignment = ui::Label::Alignment::Right});
    s.lb_Reinforce = b.Label(tab, "lb_Reinforce", {0, 160, 0}, {160, 44}, {}, kLevel);

    s.lb_Title_ReinforcePercent =
        b.Label(tab, "lb_Title_ReinforcePercent", {-250, 90, 0}, {260, 36}, {}, kFigureTitle);
    s.lb_Value_ReinforcePercent =
        b.Label(tab, "lb_Value_ReinforcePercent", {250, 90, 0}, {200, 36}, {}, kFigure);
    b.Sprite(tab, "spr_PercentBack", {0, 40, 0}, "gauge_bg", {500, 26});
    s.spr_ReinforcePercent = b.Gauge(tab, "spr_ReinforcePercent", {0, 40, 0}, "gauge_fill", {500, 26});
    s.spr_ReinforcePercent->fillAmount = 0;

    s.spr_Material = b.Sprite(tab, "spr_Material", {-230, -30, 0}, std::to_string(kStone), {48, 48});
    s.spr_Material->atlas = "Atlas/Item";
    s.lb_ItemCount = b.Label(tab, "lb_ItemCount", {250, -30, 0}, {400, 36}, {}, kFigure);
    b.Sprite(tab, "spr_Gold", {-230, -90, 0}, "top_icon01", {40, 40});
    s.lb_Price = b.Label(tab, "lb_Price", {250, -90, 0}, {400, 36}, {}, kFigure);

    // Never shown: only reset with the slot.
    s.obj_ReinforceLine = b.Group(tab, "obj_ReinforceLine", {0, -150, 0});
    s.spr_ReinforceLine = b.Gauge(s.obj_ReinforceLine, "spr_ReinforceLine", {}, "gauge_fill", {500, 16});

    // The caption is built empty; Start fills it from the text table through lb_Btn_Reinforce, as
    // it does the title, the tab and the percent heading.
    ui::Button* start = b.Button(tab, "btn_Reinforce", {0, -230, 0}, {280, 90}, "btn_01", "OnReinforceStart",
                                 {}, {.fontSize = 30});
    s.lb_Btn_Reinforce = ui::WidgetBuilder::Caption(start);

    // The attempt under way, over the slot and the aim; the start button stays in reach.
    s.objstart = Layer(b, tab, "objstart", {0, 270, 0}, {560, 270});
    s.sprstBg = b.Sprite(s.objstart, "sprstBg", {0, 30, 0}, "smithy_fire", {200, 200});
    s.sprstItem =
        b.Sprite(s.objstart, "sprstItem", {0, 30, 0}, {}, {150, 150}, ui::WidgetBuilder::kSpriteDepth + 1);
    s.sprstItem->atlas = "Atlas/Item";
    s.lb_stvalue = b.Label(s.objstart, "lb_stvalue", {190, 30, 0}, {120, 40}, {}, kLevel);
    b.Sprite(s.objstart, "spr_BarBack", {0, -105, 0}, "gauge_bg", {480, 30});
    s.sprani = b.Gauge(s.objstart, "sprani", {0, -105, 0}, "gauge_fill", {480, 30});
    s.sprani->fillAmount = 0;
    Raise(s.objstart, kStartLayer);
    s.objstart->SetActive(false);

    // The failure: what became of the level and of the item. The outcomes' boxes reach over the
    // tab as well, so that nothing of the smithy shows around them but its title.
    s.objfaild = Layer(b, obj, "objfaild", {0, 60, 0}, kOutcomeBox);
    s.lb_faSTate = b.Label(s.objfaild, "lb_faSTate", {0, 290, 0}, {540, 70}, {}, kOutcome);
    s.objimg = b.Group(s.objfaild, "objimg", {0, 140, 0});
    s.sprFaItem = b.Sprite(s.objimg, "sprFaItem", {}, {}, {160, 160});
    s.sprFaItem->atlas = "Atlas/Item";
    s.lb_faItem = b.Label(s.objimg, "lb_faItem", {50, -60, 0}, {70, 34}, {},
                          {.fontSize = 24, .alignment = ui::Label::Alignment::Right});
    s.objkang = b.Group(s.objfaild, "objkang", {0, -60, 0});
    b.Label(s.objkang, "lb_faCaption", {-130, 0, 0}, {150, 40}, "강화단계", kCaption);
    s.lb_FAvalue1 = b.Label(s.objkang, "lb_FAvalue1", {20, 0, 0}, {100, 40}, {}, kLevel);
    s.lb_favalue2 = b.Label(s.objkang, "lb_favalue2", {160, 0, 0}, {120, 40}, {},
                            {.fontSize = 30, .color = {1, 0.3f, 0.3f, 1}});
    b.Button(s.objfaild, "btn_faClose", {0, -280, 0}, {220, 80}, "btn_01", "ONfalids", "확인", kCaption);
    Raise(s.objfaild, kFailureLayer);
    s.objfaild->SetActive(false);

    // The success: the new level and the step gained.
    s.objSucces = Layer(b, obj, "objSucces", {0, 60, 0}, kOutcomeBox);
    b.Label(s.objSucces, "lb_scTitle", {0, 290, 0}, {540, 44}, "강화에 성공하셨습니다.", kOutcome);
    s.sprsuItem = b.Sprite(s.objSucces, "sprsuItem", {0, 140, 0}, {}, {160, 160});
    s.sprsuItem->atlas = "Atlas/Item";
    s.lb_scvalue1 = b.Label(s.objSucces, "lb_scvalue1", {50, 80, 0}, {70, 34}, {},
                            {.fontSize = 24, .alignment = ui::Label::Alignment::Right});
    b.Label(s.objSucces, "lb_scCaption", {-130, -60, 0}, {150, 40}, "강화단계", kCaption);
    s.lb_scvalue2 = b.Label(s.objSucces, "lb_scvalue2", {20, -60, 0}, {100, 40}, {}, kLevel);
    s.lb_scvalue3 = b.Label(s.objSucces, "lb_scvalue3", {160, -60, 0}, {120, 40}, {},
                            {.fontSize = 30, .color = {0.4f, 1, 0.4f, 1}});
    b.Button(s.objSucces, "btn_scClose", {0, -280, 0}, {220, 80}, "btn_01", "ONSucces", "확인", kCaption);
    Raise(s.objSucces, kSuccessLayer);
    s.objSucces->SetActive(false);
    return self;
}

const eng::MethodTable& P_Smithy::Methods() const {
    static const auto table = eng::MethodTable::Of<P_Smithy>(
        {
            {"OpenSmithy", &P_Smithy::OpenSmithy},
            {"OnExit", &P_Smithy::OnExit},
            {"OnReinforceStart", &P_Smithy::OnReinforceStart},
            {"StartSmity", &P_Smithy::StartSmity},
            {"ONfalids", &P_Smithy::ONfalids},
            {"ONSucces", &P_Smithy::ONSucces},
            {"AfterAnimation", &P_Smithy::AfterAnimation},
        },
        &Behaviour::Methods());
    return table;
}

void P_Smithy::Awake() {
    g_Instance = this;
}

void P_Smithy::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Smithy::Start() {
    SetText(lb_Title, LTEXTUI::get(LTEXTUIIDX::MAIN_SMITHY_TITLE));
    SetText(lb_Tap_Reinforce, LTEXTUI::get(LTEXTUIIDX::MAIN_SMITHY_TAP_REINFORCE));
    SetText(lb_Title_ReinforcePercent, LTEXTUI::get(LTEXTUIIDX::MAIN_SMITHY_REINFORCE_PERCENT));
    SetText(lb_Btn_Reinforce, LTEXTUI::get(LTEXTUIIDX::MAIN_SMITHY_REINFORCE_BTN_REINFORCE));
    // Leaves the new screen parked with an empty slot, whatever state it was built in.
    AfterAnimation();
}

void P_Smithy::AfterAnimation() {
    if (p_Pop) {
        p_Pop->depth = PopupManager::kParkedDepth;
        p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
    }
    if (Reinforce_Item) {
        // The picture and nUnique are reset together. SlotEmpty judges by the picture alone, so
        // resetting only nUnique would let OnReinforceStart begin an attempt with a slot that
        // holds nothing.
        items::SetPicture(Reinforce_Item->btn_Item, kEmptySlotSprite);
        Reinforce_Item->nUnique = -1;
    }
    if (spr_ReinforceLine) spr_ReinforceLine->fillAmount = 0;
    bReinforceAni = false;
    Show(obj_ReinforceLine, false);
}

bool P_Smithy::Shown() const {
    return p_Pop && p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
}

std::string_view P_Smithy::SlotPicture() const {
    const ui::Button* slot = Reinforce_Item ? Reinforce_Item->btn_Item : nullptr;
    // The view points into the button's own string and is good only until that sprite name
    // changes. Without a slot or button the empty picture is returned, so SlotEmpty is then true
    // and no attempt can start.
    return slot ? std::string_view(slot->normalSprite) : std::string_view(kEmptySlotSprite);
}

bool P_Smithy::SlotEmpty() const {
    return SlotPicture() == kEmptySlotSprite;
}

void P_Smithy::EmptySlot(bool keepAim) {
    if (Reinforce_Item) {
        items::SetPicture(Reinforce_Item->btn_Item, kEmptySlotSprite);
        Reinforce_Item->nUnique = -1;
    }
    SetText(lb_ItemCount, "0 / 0");
    SetText(lb_Value_ReinforcePercent, "0%");
    SetText(lb_Price, "-");
    SetText(lb_ReinforceMain, {});
    // With keepAim the level text in lb_Reinforce outlives the item, while the other figures go
    // back to their empty values.
    if (!keepAim) SetText(lb_Reinforce, {});
    if (spr_ReinforceLine) spr_ReinforceLine->fillAmount = 0;
    // StepBar does nothing without this flag, so emptying the slot during an attempt keeps the bar
    // from filling further and the request from being sent.
    bReinforceAni = false;
    Show(obj_ReinforceLine, false);
}

// ---- Opening and closing ----

void P_Smithy::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    cSocketProcess* process = cSocketProcess::GetInstance();
    if (OnOff) {
        // Emptied before the pop-up is raised, so the screen appears with "0 / 0", "0%" and no
        // item instead of the last visit's figures. The request for the stone count follows this
        // reset, which would otherwise overwrite a newer figure.
        EmptySlot();
        if (SOUND01* sound = SOUND01::Instance) sound->play(SOUNDIDX01::TOWER_SMITHY, 0, true);
        if (SlotEmpty() && process) process->req_ItemCount(kStone);
        if (stack) stack->EnablePOP(true, p_Pop);
        return;
    }
    if (stack) stack->EnablePOP(false, p_Pop);
    if (SOUND01* sound = SOUND01::Instance) sound->stop();
    EmptySlot();
    const P_Inventory* window = P_Inventory::g_Instance;
    // The bag is asked for again only if the inventory window is standing at its shown position; a
    // missing or parked window causes no request.
    const bool windowShown =
        window && window->p_Pop && window->p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
    if (windowShown && process) process->req_ItemList(kWholeBag);
}

void P_Smithy::OnExit() {
    EnablePOP(false);
}

void P_Smithy::ONfalids() {
    Show(objfaild, false);
}

void P_Smithy::ONSucces() {
    Show(objSucces, false);
}

// ---- An attempt ----

void P_Smithy::OnReinforceStart() {
    if (SlotEmpty()) return;
    // The routine is started by name, so the string has to match its entry in Methods.
    StartRoutine("StartSmity");
}

eng::Routine P_Smithy::StartSmity() {
    bReinforceAni = true;
    Show(objstart, true);
    SetSprite(sprstItem, SlotPicture());
    SetText(lb_stvalue, lb_ReinforceMain ? std::string_view(lb_ReinforceMain->text) : std::string_view());
    // No step follows this wait, so it does not time the attempt. The request is sent when StepBar
    // has filled the bar, whether that takes more or less than a second.
    co_await eng::Seconds(1.0f);
}

void P_Smithy::Update() {
    // Both animations stand still while the screen is away from its shown position, so an
    // attempt's bar does not advance and no request leaves a hidden smithy.
    if (!Shown()) return;
    StepTitle();
    StepBar();
}

void P_Smithy::StepTitle() {
    fTime_TitleAni += eng::Time::deltaTime;
    if (fTime_TitleAni < kTitleStep) return;
    // Time beyond kTitleStep is dropped, not carried over, so one long frame advances the picture
    // by a single step however long it lasted.
    fTime_TitleAni = 0;
    // The value before the increment is the one compared: a counter at 10 shows the first picture,
    // becomes 11 here and is then set back to 0 below.
    const int32_t value = nFrame_TitleAni++;
    for (const TitleFrame& frame : kTitleFrames)
        if (frame.value == value) SetSprite(spr_TitleAni, frame.sprite);
    if (value == kTitleLastValue) nFrame_TitleAni = 0;
}

void P_Smithy::StepBar() {
    if (!bReinforceAni || !sprani) return;
    // The step is added once per frame and is not scaled by deltaTime, so the bar's duration
    // depends on the frame rate. Capping at 1 makes the exact comparison below dependable: from
    // 0.95, a step of 0.1 would give 1.05 and miss it, but the cap gives exactly 1.
    sprani->fillAmount = std::min(1.0f, sprani->fillAmount + kBarStep);
    if (sprani->fillAmount != 1.0f) return;
    // Cleared on the frame the bar fills, so one attempt sends one request. The bar goes back to 0
    // as well, or the next attempt would be complete on its first frame.
    bReinforceAni = false;
    Show(objstart, false);
    sprani->fillAmount = 0;
    // Sends the smithy's own nUnique, a separate value from the slot's Reinforce_Item->nUnique.
    // Without a socket process the attempt ends on screen and nothing is sent.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_ReinforceItem(nUnique);
}

void P_Smithy::OpenSmithy() {
    EnablePOP(true);
}
