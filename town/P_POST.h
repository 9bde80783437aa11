#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "town/GiftItem.h"

// The letter list of the post box. For now the lists the post requests empty; the panel, rows and
// buttons come with the screen.
class P_POST : public eng::Behaviour {
  public:
    static inline P_POST* g_Instance = nullptr;

    std::vector<eng::Ref<eng::GameObject>> postlist;  // row objects in arrival order
    std::vector<GiftItem> giftlist;                   // received, not yet shown
    GiftItem arrgiftitem;

    // Destroys every row and empties postlist and giftlist.
    void Clear();
    // Empties giftlist only.
    void GetClear();

    void Awake() override;
    void OnDestroy() override;
};
