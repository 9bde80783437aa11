#pragma once

#include <array>
#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The raid's result: the stage reached, five reward item counts, gold, food and EXP counted up, and
// the bonus item that the server drew, shown after a spin. Its button reports the kills and EXP and
// closes the raid. The figures are the client's own; the server decides what is granted.
class P_HAOMOON_RESULT : public eng::Behaviour {
  public:
    static inline P_HAOMOON_RESULT* g_Instance = nullptr;

    static constexpr float kStepSeconds = 0.5f;  // between the three display steps
    static constexpr float kSpinSeconds = 3;
    static constexpr float kSpinDegrees = 30;  // a frame
    static constexpr int32_t kFirstIcon = 86;  // the bonus icon before the spin
    static constexpr int32_t kGoldPerKill = 75;
    static constexpr int32_t kFoodPerKill = 15;

    // A row of the reward table: from this many kills, the five items' counts; the last row shows the
    // whole raid's EXP instead of the raid's own.
    struct RewardRow {
        int32_t fromKills;
        std::array<int32_t, 5> items;
        bool fullExp;
    };
    static const std::array<RewardRow, 11>& RewardTable();
    // The row of a number of kills (below the first row: the first).
    static const RewardRow& RewardOf(int32_t kills);

    eng::ui::Label* lb_step = nullptr;
    eng::ui::Label* lb_itme1 = nullptr;
    eng::ui::Label* lb_itme2 = nullptr;
    eng::ui::Label* lb_itme3 = nullptr;
    eng::ui::Label* lb_itme4 = nullptr;
    eng::ui::Label* lb_itme5 = nullptr;
    eng::ui::Label* lb_good = nullptr;             // gold
    eng::ui::Label* lb_amount_of_money = nullptr;  // food
    eng::ui::Label* lb_exp = nullptr;
    eng::ui::Panel* p_Pop = nullptr;  // object "P_HAOMOON_RESULT"
    eng::GameObject* obj_Ani1 = nullptr;
    eng::GameObject* obj_Ani2 = nullptr;
    eng::GameObject* obj_Ani3 = nullptr;
    eng::ui::Button* btn_Reward = nullptr;
    int32_t nResultMoney = 0;
    int32_t nResultFood = 0;
    int32_t nResultExp = 0;
    bool bNumberAni = false;
    bool bAddRewardAni = false;
    eng::ui::Sprite* spr_AddItem = nullptr;  // its name is the bonus item's number
    eng::ui::Label* lb_AddItemValue = nullptr;
    float fAddAni = 0;
    int32_t nAddItem = kFirstIcon;
    int32_t nAddItemValue = 2;

    // The count-ups' figures so far, which the labels show.
    int32_t nShownMoney = 0;
    int32_t nShownFood = 0;
    int32_t nShownExp = 0;

    // Builds the pop-up under parent, parked.
    static P_HAOMOON_RESULT* Create(eng::GameObject* parent);

    bool IsShown() const;
    // true: the sequence starts from its beginning (again when it is open already); false: closed.
    void EnablePOP(bool OnOff);
    void SetRes(int32_t stage, int32_t item1, int32_t item2, int32_t item3, int32_t item4, int32_t item5,
                int32_t gold, int32_t rice, int32_t exp);
    void PlayAni1();
    void PlayAni2();
    void PlayAni3();
    void OnReward();

    // One step of a count-up towards its target: by 2 for a target from -99 to 99, else by a
    // hundredth of it, never past it.
    static int32_t CountUp(int32_t shown, int32_t target);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void RunCountUp();
    void RunSpin();
};
