#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// One row of the army management pop-up. For now the values a list refresh resets and the
// selection mark; the figures, icons and countdown come with the screen.
class armyset : public eng::Behaviour {
  public:
    int64_t nUnique = 0;
    int32_t count = 0;     // leadership
    int32_t nowcount = 0;  // troops
    int32_t atk = 0;
    int32_t def = 0;
    int32_t hp = 0;
    int32_t move = 0;
    int32_t up = 0;      // loyalty, hundredths
    int32_t middle = 0;  // training, hundredths
    int32_t down = 0;    // morale, hundredths
    float timer = 0;
    std::string state;
    std::string armyclass;
    std::string hero;
    eng::Ref<eng::GameObject> curser;  // the selection mark; shown while active
    bool oncur = false;
    int32_t nState = 0;
    int32_t nHeroState = 0;

    bool CurserShown() const { return curser && curser->activeSelf(); }
    void HideCurser() {
        if (curser) curser->SetActive(false);
    }

    // Empties the row: numbers 0, texts empty.
    void ClearItem();
};
