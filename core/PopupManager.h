#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <string>

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The pop-ups open in the current UI scene, oldest first: their depths, their moves on and off the
// screen, and the back key.
class PopupManager : public eng::Behaviour {
  public:
    static inline PopupManager* g_Instance = nullptr;

    static constexpr int kFirstDepth = 200;
    static constexpr int kDepthStep = 4;
    static constexpr float kShownX = 0;
    static constexpr float kClosedX = 1500;
    static constexpr float kParkedX = -1000;  // where pop-ups wait before their first opening
    static constexpr int kParkedDepth = -200;
    // The pinned pop-up's: above every other pop-up and the busy overlay, below the scene fade.
    static constexpr int kPinnedDepth = 500000;

    // A pop-up's panel object, parked as every pop-up starts (x -1000, depth -200).
    static eng::ui::Panel* CreateParkedPanel(const std::string& name, eng::GameObject* parent);
    // The same with the pop-up's background ("BG") in it, covering the whole screen beneath.
    static eng::ui::Panel* CreateParkedPopup(const std::string& name, eng::GameObject* parent);

    std::vector<eng::Ref<eng::ui::Panel>> lPanel;  // the last one is the top pop-up

    // true: brings p_Pop on top, renumbers every open pop-up and shows it at x 0;
    // false: takes it off the stack and parks it at x 1500.
    void EnablePOP(bool OnOff, eng::ui::Panel* p_Pop);
    // Shows p_Pop above every pop-up, also those opened after it, for as long as the scene lasts:
    // closing it here and the back key are refused, so only its own buttons lead on.
    void PinTop(eng::ui::Panel* p_Pop);
    bool IsPinned(const eng::ui::Panel* p_Pop) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    eng::Ref<eng::ui::Panel> pinned_;

    void Renumber();
    void OnBackKey();
    void CloseTop(eng::ui::Panel* top);
};
