/*
 * Builds and fills one row of past wars. CreateTemplate makes an inactive row, a clone gets its
 * own widget pointers in OnCloned, and SetItem then fills it. SetItem also keeps the verdict and
 * points in bolWin and warpoint, which OnList later hands to the result pop-up, so a row has to be
 * filled before a tap can show its war. Taps arrive by method name through the table in Methods.
 */
#include "miniwar/PF_MINIWAR_LIST.h"

#include <array>
#include <cmath>

#include "core/ReplyCommon.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"

namespace ui = eng::ui;

namespace {

// Channels run from 0 to 1, so each 0-255 value is divided by 255 as a float: 55 becomes about
// 0.216. An integer division would give 0.
constexpr eng::Color kWon{55 / 255.0f, 99 / 255.0f, 179 / 255.0f, 1};
constexpr eng::Color kLost{179 / 255.0f, 55 / 255.0f, 62 / 255.0f, 1};

struct Outcome {
    const char* result;
    const char* detail;
    int32_t points;
    bool won;
};
// Indexed by SetItem's state, so the order of the rows is fixed. Attacks carry 20 points and
// defences 10; the draw in row 4 counts as a lost attack. If kStates grows without a new row here,
// std::array fills the gap with null texts.
constexpr std::array<Outcome, PF_MINIWAR_LIST::kStates> kOutcomes{{{"승리", "공격성공", 20, true},
                                                                   {"승리", "방어성공", 10, true},
                                                                   {"패배", "공격실패", 20, false},
                                                                   {"패배", "방어실패", 10, false},
                                                                   {"패배", "무승부", 20, false}}};

}  // namespace

PF_MINIWAR_LIST* PF_MINIWAR_LIST::CreateTemplate(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("objlist", parent);
    auto* self = obj->AddComponent<PF_MINIWAR_LIST>();
    const ui::WidgetBuilder b(self);
    // The bar is 6 shorter than the row (144 of 150), which leaves a gap between neighbours.
    b.Sprite(obj, "bg", {}, "랭킹바", {kWidth, kHeight - 6});
    b.TapArea(obj, "btn_List", {}, {kWidth, kHeight - 6}, "OnList");
    self->my_profile = b.Sprite(obj, "my_profile", {-262, 15, 0}, "프로필_태왕", {96, 96});
    self->opponent_profile = b.Sprite(obj, "opponent_profile", {262, 15, 0}, "프로필_태왕", {96, 96});
    const ui::TextStyle name{.fontSize = 20, .wrap = false};
    self->lb_my_nickname = b.Label(obj, "lb_my_nickname", {-135, 38, 0}, {150, 30}, {}, name);
    self->lb_my_federation = b.Label(obj, "lb_my_federation", {-135, 5, 0}, {150, 30}, {}, name);
    self->lb_opponent_nickname = b.Label(obj, "lb_opponent_nickname", {135, 38, 0}, {150, 30}, {}, name);
    self->lb_opponent_federation = b.Label(obj, "lb_opponent_federation", {135, 5, 0}, {150, 30}, {}, name);
    self->lb_result = b.Label(obj, "lb_result", {0, 40, 0}, {110, 36}, {}, {.fontSize = 26});
    self->lb_inresult = b.Label(obj, "lb_inresult", {0, 5, 0}, {110, 30}, {}, {.fontSize = 20});
    self->lb_time = b.Label(obj, "lb_time", {-60, -45, 0}, {260, 32}, {}, {.fontSize = 20});
    self->btnreveng =
        b.Button(obj, "btnreveng", {200, -45, 0}, {110, 44}, "btn_01", "OnRevenge", "복수", {.fontSize = 20});
    obj->SetActive(false);
    return self;
}

