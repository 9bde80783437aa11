/*
 * Plays the chest screen as a row of timed steps counted by nFrame. Clear sets it to 0, then
 * Update runs a step every 0.2 seconds: the rows drop in, the keys appear and the boxes become
 * tappable. After the last step the screen idles and one box per row wiggles each second. Extra
 * keys replay only the final steps, by setting nFrame back. The visible key sprites are themselves
 * the key count, and when UseKey hides the last one, the exit and the buttons for more keys open
 * up. The falling lights run independently of the steps.
 */
#include "army_battle/P_GiftBox.h"

#include <string>

#include "army_battle/GiftBoxItem.h"
#include "army_battle/GiftBox_Line.h"
#include "army_battle/P_Fight.h"
#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "core/Test.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

constexpr size_t kPerRow = 3;
constexpr float kBoxSpacingX = 200;
constexpr float kFirstRowY = 250;
constexpr float kBoxSpacingY = 195;
constexpr float kLineTopY = 540;
constexpr ui::Size kLineArea{540, 1100};
constexpr int kCoverDepth = 10;

void Show(GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

void ShowSprite(ui::Sprite* s, bool on) {
    if (s) Show(s->gameObject(), on);
}

}  // namespace

P_GiftBox* P_GiftBox::Create(GameObject* parent) {
    // Background and lines sit beside the chests, not inside them, so that the stack can put
    // them below the chest panel.
    ui::Panel* back = PopupManager::CreateParkedPopup("P_GIFTBOX_BG", parent);
    // The lines get a panel of their own so that they can be clipped to kLineArea without cutting
    // the chests.
    ui::Panel* lines = PopupManager::CreateParkedPanel("P_GIFTBOX_LINE", parent);
    auto* scroll = lines->gameObject()->AddComponent<ui::ScrollView>();
    lines->SetClipRegion({0, 0}, {static_cast<float>(kLineArea.width), static_cast<float>(kLineArea.height)});
    ui::Panel* panel = PopupManager::CreateParkedPanel("P_GIFTBOX", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_GiftBox>();
    self->p_Pop = panel;
    self->p_Pop_BG = back;
    self->scrollview = scroll;
    self->obj_Item = GiftBox_Line::CreateTemplate(lines->gameObject())->gameObject();
    const ui::WidgetBuilder b(self);

    self->lb_Title = b.Label(obj, "lb_Title", {0, 500, 0}, {360, 48},
                             LTEXTUI::get(LTEXTUIIDX::MAIN_GIFTBOX_TITLE), {.fontSize = 34});
    self->btn_Exit =
        b.Button(obj, "btn_Exit", {300, 500, 0}, {64, 64}, "btn_01", "OnExit", "X", {.fontSize = 24});
    for (size_t i = 0; i < kBoxes; ++i) {
        // Box index 4 has column 1 and row 1, so it stands at x = 200 * (1 - 1) = 0 and y = 250 -
        // 195 = 55. Boxes are numbered from 1, so it is box 5.
        const float x = kBoxSpacingX * (static_cast<float>(i % kPerRow) - 1);
        const float y = kFirstRowY - kBoxSpacingY * static_cast<float>(i / kPerRow);
        self->lBox[i] = GiftBoxItem::Create(obj, static_cast<int32_t>(i + 1), {x, y, 0});
    }
    for (size_t i = 0; i < kKeys; ++i) {
        self->lKey[i] = b.Sprite(obj, "lKey" + std::to_string(i + 1),
                                 {-100 + 100 * static_cast<float>(i), -330, 0}, "key", {70, 70});
    }
    self->lb_Bottom_Title = b.Label(obj, "lb_Bottom_Title", {0, -415, 0}, {600, 40},
                                    LTEXTUI::get(LTEXTUIIDX::MAIN_GIFTBOX_BOTTOM_TITLE), {.fontSize = 24});
    self->btn_FreeAD = b.Button(obj, "btn_FreeAD", {-150, -515, 0}, {260, 100}, "btn_01", "OnFreeAD",
                                LTEXTUI::get(LTEXTUIIDX::MAIN_GIFTBOX_BTN_FREEAD), {.fontSize = 22});
    self->lb_Btn_FreeAD = ui::WidgetBuilder::Caption(self->btn_FreeAD);
    self->spr_FreeAD = b.Sprite(self->btn_FreeAD->gameObject(), "spr_FreeAD", {90, 30, 0}, "used_mark",
                                {50, 50}, ui::WidgetBuilder::kCaptionDepth + 1);
    self->btn_GameMoney = b.Button(obj, "btn_GameMoney", {150, -515, 0}, {260, 100}, "btn_01", "OnGameMoney",
                                   "곡옥 열쇠 2개", {.fontSize = 22});
    self->spr_GameMoney = b.Sprite(self->btn_GameMoney->gameObject(), "spr_GameMoney", {90, 30, 0},
                                   "used_mark", {50, 50}, ui::WidgetBuilder::kCaptionDepth + 1);
    // While keys are in play the cover lies over both buttons and takes their taps.
    self->spr_Bottom_BG =
        b.Sprite(obj, "spr_Bottom_BG", {0, -515, 0}, "giftbox_cover", {620, 120}, kCoverDepth);
    b.TapArea(self->spr_Bottom_BG->gameObject(), "Cover", {}, {620, 120}, {});
    // Brings the fresh widgets into the opening state, with keys and used marks hidden and the
    // cover on.
    self->Clear();
    return self;
}

const eng::MethodTable& P_GiftBox::Methods() const {
    static const auto table = eng::MethodTable::Of<P_GiftBox>(
        {
            {"OnExit", &P_GiftBox::OnExit},
            {"OnFreeAD", &P_GiftBox::OnFreeAD},
            {"RewardFreeAD", &P_GiftBox::RewardFreeAD},
            {"OnGameMoney", &P_GiftBox::OnGameMoney},
        },
        &Behaviour::Methods());
    return table;
}

void P_GiftBox::Awake() {
    g_Instance = this;
}

void P_GiftBox::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

bool P_GiftBox::Shown() const {
    return p_Pop && p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
}

void P_GiftBox::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    ui::Panel* lines = scrollview ? scrollview->panel() : nullptr;
    if (OnOff) {
        // Resets before showing, so the chests of the last visit are not seen and the steps start
        // from 0. Closing does not reset anything.
        Clear();
        if (stack) stack->EnablePOP(true, p_Pop);
    } else {
        if (stack) stack->EnablePOP(false, p_Pop);
        // The arena lies behind the chests and is finished with them, so it closes too.
        if (P_Fight* arena = P_Fight::g_Instance) arena->EnablePOP(false);
    }
    // The background and the lines go with the chests; the stack keeps them beneath.
    const float x = OnOff ? PopupManager::kShownX : PopupManager::kClosedX;
    // Only x is moved, which keeps each panel's own height. The stack is told about p_Pop alone,
    // so these two must be moved by hand.
    for (ui::Panel* side : {p_Pop_BG, lines})
        if (side) side->gameObject()->localPosition.x = x;
}

