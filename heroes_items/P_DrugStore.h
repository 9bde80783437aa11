#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The drug store. For now its instance and panel, which the town opens; potion making and the resurrection
// bed come with the store.
class P_DrugStore : public eng::Behaviour {
  public:
    static inline P_DrugStore* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_DRUGSTORE"

    // Builds the screen under parent, parked.
    static P_DrugStore* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
