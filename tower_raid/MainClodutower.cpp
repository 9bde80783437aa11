#include "tower_raid/MainClodutower.h"

#include <optional>

#include "core/PopupManager.h"
#include "core/cSocketProcess.h"
#include "core/codec/ReplyFields.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/P_CLOUDTOWER_GUIDE.h"
#include "tower_raid/P_CLOUDTOWER_RANKING.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "tower_raid/TowerTime.h"
#include "town/LordState.h"

namespace {

constexpr int32_t kEntryLevel = 70;  // below it the server admits no one
constexpr eng::ui::Size kListView{660, 860};
constexpr float kRowHeight = 96;

}  // namespace

MainClodutower* MainClodutower::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("MAINCLODUTOWER", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<MainClodutower>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Label(obj, "lb_title", {0, 560, 0}, {300, 60}, "충운탑", {.fontSize = 40});
    self->obj_Reward = b.Group(obj, "obj_Reward", {250, 560, 0});
    b.Sprite(self->obj_Reward, "spr_Reward", {}, "충운탑보상", {84, 84});
    b.Label(self->obj_Reward, "lb_Reward", {0, -56, 0}, {120, 28}, "보상", {.fontSize = 20});
    self->obj_Reward->SetActive(false);

    self->sv = b.ScrollView(obj, "sv", {0, 40, 0}, kListView);
    eng::GameObject* list = self->sv->gameObject();
    for (size_t i = 0; i < kFloors; ++i) {
        const std::string n = std::to_string(i + 1);
        const float y = kListView.height / 2.0f - kRowHeight / 2.0f - kRowHeight * static_cast<float>(i);
        eng::GameObject* row = b.Group(list, "floor" + n, {0, y, 0});
        b.Sprite(row, "BG", {}, "충운층판", {640, 88});
        b.Label(row, "lb_floor", {-245, 0, 0}, {110, 40}, n + "층", {.fontSize = 28});
        self->lb_time[i] = b.Label(row, "lb_time", {-30, 0, 0}, {250, 40}, kNoTime, {.fontSize = 26});
        self->rewards[i] = b.Sprite(row, "rewards", {140, 0, 0}, "충운클리어", {64, 64}, 2)->gameObject();
        self->rewards[i]->SetActive(false);
        self->btn_enter[i] =
            b.Button(row, "btn_enter", {245, 0, 0}, {130, 68}, eng::ui::WidgetBuilder::kButtonSprite,
                     "Onbtn_enter" + n, "도전", {.fontSize = 24});
        // A locked floor's lock lies over its button and takes its taps.
        self->enters[i] = b.Group(row, "enters", {245, 0, 0});
        eng::ui::Sprite* lock = b.Sprite(self->enters[i], "spr_Lock", {}, "자물쇠표시", {130, 68}, 7);
        lock->gameObject()->AddComponent<eng::ui::Button>()->isEnabled = false;
        self->enters[i]->SetActive(false);
    }

    constexpr float yb = -510;
    b.Button(obj, "btn_ranking", {-220, yb, 0}, {190, 80}, eng::ui::WidgetBuilder::kButtonSprite, "OnRanking",
             "랭킹", {.fontSize = 26});
    b.Button(obj, "btn_guide", {0, yb, 0}, {190, 80}, eng::ui::WidgetBuilder::kButtonSprite, "OnGuide",
             "도움말", {.fontSize = 26});
    b.Button(obj, "btn_exit", {220, yb, 0}, {190, 80}, eng::ui::WidgetBuilder::kButtonSprite, "OnExit",
             "닫기", {.fontSize = 26});
    return self;
}

void MainClodutower::Awake() {
    g_Instance = this;
}

void MainClodutower::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void MainClodutower::EnablePOP(int32_t onOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (stack == nullptr || (onOff != 0 && onOff != 1)) return;
    // The stack puts a scroll view's panel one depth above the pop-up at every renumbering.
    stack->EnablePOP(onOff == 1, p_Pop);
}

const eng::MethodTable& MainClodutower::Methods() const {
    static const auto table = eng::MethodTable::Of<MainClodutower>(
        {
            {"OpenTowerLobby", &MainClodutower::OpenTowerLobby},
            {"Onbtn_enter1", &MainClodutower::Onbtn_enter1},
            {"Onbtn_enter2", &MainClodutower::Onbtn_enter2},
            {"Onbtn_enter3", &MainClodutower::Onbtn_enter3},
            {"Onbtn_enter4", &MainClodutower::Onbtn_enter4},
            {"Onbtn_enter5", &MainClodutower::Onbtn_enter5},
            {"Onbtn_enter6", &MainClodutower::Onbtn_enter6},
            {"Onbtn_enter7", &MainClodutower::Onbtn_enter7},
            {"Onbtn_enter8", &MainClodutower::Onbtn_enter8},
            {"Onbtn_enter9", &MainClodutower::Onbtn_enter9},
            {"Onbtn_enter10", &MainClodutower::Onbtn_enter10},
            {"OnRanking", &MainClodutower::OnRanking},
            {"OnGuide", &MainClodutower::OnGuide},
            {"OnExit", &MainClodutower::OnExit},
        },
        &Behaviour::Methods());
    return table;
}

void MainClodutower::OpenTowerLobby() {
    EnablePOP(1);
}

// ---- Floors ----

void MainClodutower::Setfloor(int32_t stage, float times) {
    if (stage < 0 || stage >= static_cast<int32_t>(kFloors)) return;
    const auto i = static_cast<size_t>(stage);
    const bool cleared = times > 0;
    enters[i]->SetActive(times < 0);
    rewards[i]->SetActive(cleared);
    fTime[i] = cleared ? times : 0;
    lb_time[i]->text = cleared ? TowerTime::Of(times).MinutesText() : kNoTime;
}

bool MainClodutower::SetFloors(const ReplyFields& f) {
    std::array<float, kFloors> times{};
    for (size_t i = 0; i < kFloors; ++i) {
        const std::optional<float> t = f.Float(i);
        if (!t) {
            eng::Log::Line("Tower information without the time of floor ", i + 1, ", dropped");
            return false;
        }
        times[i] = *t;
    }
    if (LordState::Level() < kEntryLevel) times[0] = -1;
    for (size_t i = 0; i < kFloors; ++i)
        Setfloor(static_cast<int32_t>(i), times[i]);
    obj_Reward->SetActive(f.String(kFloors) != "0");
    return true;
}

void MainClodutower::OnFloor(int32_t floor) {
    P_CLOUDTOWER_SETTING* setup = P_CLOUDTOWER_SETTING::g_Instance;
    if (!setup) return;
    setup->stage = floor;
    setup->EnablePOP(true);
}

// ---- The other buttons ----

void MainClodutower::OnRanking() {
    if (cSocketProcess* proto = cSocketProcess::GetInstance()) proto->req_TowerRanking();
    if (P_CLOUDTOWER_RANKING* ranking = P_CLOUDTOWER_RANKING::g_Instance) ranking->EnablePOP(true);
}

void MainClodutower::OnGuide() {
    if (P_CLOUDTOWER_GUIDE* guide = P_CLOUDTOWER_GUIDE::g_Instance) guide->EnablePOP(true);
}

void MainClodutower::OnExit() {
    EnablePOP(0);
}
