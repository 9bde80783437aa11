#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The hero upgrade pop-up: the cost in gold and copies of raising the hero of the details one
// level, with the stats it gains; the details fill it (HeroInfo::OnReeinforce) and its button asks
// the server, which checks the copies and the gold.
class P_Hero_Upgrade : public eng::Behaviour {
  public:
    static inline P_Hero_Upgrade* g_Instance = nullptr;

    int64_t nHeroUnique = 0;          // written by the roster row that opened the details
    eng::ui::Panel* P_pop = nullptr;  // object "P_HERO_UPGRADE"
    eng::ui::Sprite* spr_Characters = nullptr;
    eng::ui::Label* lb_characters_level = nullptr;
    eng::ui::Label* lb_level1 = nullptr;
    eng::ui::Label* lb_level2 = nullptr;
    eng::ui::Label* lb_STR_STATS = nullptr;
    eng::ui::Label* lb_LEAD_STATS = nullptr;
    eng::ui::Label* lb_INT_STATS = nullptr;
    eng::ui::Label* lb_ATR_STATS = nullptr;
    eng::ui::Label* lb_STR_UP = nullptr;
    eng::ui::Label* lb_LEAD_UP = nullptr;
    eng::ui::Label* lb_INT_UP = nullptr;
    eng::ui::Label* lb_ATRUP = nullptr;
    eng::ui::Label* lb_price = nullptr;
    eng::ui::Label* lb_hero_need = nullptr;

    // Builds the pop-up under parent, parked.
    static P_Hero_Upgrade* Create(eng::GameObject* parent);

    // true: on top of the pop-up stack; false: off it.
    void EnablePOP(bool OnOff);
    void Cancel();
    void OnReinforce();
    // Parks the pop-up: depth -200, local x -1000.
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
