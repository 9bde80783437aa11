/*
 * Lays out the raid's reward table as a parked pop-up. Create takes its rows from
 * P_HAOMOON_RESULT::RewardTable, so the counts shown are the ones RewardOf picks from, and
 * KillsText turns the row starts into ranges. The table is read once, while the pop-up is built.
 * Opening and closing use the PopupManager stack, while AfterAnimation puts the panel back at its
 * parked place directly.
 */
#include "tower_raid/P_HAOMOON_REWARD.h"

#include <string>

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/P_HAOMOON_RESULT.h"

namespace ui = eng::ui;

namespace {

// The kills a row of the reward table covers: "45-48", and "49~" for the last.
std::string KillsText(size_t row) {
    const auto& table = P_HAOMOON_RESULT::RewardTable();
    const std::string from = std::to_string(table[row].fromKills);
    // The last row has no successor, so this test must come before table[row + 1] is read. For row
    // 0 the next row starts at 5, which gives "0-4".
    if (row + 1 == table.size()) return from + "~";
    return from + "-" + std::to_string(table[row + 1].fromKills - 1);
}

}  // namespace

P_HAOMOON_REWARD* P_HAOMOON_REWARD::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_HAOMOON_REWARD", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_HAOMOON_REWARD>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Label(obj, "lb_Title", {0, 540, 0}, {400, 50}, "하오문 보상", {.fontSize = 34});
    b.Button(obj, "btn_Cancel", {300, 540, 0}, {80, 64}, ui::WidgetBuilder::kButtonSprite, "OnCancel", "X",
             {.fontSize = 26});

    // The table: the kills, then the five items' counts under their icons.
    constexpr float kTop = 440;
    constexpr float kRowHeight = 66;
    constexpr float kKillsX = -250;
    constexpr float kFirstItemX = -120;
    constexpr float kItemStep = 105;
    b.Label(obj, "lb_Kills", {kKillsX, kTop, 0}, {130, 40}, "처치 수", {.fontSize = 24});
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        b.Sprite(obj, "spr_Item" + n, {kFirstItemX + kItemStep * static_cast<float>(i), kTop, 0},
                 "하오문보상" + n, {56, 56});
    }
    const auto& table = P_HAOMOON_RESULT::RewardTable();
    for (size_t r = 0; r < table.size(); ++r) {
        // Row r sits r + 1 heights below the header: y is 374 for the first row and -286 for the
        // eleventh. The note takes the next place, -352, and moves down by itself if a row is
        // added.
        const float y = kTop - kRowHeight * static_cast<float>(r + 1);
        const std::string row = "row" + std::to_string(r);
        b.Label(obj, row + "_kills", {kKillsX, y, 0}, {130, 40}, KillsText(r), {.fontSize = 24});
        for (size_t i = 0; i < table[r].items.size(); ++i)
            b.Label(obj, row + "_item" + std::to_string(i + 1),
                    {kFirstItemX + kItemStep * static_cast<float>(i), y, 0}, {90, 40},
                    std::to_string(table[r].items[i]), {.fontSize = 24});
    }
    // The 75 and 15 are written out in the text and equal kGoldPerKill and kFoodPerKill in
    // P_HAOMOON_RESULT, so a change to either constant must be repeated here.
    b.Label(obj, "lb_Note", {0, kTop - kRowHeight * static_cast<float>(table.size() + 1), 0}, {640, 40},
            "처치 1마다 금 75, 식량 15", {.fontSize = 22});
    return self;
}

void P_HAOMOON_REWARD::Awake() {
    g_Instance = this;
}

void P_HAOMOON_REWARD::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

const eng::MethodTable& P_HAOMOON_REWARD::Methods() const {
    static const auto table = eng::MethodTable::Of<P_HAOMOON_REWARD>(
        {
            {"OnCancel", &P_HAOMOON_REWARD::OnCancel},
            {"AfterAnimation", &P_HAOMOON_REWARD::AfterAnimation},
        },
        &Behaviour::Methods());
    return table;
}

void P_HAOMOON_REWARD::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_HAOMOON_REWARD::OnCancel() {
    EnablePOP(false);
}

void P_HAOMOON_REWARD::AfterAnimation() {
    // Does nothing without a panel; otherwise it resets the depth and x alone, leaving y and z as
    // they are.
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}
