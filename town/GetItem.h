#pragma once

#include "engine/object/Behaviour.h"

// The flying reward icon: its move tween names DetroyItem as the finish handler, so every icon
// that reaches the money bar asks once for fresh money figures.
class GetItem : public eng::Cloneable<GetItem, eng::Behaviour> {
  public:
    // Destroys the icon's object, then asks for the money figures.
    void DetroyItem();

    const eng::MethodTable& Methods() const override;
};
