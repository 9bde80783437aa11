#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class G_EquitSlot;
namespace eng::ui {
class Label;
class Panel;
}  // namespace eng::ui

// The lord window. For now the bag cells and equipment slots that the item requests empty; the
// figures, pictures and buttons come with the screen.
class P_Inventory : public eng::Behaviour {
  public:
    static inline P_Inventory* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;                // object "P_INVENTORY"
    eng::ui::Label* lb_ID = nullptr;                // the lord's name; the rename reply writes it
    std::vector<eng::Ref<eng::GameObject>> lItem;   // bag cell objects (Inventory_Item), in grid order
    int32_t ItemCount = 0;                          // cells filled since the bag was last emptied
    std::vector<eng::Ref<G_EquitSlot>> lEquitItem;  // the seven equipment slots

    // Builds the lord window under parent, parked.
    static P_Inventory* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    // Empties every bag cell and starts filling from the first again.
    void ClearItem();
    // Empties the seven equipment slots.
    void ClearEquieItem();
    // Destroys every bag cell; the slot-count reply builds them anew.
    void SlotClear();

    // The lord's set-item aura as the field fighter's moves call for it: plain, evasion and sword skill.
    void Aura();
    void missAura();
    void skillAura();

    void Awake() override;
    void OnDestroy() override;
};
