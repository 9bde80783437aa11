/*
 * Runs the merchant screen: a grid of rows, a countdown to midnight and two ways to ask for a new
 * list. Create builds it parked and keeps the rows in items. OpenMerchant and OnExit move it
 * through the pop-up stack, while Update recomputes the countdown from the clock and keeps no
 * timer of its own. The refresh buttons don't change the list here: one asks a question first, the
 * other starts an advert if any views are left.
 */
#include "heroes_items/P_MERCHANT.h"

#include <cstdio>
#include <string>

#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/Test.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/MerchantRow.h"
#include "heroes_items/P_Shop_pcw.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

constexpr int32_t kSecondsADay = 86400;
constexpr const char* kPaidQuestion = "곡옥100개를 사용하여 갱신하겠습니까?";
constexpr const char* kNoAdvertLeft = "갱신횟수를 모두 소진하였습니다.";

// Rows stand in two columns at -kRowX and +kRowX, and each further pair lies kRowStep lower.
constexpr float kRowX = 160;
constexpr float kFirstRowY = 240;
constexpr float kRowStep = 250;

constexpr ui::TextStyle kCaption{.fontSize = 24, .alignment = ui::Label::Alignment::Left};
constexpr ui::TextStyle kFigure{.fontSize = 26, .alignment = ui::Label::Alignment::Right};

}  // namespace

P_MERCHANT* P_MERCHANT::Create(GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_MERCHANT", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_MERCHANT>();
    P_MERCHANT& s = *self;
    s.p_Pop = panel;
    const ui::WidgetBuilder b(self);

    b.Sprite(obj, "spr_Frame", {0, 20, 0}, "box01", {680, 1160});
    b.Label(obj, "lb_Title", {0, 545, 0}, {300, 44}, "상인", {.fontSize = 32});
    b.Button(obj, "BTN_Exit", {300, 555, 0}, {64, 64}, "btn_01", "OnExit", "X", {.fontSize = 24});
    b.Label(obj, "lb_next_time_title", {-300, 470, 0}, {300, 36}, "다음 갱신까지", kCaption);
    s.lb_next_time_remaining = b.Label(obj, "lb_next_time_remaining", {300, 470, 0}, {260, 36}, {}, kFigure);
    b.Label(obj, "lb_kiv_piece_title", {-300, 415, 0}, {300, 36}, "보유 키브조각", kCaption);
    ui::Sprite* piece = b.Sprite(obj, "spr_Piece", {80, 415, 0}, "키브조각", {34, 34});
    piece->atlas = P_Shop_pcw::kItemAtlas;
    s.lb_kiv_piece_nubmer_total =
        b.Label(obj, "lb_kiv_piece_nubmer_total", {300, 415, 0}, {190, 36}, {}, kFigure);

    // Even indexes go left and odd ones right, and k / 2 drops the remainder so that two
    // neighbours share a height. Index 2 gives x -160 and y 240 - 250 = -10. Names count from 1,
    // so that row is "kivpieceitem3".
    for (int k = 0; k < kRows; ++k)
        s.items.push_back(kivpieceitem::Create(obj, "kivpieceitem" + std::to_string(k + 1),
                                               k % 2 == 0 ? -kRowX : kRowX, kFirstRowY - kRowStep * (k / 2)));

    s.lb_cash_next_list_count =
        b.Label(obj, "lb_cash_next_list_count", {-160, -420, 0}, {200, 32}, {}, {.fontSize = 22});
    b.Button(obj, "BTN_Cash_next_list", {-160, -490, 0}, {280, 84}, "btn_01", "OnCash_next_list",
             "곡옥 100 갱신", {.fontSize = 24});
    s.lb_reward_next_list_count =
        b.Label(obj, "lb_reward_next_list_count", {160, -420, 0}, {200, 32}, {}, {.fontSize = 22});
    b.Button(obj, "BTN_Rard_next_list", {160, -490, 0}, {280, 84}, "btn_01", "OnRard_next_list",
             "광고 보고 갱신", {.fontSize = 24});
    return self;
}

// Holds the handlers reached by name, including OpenMerchant, which no button built here uses.
const eng::MethodTable& P_MERCHANT::Methods() const {
    static const auto table = eng::MethodTable::Of<P_MERCHANT>(
        {
            {"OpenMerchant", &P_MERCHANT::OpenMerchant},
            {"OnExit", &P_MERCHANT::OnExit},
            {"OnCash_next_list", &P_MERCHANT::OnCash_next_list},
            {"OnRard_next_list", &P_MERCHANT::OnRard_next_list},
        },
        &Behaviour::Methods());
    return table;
}

void P_MERCHANT::Awake() {
    g_Instance = this;
}

void P_MERCHANT::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

// Position decides, since the panel exists while parked too.
bool P_MERCHANT::Shown() const {
    return p_Pop && p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
}

void P_MERCHANT::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_MERCHANT::OnExit() {
    EnablePOP(false);
}

void P_MERCHANT::Update() {
    if (!lb_next_time_remaining) return;
    const eng::DateTime now = eng::Clock::Now();
    // Seconds left until midnight: at 21:30:15, 77415 have passed and 8985 remain, shown as "02 :
    // 29 : 45". Midnight itself shows "24 : 00 : 00", and the last second of the day shows one
    // second left, never zero.
    const int32_t s = kSecondsADay - (now.hour * 3600 + now.minute * 60 + now.second);
    // Written in place: the label's text keeps its storage from one frame to the next.
    char text[32];
    // The text takes 12 characters and a terminator, well within the buffer, so n is its full
    // length.
    const int n = std::snprintf(text, sizeof text, "%02d : %02d : %02d", s / 3600, s % 3600 / 60, s % 60);
    if (n > 0) lb_next_time_remaining->text.assign(text, static_cast<size_t>(n));
}

void P_MERCHANT::OnCash_next_list() {
    // Nothing is spent at this point; the question is shown with the name "OnCashMerchant" for
    // what follows.
    reply::ShowMessage(kPaidQuestion, "OnCashMerchant");
}

void P_MERCHANT::OnRard_next_list() {
    // The count is only read here, not lowered. At 0 the player gets a message and no advert
    // starts.
    if (nADCount == 0) {
        reply::ShowMessage(kNoAdvertLeft, "OnExit");
        return;
    }
    if (Test* adverts = Test::Instance) adverts->OnBtnViewAdClicked();
}

void P_MERCHANT::OpenMerchant() {
    EnablePOP(true);
}
