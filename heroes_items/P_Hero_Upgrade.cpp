/*
 * Shows what raising a hero one level costs and gains, and sends the request when the player
 * confirms. Create lays out the labels and leaves the value labels blank, since the hero's figures
 * are written into the public label fields from outside. A table of member pointers ties each
 * stat's caption to its two labels, so one loop builds all four rows. The only datum the request
 * carries is nHeroUnique, which therefore has to match the hero on display before the button is
 * pressed.
 */
#include "heroes_items/P_Hero_Upgrade.h"

#include <array>

#include "core/PopupManager.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_Hero.h"

namespace ui = eng::ui;

namespace {

constexpr ui::TextStyle kText{.fontSize = 24, .wrap = false};
// Green marks the values after the upgrade: the new level and the stat gains.
constexpr ui::TextStyle kGain{.fontSize = 24, .color = {0.55f, 0.92f, 0.4f, 1}, .wrap = false};

// One stat line: its caption, then the object name and the destination field for the current value
// and for the gain. The member pointers let the loop in Create store each label in its own field.
struct StatRow {
    const char* caption;
    const char* name;
    ui::Label* P_Hero_Upgrade::*stats;
    const char* upName;
    ui::Label* P_Hero_Upgrade::*up;
};
constexpr std::array<StatRow, 4> kStats{{
    {"무력", "lb_STR_STATS", &P_Hero_Upgrade::lb_STR_STATS, "lb_STR_UP", &P_Hero_Upgrade::lb_STR_UP},
    {"통솔", "lb_LEAD_STATS", &P_Hero_Upgrade::lb_LEAD_STATS, "lb_LEAD_UP", &P_Hero_Upgrade::lb_LEAD_UP},
    {"지력", "lb_INT_STATS", &P_Hero_Upgrade::lb_INT_STATS, "lb_INT_UP", &P_Hero_Upgrade::lb_INT_UP},
    {"매력", "lb_ATR_STATS", &P_Hero_Upgrade::lb_ATR_STATS, "lb_ATRUP", &P_Hero_Upgrade::lb_ATRUP},
}};
// The rows run downwards from here: y = 140, 90, 40 and -10 for the four stats. A fifth would land
// at -60, close above lb_hero_need at -110.
constexpr float kFirstStatY = 140;
constexpr float kStatStep = 50;

}  // namespace

P_Hero_Upgrade* P_Hero_Upgrade::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_HERO_UPGRADE", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Hero_Upgrade>();
    self->P_pop = panel;
    const ui::WidgetBuilder b(self);
    b.Label(obj, "lb_Title", {0, 520, 0}, {400, 50}, "장수 강화", {.fontSize = 32});
    // The default portrait stands here until a hero's picture is set. The atlas is assigned once,
    // so whoever fills the pop-up has only the sprite name to change.
    self->spr_Characters = b.Sprite(obj, "spr_Characters", {-200, 350, 0}, "장수초상기본", {180, 180});
    self->spr_Characters->atlas = P_Hero::kHeroAtlas;
    self->lb_characters_level = b.Label(obj, "lb_characters_level", {-200, 230, 0}, {160, 34}, {}, kText);
    self->lb_level1 = b.Label(obj, "lb_level1", {70, 350, 0}, {130, 34}, {}, kText);
    b.Label(obj, "lb_Arrow", {170, 350, 0}, {50, 34}, "→", kText);
    self->lb_level2 = b.Label(obj, "lb_level2", {270, 350, 0}, {130, 34}, {}, kGain);
    for (size_t i = 0; i < kStats.size(); ++i) {
        const StatRow& r = kStats[i];
        const float y = kFirstStatY - kStatStep * static_cast<float>(i);
        b.Label(obj, std::string("lb_") + r.name + "Title", {-220, y, 0}, {100, 34}, r.caption, kText);
        // Writes the new label into the field the table row points to; for the first row this is
        // the same as assigning self->lb_STR_STATS.
        self->*(r.stats) = b.Label(obj, r.name, {-40, y, 0}, {140, 34}, {}, kText);
        b.Label(obj, std::string(r.upName) + "Plus", {110, y, 0}, {40, 34}, "+", kGain);
        self->*(r.up) = b.Label(obj, r.upName, {190, y, 0}, {120, 34}, {}, kGain);
    }
    self->lb_hero_need = b.Label(obj, "lb_hero_need", {0, -110, 0}, {500, 40}, {}, kText);
    b.Label(obj, "lb_PriceTitle", {-150, -180, 0}, {120, 36}, "비용", kText);
    self->lb_price = b.Label(obj, "lb_price", {70, -180, 0}, {260, 36}, {}, kText);
    b.Button(obj, "BTN_Reinforce", {-130, -320, 0}, {220, 80}, "btn_01", "OnReinforce", "강화",
             {.fontSize = 28});
    b.Button(obj, "BTN_Cancel", {130, -320, 0}, {220, 80}, "btn_01", "Cancel", "취소", {.fontSize = 28});
    return self;
}

// "Cancel" and "OnReinforce" are the names the two buttons were built with, so renaming one means
// changing both places. The table is static and is built on the first call.
const eng::MethodTable& P_Hero_Upgrade::Methods() const {
    static const auto table = eng::MethodTable::Of<P_Hero_Upgrade>(
        {
            {"Cancel", &P_Hero_Upgrade::Cancel},
            {"OnReinforce", &P_Hero_Upgrade::OnReinforce},
            {"AfterAnimation", &P_Hero_Upgrade::AfterAnimation},
        },
        &Behaviour::Methods());
    return table;
}

void P_Hero_Upgrade::Awake() {
    g_Instance = this;
}

// The check keeps a later instance registered: if a second pop-up has taken over g_Instance,
// destroying the first must not clear it.
void P_Hero_Upgrade::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

// Shows or hides only. No label and no hero number is reset, so the last hero's figures stay until
// they are overwritten.
void P_Hero_Upgrade::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, P_pop);
}

void P_Hero_Upgrade::Cancel() {
    EnablePOP(false);
}

// Sends the request and leaves the pop-up open; neither cost nor copies are compared here. Without
// a process instance the press does nothing.
void P_Hero_Upgrade::OnReinforce() {
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_HeroReinforce(nHeroUnique);
}

void P_Hero_Upgrade::AfterAnimation() {
    if (!P_pop) return;
    P_pop->depth = PopupManager::kParkedDepth;
    P_pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}
