/*
 * Builds the army information box from a table of lines and moves its panel between a parked place
 * and the screen. Create parks the panel, fills the label and gauge members through the table's
 * member pointers and hangs a scale tween on the box. EnablePOP places the panel itself, without
 * PopupManager's stack, and plays the tween forward or back. Closing is in two steps: the backward
 * clip runs first, and its end callback calls AfterAnimation to park the panel.
 */
#include "army_battle/P_ArmyInfo.h"

#include <array>

#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;

namespace {

constexpr float kClipTime = 0.2f;
constexpr eng::Vec3 kClipStart{0.8f, 0.8f, 1};

constexpr ui::TextStyle kCaption{.fontSize = 24, .alignment = ui::Label::Alignment::Left, .wrap = false};
constexpr ui::TextStyle kValue{.fontSize = 24, .alignment = ui::Label::Alignment::Right, .wrap = false};

// A caption line with its value (null: a caption alone) and its gauge.
struct Line {
    const char* name;
    // Pointers to members let one loop in Create fill a different field of the pop-up for each
    // line.
    ui::Label* P_ArmyInfo::*caption;
    LTEXTUIIDX text;
    ui::Label* P_ArmyInfo::*value;
    ui::Sprite* P_ArmyInfo::*gauge;
};
// The order here is the order on screen from top to bottom. Weapon has neither value nor gauge and
// heads the four weapon lines after it.
constexpr std::array<Line, 9> kLines{{
    {"Army", &P_ArmyInfo::lb_Title_Army, LTEXTUIIDX::MAIN_ARMYINFO_ARMY, &P_ArmyInfo::lb_Army_Value, nullptr},
    {"Traning", &P_ArmyInfo::lb_Title_Traning, LTEXTUIIDX::MAIN_ARMYINFO_TRANING,
     &P_ArmyInfo::lb_Traning_Value, &P_ArmyInfo::spr_Traning},
    {"Fraud", &P_ArmyInfo::lb_Title_Fraud, LTEXTUIIDX::MAIN_ARMYINFO_FRAUD, &P_ArmyInfo::lb_Fraud_Value,
     &P_ArmyInfo::spr_Fraud},
    {"Loyalty", &P_ArmyInfo::lb_Title_Loyalty, LTEXTUIIDX::MAIN_ARMYINFO_LOYALTY,
     &P_ArmyInfo::lb_Loyalty_Value, &P_ArmyInfo::spr_Loyalty},
    {"Weapon", &P_ArmyInfo::lb_Title_Weapon, LTEXTUIIDX::MAIN_ARMYINFO_WEAPON, nullptr, nullptr},
    {"Weapon_Sword", &P_ArmyInfo::lb_Title_Weapon_Sword, LTEXTUIIDX::MAIN_ARMYINFO_WEAPON_SWORD,
     &P_ArmyInfo::lb_Weapon_Sword_Value, nullptr},
    {"Weapon_Spear", &P_ArmyInfo::lb_Title_Weapon_Spear, LTEXTUIIDX::MAIN_ARMYINFO_WEAPON_SPEAR,
     &P_ArmyInfo::lb_Weapon_Spear_Value, nullptr},
    {"Weapon_Bow", &P_ArmyInfo::lb_Title_Weapon_Bow, LTEXTUIIDX::MAIN_ARMYINFO_WEAPON_BOW,
     &P_ArmyInfo::lb_Weapon_Bow_Value, nullptr},
    {"Weapon_Horse", &P_ArmyInfo::lb_Title_Weapon_Horse, LTEXTUIIDX::MAIN_ARMYINFO_WEAPON_HORSE,
     &P_ArmyInfo::lb_Weapon_Horse_Value, nullptr},
}};

}  // namespace

P_ArmyInfo* P_ArmyInfo::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_ARMYINFO", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_ArmyInfo>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    // The clips scale the box; the background beneath stays over the whole screen.
    eng::GameObject* box = b.Group(obj, "Box");
    b.Sprite(box, "Frame", {}, "box01", {560, 700});
    self->lb_Title = b.Label(box, "lb_Title", {0, 300, 0}, {400, 44},
                             LTEXTUI::get(LTEXTUIIDX::MAIN_ARMYINFO_TITLE), {.fontSize = 30});
    b.Button(box, "BTN_Exit", {240, 300, 0}, {60, 60}, "btn_01", "OnExit", "X", {.fontSize = 24});
    for (size_t i = 0; i < kLines.size(); ++i) {
        const Line& l = kLines[i];
        // Lines stand 55 apart: the first at 220, the ninth at 220 - 55 * 8 = -220, inside the 700
        // high frame.
        const float y = 220.0f - 55.0f * static_cast<float>(i);
        eng::GameObject* line = b.Group(box, l.name, {0, y, 0});
        self->*(l.caption) =
            b.Label(line, "lb_Title", {-240, 0, 0}, {200, 34}, LTEXTUI::get(l.text), kCaption);
        if (l.gauge) {
            b.Sprite(line, "spr_Back", {40, 0, 0}, "gauge_bg", {150, 20});
            self->*(l.gauge) = b.Gauge(line, "spr_Gauge", {40, 0, 0}, "gauge_fill", {150, 20});
            (self->*(l.gauge))->fillAmount = 0;
        }
        if (l.value) self->*(l.value) = b.Label(line, "lb_Value", {240, 0, 0}, {110, 34}, {}, kValue);
    }
    self->aniPop = box->AddComponent<ui::TweenScale>();
    self->aniPop->duration = kClipTime;
    self->aniPop->from = kClipStart;
    self->aniPop->to = {1, 1, 1};
    // Stays off until EnablePOP plays it, so that building the pop-up runs no clip.
    self->aniPop->enabled = false;
    const eng::Ref<P_ArmyInfo> owner(self);
    // Runs at the end of both clips, so the direction is tested: parking after the forward clip
    // would hide the box as soon as it had opened. The Ref is asked again at each call because the
    // component may be gone by then.
    self->aniPop->onFinishedCallback.push_back([owner] {
        P_ArmyInfo* info = owner.get();
        if (info && info->aniPop && !info->aniPop->isForward()) info->AfterAnimation();
    });
    self->AfterAnimation();
    return self;
}

const eng::MethodTable& P_ArmyInfo::Methods() const {
    static const auto table = eng::MethodTable::Of<P_ArmyInfo>(
        {{"OnExit", &P_ArmyInfo::OnExit}, {"AfterAnimation", &P_ArmyInfo::AfterAnimation}},
        &Behaviour::Methods());
    return table;
}

void P_ArmyInfo::Awake() {
    g_Instance = this;
}

void P_ArmyInfo::OnDestroy() {
    // Cleared only while it still points here, so destroying an older pop-up leaves a newer one
    // registered.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_ArmyInfo::EnablePOP(bool OnOff) {
    if (OnOff && p_Pop) {
        // Only opening moves the panel at once. When closing it must stay in place until the clip
        // has ended, or the clip would not be seen.
        p_Pop->depth = kShownDepth;
        p_Pop->gameObject()->localPosition.x = PopupManager::kShownX;
    }
    if (aniPop) aniPop->Play(OnOff);
}

void P_ArmyInfo::OnExit() {
    EnablePOP(false);
}

void P_ArmyInfo::AfterAnimation() {
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}
