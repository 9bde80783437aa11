#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace eng::ui {
class Button;
class Label;
class Panel;
}  // namespace eng::ui

// The market's sale registration with the lord's own listings. For now its panel, the item the
// item details hand to it and the own-listing rows that a page-1 request discards; the hero, the
// price, the fee and the rows' contents come with the screen.
class P_ITEM_SALE : public eng::Behaviour {
  public:
    static inline P_ITEM_SALE* g_Instance = nullptr;

    // What the item button shows while no item is chosen.
    static constexpr const char* kNoItemSprite = "item대장간기본_플러스";

    eng::ui::Panel* p_Pop = nullptr;  // object "P_ITEM_SALE"; open while it sits at local x 0
    // The item to sell: its picture, its count or reinforcement, its id (0: none).
    eng::ui::Button* btn_Item = nullptr;
    eng::ui::Label* lb_Value = nullptr;
    int64_t nItemUnique = 0;
    std::vector<eng::Ref<eng::GameObject>> EXlilst;  // row objects in arrival order

    // Builds the registration under parent, parked.
    static P_ITEM_SALE* Create(eng::GameObject* parent);

    // Destroys every row, empties EXlilst and, 0.2 s later, returns the scroll view to its start.
    void ClearItem();
    void ResetScrollview();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
