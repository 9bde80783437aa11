#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/SparePool.h"

class GiftBoxItem;
class GiftBox_Line;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Panel;
class ScrollView;
class Sprite;
}  // namespace eng::ui

// The reward chests after a won duel against the computer: nine boxes and three keys, each key
// opening one box of the player's choice; then one more key for an advert or two for gems. Light
// lines fall behind the boxes. Closing the chests closes the arena too.
class P_GiftBox : public eng::Behaviour {
  public:
    static inline P_GiftBox* g_Instance = nullptr;

    static constexpr size_t kBoxes = 9;
    static constexpr size_t kKeys = 3;
    static constexpr size_t kMaxLines = 50;         // a line is made each frame while no more fall
    static constexpr int32_t kScatteredLines = 30;  // lines past this many fall from the top
    static constexpr float kStep = 0.2f;            // the opening steps
    static constexpr float kWiggleEvery = 1;
    static constexpr int32_t kLastStep = 7;
    static constexpr int32_t kAdvertKeyStep = 6;   // the steps that bring the third key back
    static constexpr int32_t kBoughtKeysStep = 5;  // the second and third

    eng::ui::Panel* p_Pop = nullptr;  // object "P_GIFTBOX"
    eng::ui::Panel* p_Pop_BG = nullptr;
    eng::ui::ScrollView* scrollview = nullptr;  // holds the light lines
    eng::ui::Label* lb_Title = nullptr;
    eng::ui::Label* lb_Bottom_Title = nullptr;
    eng::ui::Label* lb_Btn_FreeAD = nullptr;
    std::array<GiftBoxItem*, kBoxes> lBox{};  // three rows of three
    std::array<eng::ui::Sprite*, kKeys> lKey{};
    eng::GameObject* obj_Item = nullptr;        // the line template
    std::vector<eng::Ref<GiftBox_Line>> lItem;  // the live light lines
    int32_t nID = 0;
    float fTime = 0;
    int32_t nFrame = 0;
    eng::ui::Sprite* spr_Bottom_BG = nullptr;
    eng::ui::Button* btn_Exit = nullptr;
    eng::ui::Button* btn_FreeAD = nullptr;
    eng::ui::Sprite* spr_FreeAD = nullptr;
    eng::ui::Button* btn_GameMoney = nullptr;
    eng::ui::Sprite* spr_GameMoney = nullptr;
    bool bStart = false;
    int32_t nStartItem = 0;

    // Builds the pop-up with its background and line panels beside it under parent, parked.
    static P_GiftBox* Create(eng::GameObject* parent);

    void EnablePOP(bool OnOff);
    bool Shown() const;
    void Clear();
    void OnExit();
    void OnFreeAD();
    // The rewarded advert's extra key; the rewarded video calls it by name while the chests are on
    // screen.
    void RewardFreeAD();
    void OnGameMoney();
    // Keys still to be used.
    int32_t KeyCount() const;
    // One key used: the first shown one goes; with the last, the way out shows.
    void UseKey();
    // Gems bought two more keys: they come back over the next two steps.
    void KeysBought();
    void SetBoxesTappable(bool on);
    // Every box not yet opened takes taps again.
    void ReopenClosedBoxes();

    // A line that reached the bottom waits, hidden, to fall again as a new one.
    void PutAwayLight(GiftBox_Line* line);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetListItem();
    GiftBox_Line* NewLine();
    void RunStep(int32_t step);
    void WiggleEachRow();
    // The cover over the advert and gem buttons, shown while keys are in play, and the way out.
    void KeysInPlay(bool on);

    eng::SparePool spareLines_;
};
