#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

class AnimationItem;
class Fight_User;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The duel arena: twelve rounds of cards between the player's red fighter and the blue one (the
// computer's general or another lord). The card selection hands over the red list and the figures
// and starts the countdown; "VS" starts the duel; the red fighter calls each round, and the end
// shows the result and reports it to the server.
class P_Fight : public eng::Behaviour {
  public:
    static inline P_Fight* g_Instance = nullptr;

    static constexpr float kCountdownStep = 1;
    static constexpr float kStartDelay = 1.5f;  // from "VS" to StartGame
    static constexpr float kMarkDelay = 0.5f;
    static constexpr float kResultDelay = 1;
    static constexpr float kPlayedAlpha = 0.3f;
    static constexpr int32_t kStartCount = 3;
    static constexpr int32_t kComputerPortraits = 40;
    static constexpr const char* kResultWin = "pk_win";
    static constexpr const char* kResultLose = "pk_lose";
    static constexpr const char* kResultTie = "pk_tie";
    static constexpr const char* kFirstBackground = "일기토배경";

    // The duel's end as the banner shows it.
    enum class Outcome { None, Win, Lose, Tie };

    eng::ui::Panel* p_Pop = nullptr;  // object "P_FIGHT"
    eng::ui::Label* lb_Title = nullptr;
    AnimationItem* ani_Bg = nullptr;
    Fight_User* User_Red = nullptr;
    Fight_User* User_Blue = nullptr;
    eng::ui::Label* lb_Time = nullptr;
    bool bTime = false;
    float fTime = 0;
    int32_t nTime = 0;
    AnimationItem* ani_Fight = nullptr;
    bool bGame = false;  // a duel is running
    int32_t nRound = 0;  // the next round to play, 0 to 12
    eng::ui::Sprite* spr_Result = nullptr;
    Outcome nResult = Outcome::None;
    bool bExit = false;  // the player closed the arena himself

    // Builds the arena under parent, parked.
    static P_Fight* Create(eng::GameObject* parent);

    // On: both fighters back at their places, full and idle, the cards fresh, the duel music and
    // one of the three backgrounds, and a new computer deck on the blue side. Off: hidden, silent.
    void EnablePOP(bool OnOff);
    bool Shown() const;
    void AIRandomSetSkillList();
    void SetRedUser(const std::string& strName, const std::string& profile, int32_t nSTR);
    void SetBlueUser(const std::string& strName, const std::string& profile, int32_t nSTR);
    // The same with the power as a text shown as it stands.
    static void SetUser(Fight_User* user, const std::string& strName, const std::string& profile,
                        const std::string& strPower);
    // The countdown "3" to "VS" with the duel running, as the card selection starts it.
    void StartCountdown();
    void StartGame();
    void CheckSkillList();
    void ResultAni();
    void ResultSKillRedWin();
    void ResultSKillBlueWin();
    void ResultSKillRedBlueWin();
    void OnExit();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void EndGame();
    void ShowMarks(const char* red, const char* blue);
};
