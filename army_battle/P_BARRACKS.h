#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The barracks. For now its instance and panel, which the town opens, and what the hero roster's
// pick writes: the hero, the title with his troops, and the troop list locked to his troop type; the
// recruitment form, the troop card and the sound come with the screen.
class P_BARRACKS : public eng::Behaviour {
  public:
    static inline P_BARRACKS* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_BARRACKS"
    eng::ui::Button* btn_Hero = nullptr;
    eng::ui::Sprite* spr_Plus = nullptr;
    int64_t nHeroUnique = 0;  // -1 the lord
    eng::ui::Label* lb_Title_Ment = nullptr;
    int32_t nMaxArmy = 0;  // the hero's leadership
    int32_t nNowArmy = 0;  // his troops
    // The troop list: its caption shows the chosen troop name; switched off it is locked to it.
    eng::ui::Button* pl_unittype = nullptr;

    // Troop types 1 to 7: the name the barracks' list shows, and the command post's preview of n
    // soldiers (attack, HP and defence per soldier).
    struct TroopRow {
        const char* name;
        int32_t attack, hp, defense;
    };
    // The row of a troop type; null outside 1 to 7.
    static const TroopRow* TroopOf(int32_t nArmyType);

    // Builds the screen under parent, parked.
    static P_BARRACKS* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);
    // Opened from the town (MainGameUIManager::kScreens).
    void OpenBarracks();
    // The hero roster's pick while this screen is shown (HeroItem::kPickers), handed the row.
    void OnHeroPicked(eng::Component& row);
    // Shows the card of the troop type the list shows; the card comes with the screen.
    void OnChang();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
