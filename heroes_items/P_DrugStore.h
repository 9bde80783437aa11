#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
class Sprite;
}  // namespace eng::ui

// The drug store. For now its instance and panel, which the town opens, its three tabs and the
// healing flag that the field hunt reads; potion making and the resurrection bed come with the store.
class P_DrugStore : public eng::Behaviour {
  public:
    static inline P_DrugStore* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_DRUGSTORE"
    // The contents of the potion, refining and healing tabs; exactly one is shown.
    eng::GameObject* obj_SmallPotion = nullptr;
    eng::GameObject* obj_Hurbmaking = nullptr;
    eng::GameObject* obj_Resurrection = nullptr;
    // The tab sprites: the active tab's is disabled, the other two enabled.
    eng::ui::Sprite* spr_SmallPotion = nullptr;
    eng::ui::Sprite* spr_Hurbmaking = nullptr;
    eng::ui::Sprite* spr_Resurrection = nullptr;
    bool bResurrection = false;  // the lord lies in the healing bed

    // Builds the screen under parent, parked.
    static P_DrugStore* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);
    // The healing tab; nothing is sent.
    void OnResurrectionPotionMaking();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowTab(eng::GameObject* tab);
};