// Swaps the widget pointers for the clone's own counterparts. A widget field added to
// CreateTemplate needs an entry here too, or the clone would not have it remapped.
void PF_MINIWAR_LIST::OnCloned(const eng::CloneMap& map) {
    my_profile = ui::MapComponent(map, my_profile);
    opponent_profile = ui::MapComponent(map, opponent_profile);
    btnreveng = ui::MapComponent(map, btnreveng);
    for (ui::Label** l : {&lb_my_nickname, &lb_my_federation, &lb_opponent_nickname, &lb_opponent_federation,
                          &lb_result, &lb_inresult, &lb_time})
        *l = ui::MapComponent(map, *l);
}

std::string PF_MINIWAR_LIST::TimeText(float time) {
    using eng::text::FormatN0;
    // The remainders drop the whole days and then the whole hours before dividing. For 93784
    // seconds: 1.09 days, 7384 / 3600 = 2.05 hours and 184 / 60 = 3.07 minutes, shown as "1일 2시간
    // 3분".
    const double t = time;
    return FormatN0(t / 3600 / 24) + "일 " + FormatN0(std::fmod(t, 86400) / 3600) + "시간 " +
           FormatN0(std::fmod(t, 3600) / 60) + "분";
}

void PF_MINIWAR_LIST::SetItem(int32_t state, const std::string& mysp, const std::string& yousp,
                              const std::string& myname, const std::string& myfamily,
                              const std::string& youname, const std::string& youfamily, float time) {
    // A state outside 0 to 4 leaves the outcome texts, colours, points and revenge button as they
    // were; the names, pictures and time below are still filled in.
    if (state >= 0 && state < kStates) {
        const Outcome& o = kOutcomes[static_cast<size_t>(state)];
        for (ui::Label* l : {lb_result, lb_inresult})
            if (l) l->color = o.won ? kWon : kLost;
        if (lb_result) lb_result->text = o.result;
        if (lb_inresult) lb_inresult->text = o.detail;
        warpoint = o.points;
        bolWin = o.won;
        // Revenge is for lost wars, and a draw counts as one: state 4 keeps the button, states 0
        // and 1 hide it.
        if (o.won && btnreveng) btnreveng->gameObject()->SetActive(false);
    }
    // The names are player data and go through Escape; the outcome texts above are fixed strings
    // and need none.
    if (lb_my_nickname) lb_my_nickname->text = ui::Label::Escape(myname);
    if (lb_my_federation) lb_my_federation->text = ui::Label::Escape(myfamily);
    if (lb_opponent_nickname) lb_opponent_nickname->text = ui::Label::Escape(youname);
    if (lb_opponent_federation) lb_opponent_federation->text = ui::Label::Escape(youfamily);
    if (my_profile) my_profile->spriteName = "프로필_" + mysp;
    if (opponent_profile) opponent_profile->spriteName = "프로필_" + yousp;
    if (lb_time) lb_time->text = TimeText(time);
}

// A past war shown with the record's outcome and points over the sample figures.
void PF_MINIWAR_LIST::OnList() {
    P_MINIWAR_WIN_DEFEAT* result = P_MINIWAR_WIN_DEFEAT::g_Instance;
    if (!result) return;
    // Opening clears the board, so the figures have to be set after it.
    result->EnablePOP(true);
    result->SetItem(bolWin, warpoint, "태왕", "태왕", "내이름", "니이름", 300, 300, 5000000, 500000, 0);
}

void PF_MINIWAR_LIST::OnRevenge() {
    reply::ShowMessage(kRevenge, "OnMiniwarMsg");
}

const eng::MethodTable& PF_MINIWAR_LIST::Methods() const {
    // The names must match the strings given to the builder in CreateTemplate. The table is built
    // once, on the first call, and shared by the rows.
    static const auto table = eng::MethodTable::Of<PF_MINIWAR_LIST>(
        {{"OnList", &PF_MINIWAR_LIST::OnList}, {"OnRevenge", &PF_MINIWAR_LIST::OnRevenge}},
        &Behaviour::Methods());
    return table;
}
