#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The hero roster. For now the rows the hero-list request discards; the panel and its rows come
// with the screen.
class P_Hero : public eng::Behaviour {
  public:
    static inline P_Hero* g_Instance = nullptr;

    std::vector<eng::Ref<eng::GameObject>> lItem;  // row objects

    // Destroys every row of lItem and empties it.
    void ClearItem();

    void Awake() override;
    void OnDestroy() override;
};
