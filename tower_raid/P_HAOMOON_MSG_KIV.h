#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// What 키브, the reward currency of the 타브렐 app, are, with the way to that app's store page (the
// setting kiv_store_page; none while it is empty).
class P_HAOMOON_MSG_KIV : public eng::Behaviour {
  public:
    static inline P_HAOMOON_MSG_KIV* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_HAOMOON_MSG_KIV"

    // Builds the pop-up under parent, parked.
    static P_HAOMOON_MSG_KIV* Create(eng::GameObject* parent);

    // Through the pop-up stack.
    void EnablePOP(bool OnOff);
    void OnCancel();
    void OnTavrel();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
