#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "town/GiftItem.h"

namespace eng::ui {
class Panel;
}

// The letter list of the post box. For now the lists the post requests empty; the panel, rows and
// buttons come with the screen.
class P_POST : public eng::Behaviour {
  public:
    static inline P_POST* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;                  // object "P_POST", which the back key knows
    std::vector<eng::Ref<eng::GameObject>> postlist;  // row objects in arrival order
    std::vector<GiftItem> giftlist;                   // received, not yet shown
    GiftItem arrgiftitem;

    // Builds the post box under parent, parked.
    static P_POST* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    // Destroys every row and empties postlist and giftlist.
    void Clear();
    // Empties giftlist only.
    void GetClear();

    void Awake() override;
    void OnDestroy() override;
};
