#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

// The market's listing details. For now the listing the message box's cancel and purchase
// questions send; the pop-up itself comes with the market.
class P_EXCHANGE_ITEMINFO : public eng::Behaviour {
  public:
    static inline P_EXCHANGE_ITEMINFO* g_Instance = nullptr;

    int64_t nUnique = 0;  // the listing shown

    void Awake() override;
    void OnDestroy() override;
};
