#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
}

// The castle bubble of a map. For now the town name and castle number it shows, which the castle
// choice reads; the bubble's figures and buttons come with the world map.
class CastleInfo : public eng::Behaviour {
  public:
    static inline CastleInfo* g_Instance = nullptr;

    static constexpr float kAwayY = 2000;  // where the bubble waits out of sight

    eng::ui::Label* lb_Name = nullptr;  // town name
    int32_t nCastleType = 0;

    // Builds the bubble under parent, out of sight.
    static CastleInfo* Create(eng::GameObject* parent);

    void Awake() override;
    void OnDestroy() override;
};
