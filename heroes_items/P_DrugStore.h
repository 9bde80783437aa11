#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The drug store. For now its instance and panel, which the town opens, its three tabs and the
// healing tab: the bed, the time left of a resurrection and its start button; potion making comes
// with the store.
class P_DrugStore : public eng::Behaviour {
  public:
    static inline P_DrugStore* g_Instance = nullptr;

    static constexpr const char* kOccupiedBed = "부활그림";
    static constexpr const char* kEmptyBed = "부활그림_빈침대";

    eng::ui::Panel* p_Pop = nullptr;  // object "P_DRUGSTORE"
    // The contents of the potion, refining and healing tabs; exactly one is shown.
    eng::GameObject* obj_SmallPotion = nullptr;
    eng::GameObject* obj_Hurbmaking = nullptr;
    eng::GameObject* obj_Resurrection = nullptr;
    // The tab sprites: the active tab's is disabled, the other two enabled.
    eng::ui::Sprite* spr_SmallPotion = nullptr;
    eng::ui::Sprite* spr_Hurbmaking = nullptr;
    eng::ui::Sprite* spr_Resurrection = nullptr;
    bool bResurrection = false;     // the lord lies in the healing bed
    int32_t nResurrectionTime = 0;  // seconds left of the resurrection, counted down here
    float fResurrectionTime = 0;
    eng::ui::Label* lb_Heal_Time = nullptr;
    eng::ui::Sprite* spr_Heal_BG_ING = nullptr;  // the bed
    eng::GameObject* obj_Heal_ING = nullptr;     // shown while the lord is healed

    // Builds the screen under parent, parked.
    static P_DrugStore* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);
    // The healing tab; nothing is sent.
    void OnResurrectionPotionMaking();
    // The healing tab's start button.
    void OnResurrectionStart();

    // Seconds as hours, minutes and seconds, each of at least two digits: "01:02:05".
    static std::string HealTime(int32_t seconds);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowTab(eng::GameObject* tab);
};
