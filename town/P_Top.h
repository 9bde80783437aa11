#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The merchant guild of the town. For now only its panel, which the item-list request tests for
// being on screen (local x 0).
class P_Top : public eng::Behaviour {
  public:
    static inline P_Top* g_Instance = nullptr;

    eng::Ref<eng::GameObject> p_Pop;  // the panel's object

    void Awake() override;
    void OnDestroy() override;
};
