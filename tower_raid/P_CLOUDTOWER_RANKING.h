#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The tower ranking pop-up. For now the rows the ranking request discards; the panel and its rows
// come with the screen.
class P_CLOUDTOWER_RANKING : public eng::Behaviour {
  public:
    static inline P_CLOUDTOWER_RANKING* g_Instance = nullptr;

    std::vector<eng::Ref<eng::GameObject>> Rankinglist;  // row objects, first place first

    // Destroys every row object and empties Rankinglist.
    void ClearItem();

    void Awake() override;
    void OnDestroy() override;
};
