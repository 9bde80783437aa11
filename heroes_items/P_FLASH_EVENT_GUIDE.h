#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
}  // namespace eng::ui

// The city event's guide: where the event is, and the way there through the merchant guild's
// relocation.
class P_FLASH_EVENT_GUIDE : public eng::Behaviour {
  public:
    static inline P_FLASH_EVENT_GUIDE* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_FLASH_EVENT_GUIDE"
    eng::ui::Label* lb_CityNickname = nullptr;

    // Builds the pop-up under parent, parked.
    static P_FLASH_EVENT_GUIDE* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);
    // The move button: the merchant guild on its relocation tab, the guide closed.
    void OnCityMove();
    // The close button.
    void OnNotcityMove();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
