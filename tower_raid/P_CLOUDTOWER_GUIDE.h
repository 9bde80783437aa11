#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
}  // namespace eng::ui

// The tower's guide: fourteen pages turned with the left and right buttons, from page 1 at every
// opening.
class P_CLOUDTOWER_GUIDE : public eng::Behaviour {
  public:
    static inline P_CLOUDTOWER_GUIDE* g_Instance = nullptr;

    static constexpr int32_t kPages = 14;  // what the counter always says

    eng::ui::Panel* p_Pop = nullptr;       // object "P_CLOUDTOWER_GUIDE"
    eng::ui::Label* lb_next = nullptr;     // "n / 14"
    std::vector<eng::GameObject*> lGuide;  // the pages, first first

    // Builds the guide under parent, parked.
    static P_CLOUDTOWER_GUIDE* Create(eng::GameObject* parent);

    // true: page 1 alone, "1 / 14", on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);
    void OnRight();
    void OnLeft();
    void OnExit();
    void ClearGuide();

    int32_t Page() const { return nPage; }

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    // Page `index` of lGuide alone, the counter at nPage.
    void Show(int32_t index);

    int32_t nPage = 1;
};
