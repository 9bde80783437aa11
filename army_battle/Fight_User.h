#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "army_battle/DuelRules.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Vec.h"

class AnimationItem;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
class WidgetBuilder;
}  // namespace eng::ui

// One fighter of the duel arena: its portrait, name and power, its twelve cards, its HP gauge and
// its figure, which takes one step of its action every fAniDelay seconds while the arena is shown.
// Blows land on the attacker's steps; the red fighter (the player's) ends each round and calls the
// arena's next one.
class Fight_User : public eng::Behaviour {
  public:
    static constexpr float kStepSeconds = 0.3f;
    static constexpr float kDeveloperStepSeconds = 0.01f;
    static constexpr int32_t kStartHp = 100;
    static constexpr int32_t kStartPower = 20;
    static constexpr float kRunStep = 15;
    static constexpr float kRunInX = 130;  // where the run-in ends
    static constexpr float kBlockShift = 5;
    static constexpr float kHitShift = 10;
    static constexpr int32_t kSkillCount = static_cast<int32_t>(duel::kRounds);

    // What lb_State shows: special-strike damage, damage, a dodge, a block.
    enum State : int32_t { STATE_SPECIAL = 0, STATE_DAMAGE = 1, STATE_DODGE = 2, STATE_BLOCK = 3 };

    bool bMy = false;  // the player's side, red
    eng::ui::Sprite* spr_Profile = nullptr;
    eng::ui::Label* lb_HeroName = nullptr;
    eng::ui::Label* lb_Power_Value = nullptr;
    eng::ui::Label* lb_Power_Title = nullptr;
    std::array<eng::ui::Sprite*, duel::kRounds> lSkill{};  // the card slots in play order
    std::string str_SkillType;                             // the card list as last set
    duel::CardList lCard{};                                // the same, read: kNoCard where none
    eng::ui::Sprite* spr_HPGage = nullptr;
    float fHpFill = 1;  // what the gauge shows, 0 to 1; the duel's result compares these
    eng::GameObject* obj_Hero = nullptr;
    eng::ui::Sprite* spr_Hero = nullptr;
    float fAniTime = 0;
    int32_t nAniFrame = 1;
    int32_t nHero_AniType = duel::IDLE;
    AnimationItem* ani_Spark = nullptr;
    AnimationItem* ani_Spark2 = nullptr;
    AnimationItem* ani_Spark3 = nullptr;
    AnimationItem* ani_Defense = nullptr;
    eng::ui::Sprite* spr_NowRound = nullptr;
    int32_t nMaxHp = kStartHp;
    float nHp = kStartHp;
    int32_t nPower = kStartPower;
    int32_t nDefense = 0;  // kept from the selection; no round reads it
    eng::ui::Label* lb_State = nullptr;
    eng::ui::Sprite* spr_NowSkill = nullptr;
    eng::ui::Sprite* spr_NowSkill_Over = nullptr;
    float fAniDelay = kStepSeconds;

    // The fighter under parent at pos, facing the other side.
    static Fight_User* Create(const eng::ui::WidgetBuilder& b, eng::GameObject* parent, bool bMy,
                              eng::Vec3 pos);

    // The player's side shows its cards; the opponent's lie face down until their rounds.
    void SetSkillList(const std::string& SkillList);
    // Starts an action from its first step.
    void SetAniType(int32_t AniType);
    void SetLabelState(int32_t StateType, const std::string& strState);
    void SetHpFill(float fill);

    void Start() override;
    void Update() override;

  private:
    void Step();
    void StepAttack();
    void StepGuard();
    void StepSpecial();
    void StepLoop();
    // A blow of this fighter's action on the other one.
    void Blow(Fight_User& target);
    // Both figures move by dx.
    void Shift(float dx);
    // The red fighter's round is over.
    void EndRound();
    Fight_User* Other() const;
    void ShowFigure(int32_t action, int32_t step);

    eng::Vec3 statePlace_{};
    // Every figure sprite of this side, by action and step, made once so that steps copy names.
    std::array<std::array<std::string, 5>, 11> figures_{};
};
