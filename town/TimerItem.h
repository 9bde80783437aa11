#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Vec.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// A collect-timer icon of the town. For now the lord's resurrection timer's end, which the drug
// store's healing reply calls; the icon's countdown and collecting come with the collect timers.
class TimerItem : public eng::Behaviour {
  public:
    static constexpr const char* kHealEnd = "부활완료";

    eng::ui::Sprite* spr_Icon = nullptr;
    eng::ui::Label* lb_GetItemValue = nullptr;  // rises and fades when played

    // A timer icon named name at pos under parent, its label empty.
    static TimerItem* Create(eng::GameObject* parent, const char* name, eng::Vec3 pos);

    // The resurrection is over: announced on the icon, the lord's fighter standing out of a fight
    // with his HP full, the drug store's bed empty again.
    void SetKingHealEnd();
};
