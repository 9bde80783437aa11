#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class stItem;
namespace eng::ui {
class Panel;
}

// The item picker. For now its panel, its list kind and one row object per item it is given; the
// rows' pictures and taps and the scroll view come with the screen.
class P_Hero_ITEM : public eng::Behaviour {
  public:
    static inline P_Hero_ITEM* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;               // object "P_HERO_ITEM"
    std::vector<eng::Ref<eng::GameObject>> lItem;  // row objects
    // The list it shows: 0 the whole bag, 1 reinforceable items, 100 hero equipment, 200 speed-up
    // items.
    int32_t nType = 0;

    // Builds the pop-up under parent, parked.
    static P_Hero_ITEM* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it, its rows destroyed.
    void EnablePOP(bool OnOff, bool Material);
    // One more row, for the item of the record, named by its place in three digits.
    void Setitem(const stItem& Item);
    // Destroys every row and empties lItem; the scroll view, once it exists, returns to its start.
    void ClearItem();

    void Awake() override;
    void OnDestroy() override;
};
