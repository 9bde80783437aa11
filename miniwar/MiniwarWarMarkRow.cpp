/*
 * Counts a row's attack timer down and turns the locked button into a usable one when it runs out.
 * SetItem supplies the seconds and has to run before the first Update, because times starts at 0
 * and a row without a timer unlocks at once. Update then drains times frame by frame, and a tap
 * arrives through the method table at OnATTACK.
 */
#include "miniwar/MiniwarWarMarkRow.h"

#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINIWAR_ATK_SETTING.h"

namespace ui = eng::ui;

void MiniwarWarMarkRow::Build(const ui::WidgetBuilder& b, eng::GameObject* obj) {
    bg = b.Sprite(obj, "bg", {}, "랭킹바", {kWidth, kHeight - 6});
    lb_level = b.Label(obj, "lb_level", {-245, 32, 0}, {110, 40}, {}, {.fontSize = 22});
    lb_nickname = b.Label(obj, "lb_nickname", {-60, 32, 0}, {240, 40}, {}, {.fontSize = 22, .wrap = false});
    lb_atk = b.Label(obj, "lb_atk", {125, 32, 0}, {150, 40}, {}, {.fontSize = 22});
    lb_attack = b.Label(obj, "lb_attack", {-90, -32, 0}, {420, 40}, {}, {.fontSize = 22});
    atkbtn = b.Button(obj, "atkbtn", {250, -32, 0}, {120, 56}, kLocked, "OnATTACK", "공격", {.fontSize = 22});
}

// A cloned row starts with pointers to the template's widgets; each is swapped for its counterpart
// in the clone, or the rows would all write to the template.
void MiniwarWarMarkRow::MapWidgets(const eng::CloneMap& map) {
    for (ui::Label** l : {&lb_level, &lb_nickname, &lb_atk, &lb_attack})
        *l = ui::MapComponent(map, *l);
    bg = ui::MapComponent(map, bg);
    atkbtn = ui::MapComponent(map, atkbtn);
}

void MiniwarWarMarkRow::SetItem(int32_t level, const std::string& names, int32_t war, float timer) {
    times = timer;
    P_MINIWAR_ATK::WriteLord(lb_level, lb_nickname, lb_atk, level, names, war);
}

void MiniwarWarMarkRow::Start() {
    if (!atkbtn) return;
    atkbtn->normalSprite = kLocked;
    atkbtn->enabled = false;
}

bool MiniwarWarMarkRow::AttackOpen() const {
    return atkbtn && atkbtn->enabled;
}

// Each unit is cut from the remainder of the larger one: 93784 seconds give 1 day, 2 hours and 3
// minutes, and the last 4 seconds are dropped.
std::string MiniwarWarMarkRow::CountdownText(int64_t s) {
    using eng::text::FormatN0;
    return "공격시간 : " + FormatN0(s / 86400) + "일 " + FormatN0(s % 86400 / 3600) + "시간 " +
           FormatN0(s % 3600 / 60) + "분";
}

void MiniwarWarMarkRow::Update() {
    // Tested before the subtraction, so the button opens on the frame after the one that used up
    // the time; unlocked_ keeps this branch from running twice.
    if (times <= 0) {
        if (unlocked_) return;
        unlocked_ = true;
        if (atkbtn) {
            atkbtn->normalSprite = kUnlocked;
            atkbtn->isEnabled = true;
            atkbtn->enabled = true;
        }
        if (lb_attack) lb_attack->text = kUnlockedText;
        return;
    }
    times -= eng::Time::deltaTime;
    // The last frame can overshoot below zero, which is shown as 0.
    const auto s = static_cast<int64_t>(times > 0 ? times : 0);
    // shownMinute_ starts at -1, so the first frame writes the label. After that, 179 down to 120
    // seconds share minute 2 and leave it alone.
    if (s / 60 == shownMinute_) return;
    shownMinute_ = s / 60;
    if (lb_attack) lb_attack->text = CountdownText(s);
}

void MiniwarWarMarkRow::OnATTACK() {
    if (P_MINIWAR_ATK_SETTING* setting = P_MINIWAR_ATK_SETTING::g_Instance) setting->EnablePOP(true);
    if (P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance) {
        board->Enavlebattle(true);
        board->Enavlebattleset(false);
    }
}

const eng::MethodTable& MiniwarWarMarkRow::Methods() const {
    static const auto table = eng::MethodTable::Of<MiniwarWarMarkRow>(
        {{"OnATTACK", &MiniwarWarMarkRow::OnATTACK}}, &Behaviour::Methods());
    return table;
}
