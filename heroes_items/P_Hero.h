#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class AnimationItem;

namespace eng::ui {
class Panel;
}

// The hero roster. For now the rows the hero-list request discards; the panel and its rows come
// with the screen.
class P_Hero : public eng::Behaviour {
  public:
    static inline P_Hero* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;               // object "P_HERO"
    std::vector<eng::Ref<eng::GameObject>> lItem;  // row objects
    bool bBtnHero = false;                         // opened from the town's hero button, not as a picker
    AnimationItem* Ani_New =
        nullptr;  // "new" mark of a finished hero task; shares the town's mark with the mail's

    // Builds the roster under parent, parked.
    static P_Hero* Create(eng::GameObject* parent);

    // true: keeps BtnHero and brings the roster on top of the pop-up stack; false: takes it off.
    void EnablePOP(bool OnOff, bool BtnHero);

    // Destroys every row of lItem and empties it.
    void ClearItem();

    void Awake() override;
    void OnDestroy() override;
};
