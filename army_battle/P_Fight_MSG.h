#pragma once

#include <cstdint>
#include <deque>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Panel;
class PopupList;
class Sprite;
}  // namespace eng::ui

// The duel challenge between two lords. The challenger picks friendly or plunder and applies; the
// challenged lord sees the challenge with its type and accepts or refuses. Either side's 60-second
// timer gives up the challenge when no answer has come.
class P_Fight_MSG : public eng::Behaviour {
  public:
    static inline P_Fight_MSG* g_Instance = nullptr;

    static constexpr int32_t kFriendly = 0;
    static constexpr int32_t kPlunder = 1;
    static constexpr int32_t kNoType = -1;
    static constexpr const char* kFriendlyName = "친선전";
    static constexpr const char* kPlunderName = "약탈전";
    static constexpr const char* kFriendlyInfo = "게임에서 패배도 아무런 패널티가 없습니다";
    static constexpr const char* kPlunderInfo = "게임에서 패배 하면 일정량의 금과 군량을 잃습니다.";
    static constexpr int32_t kAnswerSeconds = 60;
    static constexpr int32_t kAccept = 1;
    static constexpr int32_t kRefuse = 0;

    eng::ui::Panel* p_Pop = nullptr;    // object "P_FIGHT_MSG"
    eng::ui::Label* lb_User = nullptr;  // the header
    int32_t nUserUnique = 0;            // the other lord, also of the running duel
    eng::ui::PopupList* pl_Type = nullptr;
    eng::ui::Label* lb_Info = nullptr;
    int32_t nGameType = kNoType;  // what the info text says: kFriendly or kPlunder
    eng::ui::Sprite* spr_Item = nullptr;
    eng::ui::Label* lb_Item = nullptr;
    eng::ui::Button* btn_OK = nullptr;
    eng::ui::Label* lb_Btn_OK = nullptr;
    eng::ui::Sprite* spr_Arrow = nullptr;
    eng::GameObject* obj_Timer = nullptr;
    eng::ui::Label* lb_Timer = nullptr;
    float fTimer = 0;
    int32_t nTimer = 0;
    bool bTimer = false;  // the timer is shown: a challenge waits for its answer

    // Builds the pop-up under parent, parked.
    static P_Fight_MSG* Create(eng::GameObject* parent);

    // On for the challenger (bQuestion) or the challenged lord, with game type nType (1 plunder,
    // 0 friendly); off hides it.
    void EnablePOP(bool OnOff, bool bQuestion, int32_t nType);
    bool Shown() const;
    // A challenge is waiting for its answer on screen.
    bool Waiting() const { return Shown() && bTimer; }

    void ChangePopupList();
    void OnQuestion();
    void OnOK();
    void OnExit();
    void SetTimer();

    // Refuses a challenge that came while this lord cannot take it, leaving the dialog as it is.
    void RefuseAtOnce(int32_t nChallenger, int32_t nType);
    // Whether the oldest answer still unanswered by the server was such a refusal; the server
    // answers them in the order they went.
    bool TakeAnswer();

    // A challenge from the connected lords' list (MainGameUIManager::kScreens), handed the lord's row.
    void ChallengeLord(eng::Component& row);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetType(int32_t nType);
    void ShowTimer(bool on);
    void SendAnswer(int32_t nAnswer);
    void SendAnswer(int32_t nOpponent, int32_t nType, int32_t nAnswer, bool automatic);

    std::deque<bool> answers_;  // outstanding answers, oldest first: automatic or not
};
