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

// The item picker. For now its panel, its mode and one row object per item it is given; the rows'
// pictures and taps and the scroll view come with the screen.
class P_Hero_ITEM : public eng::Behaviour {
  public:
    static inline P_Hero_ITEM* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;               // object "P_HERO_ITEM"; open at local x 0
    int32_t nType = 0;                             // the mode its opener set: 0 the whole bag
    std::vector<eng::Ref<eng::GameObject>> lItem;  // row objects

    // Builds the picker under parent, parked.
    static P_Hero_ITEM* Create(eng::GameObject* parent);

    // true: on top of the pop-up stack; false: off it, its rows destroyed. Material is not read.
    void EnablePOP(bool OnOff, bool Material);
    // One more row, for the item of the record, named by its place in three digits.
    void Setitem(const stItem& Item);
    // Destroys every row and empties lItem; the scroll view, once it exists, returns to its start.
    void ClearItem();

    void Awake() override;
    void OnDestroy() override;
};
