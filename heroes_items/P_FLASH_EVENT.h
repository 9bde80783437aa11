#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
}  // namespace eng::ui

// The city events: the server names two at a time, each an hour of the day in one town with a kind
// of offer. During an event's hour its icon shows on the town screen while the lord's home is the
// event's town, and once per event the guide tells the lord where it is. The same panel keeps the
// town's buff icons (the first three shown, the rest waiting) and counts down the two elixir buffs.
// The countdowns and the event check run every frame, shown or not.
class P_FLASH_EVENT : public eng::Behaviour {
  public:
    static inline P_FLASH_EVENT* g_Instance = nullptr;

    static constexpr const char* kElixir1 = "강화비약1";
    static constexpr const char* kElixir2 = "강화비약3";
    static constexpr int32_t kKinds = 5;
    static constexpr int32_t kShownBuffs = 3;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_FLASH_EVENT"
    // The hours ("09\n시") and the towns (one character per line) of events 1 and 2.
    eng::ui::Label* lb_time1 = nullptr;
    eng::ui::Label* lb_time2 = nullptr;
    eng::ui::Label* lb_city1 = nullptr;
    eng::ui::Label* lb_city2 = nullptr;
    int32_t nEvent1 = 0;  // kind 1 to 5, 0 none
    int32_t nEvent2 = 0;
    // What the labels show: the hour as the server sent it (-1 before any event) and the town's name.
    int32_t nEventHour1 = -1;
    int32_t nEventHour2 = -1;
    std::string strEventCity1;
    std::string strEventCity2;
    // The icon last set for each event.
    std::string strEvent1;
    std::string strEvent2;
    // The guide has been opened for the event; never cleared while the town lasts.
    bool bCheckEvent1 = false;
    bool bCheckEvent2 = false;
    std::vector<std::string> lEvent;  // the active buff icons, in the order they were set
    // Seconds left of the two elixir buffs, and their part seconds.
    int32_t nReinforcePotion_Time1 = 0;
    int32_t nReinforcePotion_Time2 = 0;
    float fReinforcePotion_Time1 = 0;
    float fReinforcePotion_Time2 = 0;

    // Builds the screen under parent, parked.
    static P_FLASH_EVENT* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);
    // Opened from the town (MainGameUIManager::kScreens).
    void OpenCityEvents();
    void OnOK();

    // Event 1 or 2 as the server names it: its hour, the castle number of its town and its kind.
    void SetFlashEvent(int32_t nSlot, int32_t nHour, int32_t nCastleType, int32_t nKind);

    // Adds a buff icon unless it is there; removes one. Both redraw the town's three buff sprites.
    void SetEvent(const std::string& Event);
    void DeleteEvent(const std::string& Event);
    // The hourly check against the device clock and the lord's home town.
    void CheckEvent();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowBuffs();
    void CountDownElixirs();
    void OpenGuides(int32_t hour);
    const std::string& HomeTown();

    int32_t homeCastle_ = -1;
    std::string homeTown_;
};
