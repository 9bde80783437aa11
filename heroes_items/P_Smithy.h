#pragma once

#include <cstdint>
#include <string_view>

#include "engine/object/Behaviour.h"
#include "engine/time/Routine.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui
class ReinforceItem;

// The smithy: one item in its slot is reinforced a level at a time. The server decides the stones,
// the gold, the chance and the outcome; the smithy shows them, plays the bar before each attempt
// and the outcome after it. The item details fill the slot (btn_ReinforceItem, lb_ReinforceMain,
// lb_Reinforce, nUnique) and ask for the step's preview.
class P_Smithy : public eng::Behaviour {
  public:
    static inline P_Smithy* g_Instance = nullptr;

    // The slot's picture while it holds no item.
    static constexpr const char* kEmptySlotSprite = "item대장간기본_플러스";
    // The attempt bar fills this much a frame and sends the attempt once full.
    static constexpr float kBarStep = 0.03f;
    // The hammering smith steps this often.
    static constexpr float kTitleStep = 0.1f;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_SMITHY"; shown while it sits at local x 0
    eng::ui::Label* lb_Title = nullptr;
    eng::ui::Label* lb_Tap_Reinforce = nullptr;
    eng::GameObject* obj_Reinforce = nullptr;  // the reinforce tab's content
    eng::ui::Sprite* spr_TitleAni = nullptr;
    float fTime_TitleAni = 0;
    int32_t nFrame_TitleAni = 0;
    eng::ui::Label* lb_Reinforce = nullptr;  // the level aimed at
    eng::ui::Label* lb_Title_ReinforcePercent = nullptr;
    eng::ui::Label* lb_Value_ReinforcePercent = nullptr;
    eng::ui::Label* lb_Price = nullptr;
    eng::ui::Label* lb_Btn_Reinforce = nullptr;
    eng::ui::Label* lb_ItemCount = nullptr;  // stones owned " / " stones needed
    ReinforceItem* Reinforce_Item = nullptr;
    eng::ui::Sprite* spr_ReinforcePercent = nullptr;
    bool bReinforceAni = false;  // the attempt bar is running
    eng::GameObject* obj_ReinforceLine = nullptr;
    eng::ui::Sprite* spr_ReinforceLine = nullptr;
    eng::ui::Label* lb_ReinforceMain = nullptr;    // the item's reinforcement now, "+" and a number
    eng::ui::Button* btn_ReinforceItem = nullptr;  // the slot's button, the same as Reinforce_Item's
    eng::ui::Sprite* spr_Material = nullptr;
    eng::GameObject* objstart = nullptr;  // the attempt under way
    eng::GameObject* objfaild = nullptr;
    eng::GameObject* objSucces = nullptr;
    eng::GameObject* objkang = nullptr;  // the level change of the outcome
    eng::GameObject* objimg = nullptr;   // the item's picture in the outcome
    eng::ui::Sprite* sprstItem = nullptr;
    eng::ui::Sprite* sprstBg = nullptr;
    eng::ui::Sprite* sprFaItem = nullptr;
    eng::ui::Sprite* sprsuItem = nullptr;
    eng::ui::Sprite* sprani = nullptr;  // the attempt bar
    eng::ui::Label* lb_stvalue = nullptr;
    eng::ui::Label* lb_FAvalue1 = nullptr;
    eng::ui::Label* lb_favalue2 = nullptr;
    eng::ui::Label* lb_faSTate = nullptr;
    eng::ui::Label* lb_faItem = nullptr;
    eng::ui::Label* lb_scvalue1 = nullptr;
    eng::ui::Label* lb_scvalue2 = nullptr;
    eng::ui::Label* lb_scvalue3 = nullptr;
    int64_t nUnique = 0;  // the item in the slot, sent with the preview and the attempt

    // Builds the screen under parent, parked.
    static P_Smithy* Create(eng::GameObject* parent);

    // true: an empty slot, the smithy's loop and the stones owned asked for, on top of the pop-up
    // stack. false: off the stack, every sound stopped, the slot emptied and the lord window's bag
    // listed again when it is open.
    void EnablePOP(bool OnOff);
    // Opened from the town (MainGameUIManager::kScreens).
    void OpenSmithy();
    void OnExit();
    // Starts an attempt on the item in the slot; nothing with the slot empty.
    void OnReinforceStart();
    eng::Routine StartSmity();
    void ONfalids();
    void ONSucces();
    void AfterAnimation();

    // The slot shows no item: its picture is the empty one, whoever wrote it.
    bool SlotEmpty() const;
    // The slot's picture (an item number, or the empty picture).
    std::string_view SlotPicture() const;
    // The slot and its figures as with no item. keepAim leaves lb_Reinforce as it is.
    void EmptySlot(bool keepAim = false);
    bool Shown() const;

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void StepTitle();
    void StepBar();
};
