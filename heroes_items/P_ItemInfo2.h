#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The second item details: a read-only pop-up that the drug store fills for its products. It has
// no actions; for the items with a fixed description it shows that description.
class P_ItemInfo2 : public eng::Behaviour {
  public:
    static inline P_ItemInfo2* g_Instance = nullptr;

    int64_t nUnique = 0;
    int32_t nItemType = 0;
    eng::ui::Panel* p_Pop = nullptr;  // object "P_ITEMINFO2"
    eng::ui::Label* lb_Name = nullptr;
    eng::ui::Label* lb_Info = nullptr;
    eng::ui::Label* lb_Gold = nullptr;
    eng::ui::Label* lb_EquieSlot = nullptr;
    eng::ui::Label* lb_Grade = nullptr;
    eng::ui::Sprite* spr_Item = nullptr;  // its sprite name is the item number, as the opener wrote it
    eng::ui::Sprite* spr_Light = nullptr;
    bool bEquit = false;
    int64_t nHeroUnique = 0;
    eng::ui::Label* lb_LevelLock = nullptr;

    // Builds the pop-up under parent, parked.
    static P_ItemInfo2* Create(eng::GameObject* parent);

    // true: on top of the pop-up stack, with the fixed description of items 208 to 216 in place of
    // the opener's text; false: off it.
    void EnablePOP(bool OnOff);
    void SetInfo(bool Equit);
    void OnExit();
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
