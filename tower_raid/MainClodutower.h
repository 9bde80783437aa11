#pragma once

#include <array>
#include <cstdint>

#include "engine/object/Behaviour.h"

class ReplyFields;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Panel;
class ScrollView;
}  // namespace eng::ui

// The tower lobby, opened by the town's tower button: the ten floors, each locked, open or cleared
// with its best time, and one reward marker for the whole tower. A floor's button opens the army
// setup for that floor; the lobby also opens the ranking and the guide. The floors change only when
// the tower information (reply 135000) arrives: after the tower button and after every result.
class MainClodutower : public eng::Behaviour {
  public:
    static inline MainClodutower* g_Instance = nullptr;

    static constexpr size_t kFloors = 10;
    static constexpr const char* kNoTime = "00:00:00";  // a locked or uncleared floor

    eng::ui::Panel* p_Pop = nullptr;  // object "MAINCLODUTOWER"
    eng::ui::ScrollView* sv = nullptr;
    // Per floor, index i for floor i + 1.
    std::array<eng::ui::Label*, kFloors> lb_time{};
    std::array<float, kFloors> fTime{};               // best time in seconds; 0 locked or not cleared
    std::array<eng::GameObject*, kFloors> rewards{};  // shown once cleared
    std::array<eng::GameObject*, kFloors> enters{};   // shown while locked; covers the floor's button
    std::array<eng::ui::Button*, kFloors> btn_enter{};
    eng::GameObject* obj_Reward = nullptr;

    // Builds the lobby under parent, parked.
    static MainClodutower* Create(eng::GameObject* parent);

    // 1: brought on top of the pop-up stack (its floor list one depth above); 0: taken off it.
    // Any other number does nothing.
    void EnablePOP(int32_t onOff);
    // Opened from the town (MainGameUIManager::kScreens).
    void OpenTowerLobby();

    // Floor stage + 1 (stage 0 to 9) to the state of its time: below 0 locked, 0 open, above 0
    // cleared in that time. Another index does nothing.
    void Setfloor(int32_t stage, float times);
    // The tower information's text: ten floor times and the reward flag. Floor 1 stays locked below
    // lord level 70 whatever the server says. False, changing nothing, when a floor's time is
    // missing or no number.
    bool SetFloors(const ReplyFields& f);

    // The floor buttons: the army setup opens for floor N.
    void Onbtn_enter1() { OnFloor(1); }
    void Onbtn_enter2() { OnFloor(2); }
    void Onbtn_enter3() { OnFloor(3); }
    void Onbtn_enter4() { OnFloor(4); }
    void Onbtn_enter5() { OnFloor(5); }
    void Onbtn_enter6() { OnFloor(6); }
    void Onbtn_enter7() { OnFloor(7); }
    void Onbtn_enter8() { OnFloor(8); }
    void Onbtn_enter9() { OnFloor(9); }
    void Onbtn_enter10() { OnFloor(10); }
    // Asks for the ranking and opens it.
    void OnRanking();
    void OnGuide();
    void OnExit();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnFloor(int32_t floor);
};
