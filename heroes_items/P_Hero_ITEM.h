#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The item picker. For now the rows the item-list request discards; the panel, rows and scroll
// view come with the screen.
class P_Hero_ITEM : public eng::Behaviour {
  public:
    static inline P_Hero_ITEM* g_Instance = nullptr;

    std::vector<eng::Ref<eng::GameObject>> lItem;  // row objects

    // Destroys every row and empties lItem; the scroll view, once it exists, returns to its start.
    void ClearItem();

    void Awake() override;
    void OnDestroy() override;
};
