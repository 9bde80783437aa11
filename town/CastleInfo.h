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
}  // namespace eng::ui

// The castle bubble of a map: the town's name at once, and once the server has answered, the
// number of lords settled there and, for a lord still choosing a first castle, the select button.
// One per scene; it waits out of sight until a town button places it.
class CastleInfo : public eng::Behaviour {
  public:
    static inline CastleInfo* g_Instance = nullptr;

    static constexpr float kAwayY = 2000;  // where the bubble waits out of sight

    eng::ui::Panel* panel = nullptr;     // the bubble's own layer, above the town buttons
    eng::GameObject* obj_Pop = nullptr;  // the content shown with the reply
    eng::ui::Label* lb_Name = nullptr;   // town name
    eng::ui::Button* btn_Select = nullptr;
    eng::ui::Label* lb_People_Value = nullptr;
    eng::ui::Label* lb_Mind_Value = nullptr;
    eng::ui::Label* lb_Hero_Value = nullptr;  // lords settled in the castle, from the server
    int32_t nCastleType = 0;

    // Builds the bubble under parent, out of sight; depth is its layer's.
    static CastleInfo* Create(eng::GameObject* parent, int depth = 0);

    // The select button: the castle becomes the lord's first.
    void OnSelect();
    // Back out of sight.
    void OnExit();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