void P_GiftBox::Clear() {
    for (GiftBoxItem* box : lBox)
        if (box) box->Clear();
    for (ui::Sprite* key : lKey)
        ShowSprite(key, false);
    // The references can outlive their lines, so each is checked before its object is destroyed.
    // nID is not reset, so numbers go on rising across openings.
    for (eng::Ref<GiftBox_Line>& line : lItem)
        if (GiftBox_Line* l = line.get()) GameObject::Destroy(l->gameObject());
    lItem.clear();
    bStart = true;
    nStartItem = 0;
    fTime = 0;
    nFrame = 0;
    for (ui::Button* button : {btn_FreeAD, btn_GameMoney})
        if (button) button->isEnabled = true;
    ShowSprite(spr_FreeAD, false);
    ShowSprite(spr_GameMoney, false);
    // Covers the buttons and hides the exit even before the first key appears, so nobody can leave
    // or buy during the opening steps.
    KeysInPlay(true);
}

// The cover and the exit are always opposite: with keys left the player must open boxes, without
// keys he can leave or get more.
void P_GiftBox::KeysInPlay(bool on) {
    ShowSprite(spr_Bottom_BG, on);
    if (btn_Exit) Show(btn_Exit->gameObject(), !on);
}

void P_GiftBox::OnExit() {
    EnablePOP(false);
}

// Only asks for the advert. The key is granted in RewardFreeAD, which is registered by name in
// Methods().
void P_GiftBox::OnFreeAD() {
    if (Test* advert = Test::Instance) advert->OnBtnViewAdClicked();
}

void P_GiftBox::RewardFreeAD() {
    KeysInPlay(true);
    // The offer holds once per visit; Clear enables the button again.
    if (btn_FreeAD) btn_FreeAD->isEnabled = false;
    ShowSprite(spr_FreeAD, true);
    SetBoxesTappable(false);
    // Replays step 6 alone: the third key sprite returns and the boxes become tappable. fTime is
    // not reset, so the step comes after at most 0.2 seconds, or on the next frame if the idle
    // time has already passed that.
    nFrame = kAdvertKeyStep;
}

void P_GiftBox::OnGameMoney() {
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_AIFightBoxKeyBuy();
    // The boxes stay locked while the purchase is under way. KeysBought leads to step 6, which
    // unlocks them; ReopenClosedBoxes can unlock the unopened ones without it.
    SetBoxesTappable(false);
}

void P_GiftBox::KeysBought() {
    KeysInPlay(true);
    if (btn_GameMoney) btn_GameMoney->isEnabled = false;
    ShowSprite(spr_GameMoney, true);
    // Steps 5 and 6 follow, showing lKey[1] and lKey[2], which makes two keys; lKey[0] stays
    // hidden.
    nFrame = kBoughtKeysStep;
}

