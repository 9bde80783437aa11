#pragma once

#include <cstdint>

#include "engine/object/Component.h"

namespace eng::ui {

// Base of every component of the widget layer. Each one is listed in the registry by kind from
// construction to destruction, so that input, tweens and drawing reach live components without
// walking the scene tree every frame.
class Element : public Component {
  public:
    enum class Kind : uint8_t {
        Widget,
        Panel,
        Button,
        InputField,
        ScrollView,
        ProgressBar,
        Tweener,
        Grid,
        Root,
        Count
    };

    ~Element() override;

    // Off: not drawn, not hit, not playing (for a tween), as if the component were absent.
    bool enabled = true;

    Kind kind() const { return kind_; }
    // Creation order across the whole layer; a copy made by Instantiate counts as created then.
    uint64_t order() const { return order_; }
    // Live, enabled and on an object active in the hierarchy.
    bool IsActive() const;

  protected:
    explicit Element(Kind kind);
    Element(const Element& other);
    // Its kind and place in the registry stay; only what it shows is taken.
    Element& operator=(const Element& other) {
        Component::operator=(other);
        enabled = other.enabled;
        return *this;
    }

  private:
    Kind kind_;
    uint64_t order_;
};

}  // namespace eng::ui
