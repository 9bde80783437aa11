#pragma once

#include "engine/object/Behaviour.h"

namespace eng::ui {
class Label;
}

// One row of the chat list: a copy of the list's row template with its one label.
class cItemChat : public eng::Cloneable<cItemChat, eng::Behaviour> {
  public:
    eng::ui::Label* lb_Chat = nullptr;

    // Destroys the row's own object at once.
    void ItemDestroy();

    const eng::MethodTable& Methods() const override;
    void OnCloned(const eng::CloneMap& map) override;
};