// Counts the shown sprites, so hiding or showing a key anywhere changes the number of keys left.
int32_t P_GiftBox::KeyCount() const {
    int32_t shown = 0;
    for (const ui::Sprite* key : lKey)
        if (key && key->gameObject()->activeSelf()) ++shown;
    return shown;
}

void P_GiftBox::UseKey() {
    for (ui::Sprite* key : lKey) {
        // Skips hidden keys, so after a purchase, when the first key is hidden, the second goes
        // first and then the third.
        if (!key || !key->gameObject()->activeSelf()) continue;
        ShowSprite(key, false);
        break;
    }
    // Counted after hiding, so the key just used is no longer included.
    if (KeyCount() == 0) KeysInPlay(false);
}

void P_GiftBox::SetBoxesTappable(bool on) {
    for (GiftBoxItem* box : lBox)
        if (box) box->SetTappable(on);
}

void P_GiftBox::ReopenClosedBoxes() {
    for (GiftBoxItem* box : lBox)
        if (box && !box->bOpen) box->SetTappable(true);
}

void P_GiftBox::Update() {
    if (!Shown()) return;
    // Adds one line per frame, so the screen fills gradually. This runs during the opening steps
    // as well as in the idle state.
    if (lItem.size() <= kMaxLines) SetListItem();
    fTime += eng::Time::deltaTime;
    if (nFrame < kLastStep) {
        if (fTime < kStep) return;
        fTime = 0;
        // The step runs with the old number and the counter moves on afterwards. After step 6
        // nFrame is 7, equal to kLastStep, and the idle branch below takes over.
        RunStep(nFrame++);
        return;
    }
    if (fTime < kWiggleEvery) return;
    fTime = 0;
    WiggleEachRow();
}

void P_GiftBox::RunStep(int32_t step) {
    switch (step) {
        case 0:
        case 1:
        case 2:
            // Step 1 covers indices 1 * 3 + 0 to 1 * 3 + 2, so boxes 3, 4 and 5 drop in together,
            // each taking as long as the step lasts.
            for (size_t i = 0; i < kPerRow; ++i)
                if (GiftBoxItem* box = lBox[static_cast<size_t>(step) * kPerRow + i]) box->DropIn(kStep);
            break;
        case 4:
        case 5:
            ShowSprite(lKey[static_cast<size_t>(step - 4)], true);
            break;
        // The boxes are unlocked only here, with the last key, so the opening, the advert and the
        // purchase all have to pass through this step.
        case 6:
            ShowSprite(lKey[2], true);
            WiggleEachRow();
            SetBoxesTappable(true);
            break;
        // Step 3 lands here and does nothing, which leaves a short pause between the last row and
        // the first key.
        default:
            break;
    }
}

void P_GiftBox::WiggleEachRow() {
    // The random column must stay within 0 to 2: in the last row a 3 would give index 6 + 3 = 9,
    // past the end of lBox.
    for (size_t row = 0; row < kBoxes / kPerRow; ++row)
        if (GiftBoxItem* box = lBox[row * kPerRow + static_cast<size_t>(eng::Random::Range(0, kPerRow))])
            box->Wiggle();
}

GiftBox_Line* P_GiftBox::NewLine() {
    GameObject* obj = spareLines_.Take(obj_Item, scrollview ? scrollview->gameObject() : nullptr);
    return obj ? obj->GetComponent<GiftBox_Line>() : nullptr;
}

// The line is not taken out of lItem here, and lItem's size is what Update compares with
// kMaxLines.
void P_GiftBox::PutAwayLight(GiftBox_Line* line) {
    if (line) spareLines_.PutAway(line->gameObject());
}

void P_GiftBox::SetListItem() {
    GiftBox_Line* line = NewLine();
    if (!line) return;
    GameObject* obj = line->gameObject();
    // A line from the pool may have fallen before, so scale, position, sprite, number and speed
    // are all set anew before it is made active.
    obj->localScale = {1, 1, 1};
    const float x = static_cast<float>(eng::Random::Range(-250, 250));
    // The first lines are scattered over the height so the screen does not start empty; later ones
    // enter at the top.
    const float y = bStart ? static_cast<float>(eng::Random::Range(-230, 230)) : kLineTopY;
    obj->localPosition = {x, y, 0};
    if (line->spr_Item) {
        line->spr_Item->depth = eng::Random::Range(9, 12);
        line->spr_Item->spriteName = "light_bg" + eng::text::Pad2(eng::Random::Range(1, 3));
    }
    line->nID = nID++;
    line->fSpeed = eng::Random::Range(5.0f, 10.0f);
    obj->SetActive(true);
    lItem.emplace_back(line);
    // The count is raised after the line is placed, so the 31st line is still scattered and the
    // 32nd is the first to start at the top.
    if (++nStartItem > kScatteredLines) bStart = false;
}
