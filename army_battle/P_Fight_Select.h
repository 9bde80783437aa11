#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

class AnimationItem;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Panel;
}  // namespace eng::ui

// The card selection before every duel: the player drags his twelve cards from the hand into the
// play order within 30 seconds. OK, or the end of the time, deals what is left at random and hands
// the list over: against the computer the arena starts at once, against a lord the list goes to
// the server (again every second) until both lords' figures come and start the arena.
class P_Fight_Select : public eng::Behaviour {
  public:
    static inline P_Fight_Select* g_Instance = nullptr;

    static constexpr int32_t kSeconds = 30;
    static constexpr float kTick = 1;
    static constexpr int32_t kHpShare = 3;  // a lord's duel HP is a third of his own
    static constexpr const char* kArrow = "pk_arrow";

    eng::ui::Panel* p_Pop = nullptr;  // object "P_FIGHT_SELECT"
    eng::ui::Label* lb_Title = nullptr;
    eng::ui::Label* lb_SkillInfo = nullptr;  // the help of the card last pressed
    eng::ui::Label* lb_Time = nullptr;
    bool bTime = false;
    float fTime = 0;
    int32_t nTime = kSeconds;
    AnimationItem* ani_Arrow = nullptr;
    std::string strSelectSkillList;
    std::string strUserSkill;  // the list last sent to the server
    eng::ui::Button* btn_SkillOK = nullptr;

    // Builds the selection under parent, parked.
    static P_Fight_Select* Create(eng::GameObject* parent);

    void EnablePOP(bool OnOff);
    bool Shown() const;
    void OnSkillOk();
    void OnExit();
    // Against the computer: deals the rest, hands the list to the arena and starts it.
    void AutoSkillSet();
    // Against a lord: deals the rest and sends the list; the countdown runs on.
    void SkillSet();
    // Both lords' figures have come: the arena starts with them.
    void StartGame(int32_t MyAttack, int32_t MyDefense, int32_t MyHP, int32_t YouAttack, int32_t YouDefense,
                   int32_t YouHP);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ResetCountdown();
    // The cards carried and left in the hand dealt; the list built from the play order.
    void Fill();
};
