#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class GiftBox_Line;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
class ScrollView;
}  // namespace eng::ui

// The reward chests after a won duel. For now its instance and the three panels that the pop-up
// stack numbers; the boxes, keys and falling lights come with the duel.
class P_GiftBox : public eng::Behaviour {
  public:
    static inline P_GiftBox* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_GIFTBOX"
    eng::ui::Panel* p_Pop_BG = nullptr;
    eng::ui::ScrollView* scrollview = nullptr;  // holds the light lines
    std::vector<eng::Ref<GiftBox_Line>> lItem;  // the live light lines

    // Builds the pop-up with its background and line panels beside it under parent, parked.
    static P_GiftBox* Create(eng::GameObject* parent);

    // The rewarded advert's extra key; the rewarded video calls it by name while the chests are on
    // screen. The key itself comes with the chests.
    void RewardFreeAD();

    const eng::MethodTable& Methods() const override;

    void Awake() override;
    void OnDestroy() override;
};
