#pragma once

#include <vector>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
}  // namespace eng::ui

// The board war's guide: a few pages turned with two arrows, over the window; moved, never stacked.
class P_MINIWAR_GUIDE : public eng::Behaviour {
  public:
    static inline P_MINIWAR_GUIDE* g_Instance = nullptr;

    static constexpr int kDepth = 300;
    static constexpr float kY = 26;

    eng::ui::Panel* p_Pop = nullptr;       // shown at (0, 26), hidden at (1500, 26)
    std::vector<eng::GameObject*> lGuide;  // the pages in order
    int nPage = 1;                         // the page shown, from 1
    eng::ui::Label* lb_next = nullptr;     // nPage " / " the number of pages

    // Builds the guide under parent, hidden, with its pages.
    static P_MINIWAR_GUIDE* Create(eng::GameObject* parent);

    // true: page 1 shown, at depth 300; false: hidden.
    void EnablePOP(bool OnOff);
    void ClearGuide();
    // Nothing on the first page.
    void OnLeft();
    // Nothing on the last page.
    void OnRight();
    void OnExit() { EnablePOP(false); }

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowPage();
};
