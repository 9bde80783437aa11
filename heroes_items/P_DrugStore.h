#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class InputField;
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The drug store: potions made from herbs, plain herbs refined into better ones, and the bed where
// the fallen lord is healed. Making and refining are timed tasks of the lord that the server runs;
// the store shows the recipes, the owned materials, the largest order and the client's estimate of
// its gold and time, both lowered by the lord's intellect. The healing state outlives the pop-up:
// the hunt replies and the town's healing timer write it, and it counts down whether the store is
// open or not.
class P_DrugStore : public eng::Behaviour {
  public:
    static inline P_DrugStore* g_Instance = nullptr;

    static constexpr const char* kOccupiedBed = "부활그림";
    static constexpr const char* kEmptyBed = "부활그림_빈침대";
    static constexpr const char* kTitleFrame = "약제조";  // followed by the frame, 1 to 4
    static constexpr float kTitleFrameSeconds = 0.4f;
    static constexpr int32_t kTitleFrames = 4;
    static constexpr int32_t kOrderDigits = 9;
    static constexpr int32_t kKinds = 3;  // potions, and refining grades

    eng::ui::Panel* p_Pop = nullptr;  // object "P_DRUGSTORE"
    eng::ui::Label* lb_Title = nullptr;
    // The contents of the potion, refining and healing tabs; exactly one is shown.
    eng::GameObject* obj_SmallPotion = nullptr;
    eng::GameObject* obj_Hurbmaking = nullptr;
    eng::GameObject* obj_Resurrection = nullptr;
    // The tab sprites: the active tab's is disabled, the other two enabled.
    eng::ui::Sprite* spr_SmallPotion = nullptr;
    eng::ui::Sprite* spr_Hurbmaking = nullptr;
    eng::ui::Sprite* spr_Resurrection = nullptr;
    eng::ui::Sprite* spr_TitleAni = nullptr;
    float fTime_TitleAni = 0;
    int32_t nFrame_TitleAni = 0;

    // Potion tab.
    int32_t nPotionType = 1;                // 1 to 3: the potion shown
    eng::ui::Button* spr_Potion = nullptr;  // its normal sprite is the potion's item number
    eng::ui::Sprite* spr_Material1 = nullptr;
    eng::ui::Sprite* spr_Material2 = nullptr;
    eng::ui::Sprite* spr_Material3 = nullptr;
    eng::ui::Sprite* spr_Material4 = nullptr;
    eng::ui::Label* lb_Material1 = nullptr;  // owned "/" needed
    eng::ui::Label* lb_Material2 = nullptr;
    eng::ui::Label* lb_Material3 = nullptr;
    eng::ui::Label* lb_Material4 = nullptr;
    // Owned counts of materials 1 to 4, as the material reply last said.
    int32_t nMyMaterial1 = 0;
    int32_t nMyMaterial2 = 0;
    int32_t nMyMaterial3 = 0;
    int32_t nMyMaterial4 = 0;
    // What one potion of the shown kind needs.
    int32_t nMaterial1 = 0;
    int32_t nMaterial2 = 0;
    int32_t nMaterial3 = 0;
    int32_t nMaterial4 = 0;
    eng::ui::InputField* ip_PotionValue = nullptr;
    eng::ui::Label* lb_Making_Small_Value = nullptr;  // the largest order
    eng::ui::Label* lb_Potion_Price = nullptr;
    eng::ui::Label* lb_Potion_Time = nullptr;

    // Refining tab.
    int32_t nHurbType = 1;                // 1 to 3: the grade shown
    eng::ui::Button* spr_Hurb = nullptr;  // its normal sprite is the output's item number
    // The plain herbs each grade is refined from: all three are material 1.
    int32_t nMyHurbvalue1 = 0;
    int32_t nMyHurbvalue2 = 0;
    int32_t nMyHurbvalue3 = 0;
    int32_t nHurbvalue1 = 0;                 // plain herbs per refined unit of the shown grade
    eng::ui::Label* lb_Hurbvalue = nullptr;  // owned "/" per unit
    eng::ui::InputField* ip_HurbValue = nullptr;
    eng::ui::Label* lb_Making_hurb_Value = nullptr;  // the largest order
    eng::ui::Label* lb_hurbprice = nullptr;
    eng::ui::Label* lb_hurbtime = nullptr;

    // Healing state, shared with the hunt replies and the town's healing timer.
    bool bResurrection = false;     // the lord lies in the healing bed
    int32_t nResurrectionTime = 0;  // seconds left of the resurrection, counted down here
    float fResurrectionTime = 0;
    eng::ui::Label* lb_Heal_Time = nullptr;
    eng::ui::Sprite* spr_Heal_BG_ING = nullptr;  // the bed
    eng::GameObject* obj_Heal_ING = nullptr;     // shown while the lord is healed

    // Builds the screen under parent, parked.
    static P_DrugStore* Create(eng::GameObject* parent);

    // true: the potion tab with fresh material counts, the store's sound looping, on top of the
    // pop-up stack; false: off the stack, every sound stopped.
    void EnablePOP(bool OnOff);
    // The heal timer ended the fallen lord's rest (LordState::kViews): the bed is empty.
    void OnKingHealEnd();
    // Opened from the town (MainGameUIManager::kScreens).
    void OpenDrugStore();
    void OnExit();
    // The tab buttons. The making tabs ask for the material counts; the healing tab sends nothing.
    void OnSmallPotionMaking();
    void OnHurbMaking();
    void OnResurrectionPotionMaking();
    // The arrows, held to 1 to 3.
    void OnPotionLeft();
    void OnPotionRight();
    void OnHurbMakingLeft();
    void OnHurbMakingRight();
    // Redraw of the making tabs: the count back to "0", the needs, owned counts and largest order.
    void SetPotion();
    void SetHurbMaking();
    // The order counts' change events: the count held to the largest order, then the estimates.
    void ChangePotionValue();
    void ChangeHurbValue();
    // The start button of both making tabs.
    void OnSmallPotionStart();
    // The healing tab's start button.
    void OnResurrectionStart();
    // The info button: the shown potion or refined herb in the second item details.
    void OnPotionInfo();
    void AfterAnimation();

    // The largest orders the owned materials allow; 0 for a kind outside 1 to 3.
    int32_t LargestPotionOrder() const;
    int32_t LargestHurbOrder() const;
    // The discount, in percent, that the lord's intellect gives on gold and time.
    static int32_t Discount(int32_t nINT);
    // Seconds as hours, minutes and seconds, each of at least two digits: "01:02:05".
    static std::string TimeText(int64_t seconds);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowTab(eng::GameObject* tab);
    bool Shown() const;
    void CountDownResurrection();
    void AnimateTitle();
    void StartOrder(const eng::ui::InputField* input, int32_t nType);
};
