#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "heroes_items/HeroTest.h"
#include "support/HeroRecord.h"

class P_BARRACKS;
class P_BARRACKS_MANAGEMENT;
class P_COMMAND_POST;
class armyset;

namespace armytest {

inline constexpr const char* kNoHero = "장수 또는 군주를 찾을 수 없습니다.";
inline constexpr const char* kHeroBusy = "장수 또는 군주가 다른 임무를 수행중입니다.";

// A hero leading troops: type, count, loyalty, training and morale in hundredths, army state.
testsupport::HeroRecord Army(int64_t id, uint8_t type, int16_t count, int16_t faith = 8000,
                             int16_t training = 6000, int16_t morale = 7000, uint8_t state = 0);
// A reply's result and what the message box says to it; null: nothing.
struct Refusal {
    const char* code;
    uint8_t result;
    const char* text;
};

// One message of the army list (126050); count defaults to the records written.
std::vector<uint8_t> ArmiesFrame(uint8_t result, const std::vector<testsupport::HeroRecord>& heroes,
                                 int16_t count = -1);

// The town after lord 1001's login, with its barracks, army management and command post.
class ArmyTest : public herotest::HeroTest {
  protected:
    void SetUp() override;

    void DeliverArmies(uint8_t result, const std::vector<testsupport::HeroRecord>& heroes,
                       int16_t count = -1);
    // The management open with this list in, as the '+' menu opens it; what it sent forgotten.
    void ShowArmies(const std::vector<testsupport::HeroRecord>& heroes);
    armyset* ArmyRow(size_t i) const;
    void RunSeconds(float seconds);
    static void HideBusy();
    // The town's notice: whether it is shown, its text and its icon.
    static bool NoticeShown();
    static std::string NoticeText();
    static std::string NoticeIcon();
    static void CloseNotice();
    static void CloseBox();
    // Each reply with its result lifts the overlay, shows its text with OK "OnExit" (or nothing),
    // shows no notice and sends nothing.
    void ExpectRefusals(std::span<const Refusal> cases);

    P_BARRACKS* barracks = nullptr;
    P_BARRACKS_MANAGEMENT* army = nullptr;
    P_COMMAND_POST* post = nullptr;
};

}  // namespace armytest
