#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "town/GiftItem.h"

class stPostItem;

namespace eng::ui {
class Grid;
class Panel;
class ScrollView;
}  // namespace eng::ui

// The letter list of the post box: one row per letter, take-all and delete-all, and the things the
// last take brought in until the received-items pop-up has shown them.
class P_POST : public eng::Behaviour {
  public:
    static inline P_POST* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_POST", which the back key knows
    eng::ui::ScrollView* SV = nullptr;
    eng::ui::Grid* grid = nullptr;
    eng::GameObject* objlist = nullptr;               // the row template, inactive
    std::vector<eng::Ref<eng::GameObject>> postlist;  // row objects in arrival order
    std::vector<GiftItem> giftlist;                   // received, not yet shown
    GiftItem arrgiftitem;

    // Builds the post box under parent, parked.
    static P_POST* Create(eng::GameObject* parent);

    // true: on top of the pop-up stack with the rows one depth above; false: off the stack, and
    // the unread-mail marker is asked for again.
    void EnablePOP(bool OnOff);
    void OnCancel();
    void OnAll_receipt();
    void OnAll_delete();

    // Adds one letter's row at the end of the list.
    void MakeITEM(const stPostItem& stItem);
    // Destroys every row and empties postlist and giftlist.
    void Clear();
    // Empties giftlist only.
    void GetClear();
    // Destroys the row at objcou and lays the rest out again 0.1 s later.
    void delobj(int32_t objcou);
    void Repositions();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
