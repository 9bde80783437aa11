#pragma once

#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/time/Routine.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
class Sprite;
class TweenPosition;
}  // namespace eng::ui
class AnimationItem;

// A town decoration: a carriage driving along the road and back with a short pause between runs,
// and a door that opens a little text pop-up.
class CastleAni : public eng::Behaviour {
  public:
    static inline CastleAni* g_Instance = nullptr;

    eng::ui::Panel* ins = nullptr;               // the text pop-up
    eng::ui::Sprite* Car = nullptr;              // the carriage
    AnimationItem* carAni = nullptr;             // the carriage's wheels, on Car's object
    eng::ui::TweenPosition* carTween = nullptr;  // the road, on Car's object; its end calls Fin
    eng::ui::Label* lbtex = nullptr;
    eng::GameObject* tex = nullptr;     // the pop-up's object; the town view stays put while it is at x 0
    std::vector<std::string> texindex;  // the door's texts; one of the first five is shown
    bool bolCar = false;                // the next run is forward

    static constexpr int kDoorTexts = 5;

    // Builds the carriage, its road and the door's pop-up under parent; the first run starts at once.
    static CastleAni* Create(eng::GameObject* parent);

    // The end of a run: the next one after a pause of 0.3 to 1 second.
    void Fin();
    // One of the first five texts, drawn at random, in the pop-up brought on top.
    void OnDoor();
    // Closes the pop-up.
    void Onout();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Routine CarRun(float fPause);
};
