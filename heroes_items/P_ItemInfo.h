#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The item details pop-up. For now its instance, its panel and the hero whose item it shows; the
// details, options and actions come with the screen.
class P_ItemInfo : public eng::Behaviour {
  public:
    static inline P_ItemInfo* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_ITEMINFO"
    int64_t nHeroUnique = 0;          // the hero whose item is shown; -1 for the lord

    // Builds the pop-up under parent, parked.
    static P_ItemInfo* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
