#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "heroes_items/HeroTest.h"
#include "support/HeroRecord.h"

class MainClodutower;
class P_CLOUDTOWER_GUIDE;
class P_CLOUDTOWER_MAINGAME;
class P_CLOUDTOWER_RANKING;
class P_CLOUDTOWER_REWARD;
class P_CLOUDTOWER_SETTING;
class cloddoor;

namespace towertest {

// A hero with troops of a troop type (1 to 7 as the roster has them), fit to fight.
testsupport::HeroRecord Soldier(int64_t id, int32_t type, uint8_t armyType, int16_t count, uint8_t grade = 1,
                                int16_t training = 0, int16_t morale = 0);
// The lord's row with his own troops.
testsupport::HeroRecord ArmedLord(uint8_t armyType, int16_t count, int16_t training = 0);

// The town after lord 1001's login with the tower's screens, the lord at level 80 (attack 1500,
// defence 300, 6000 HP) and a roster to pick from.
class TowerTest : public herotest::HeroTest {
  protected:
    void SetUp() override;

    // The roster's rows: the lord's, then these heroes.
    void Roster(const std::vector<testsupport::HeroRecord>& heroes,
                const testsupport::HeroRecord& lord = ArmedLord(7, 10));
    // The setup opened for a floor, the roster's rows in place first.
    void OpenSetup(int32_t floor = 1);
    // A hero picked into slot 2 to 5 as the roster's tap gives it.
    void PickInto(int32_t slot, int64_t id);
    // Reply 135100 with a result.
    void Admit(uint8_t result = 0);
    // The floors of reply 135000: ten times and a marker, as text.
    void Floors(const std::string& text, uint8_t result = 0);
    // The requests of one code sent since the last call of SentSinceLastCall, their bodies.
    std::vector<std::string> Bodies(const testsupport::SentList& sent, const std::string& code) const;
    bool BattleShown() const;

    MainClodutower* lobby = nullptr;
    P_CLOUDTOWER_SETTING* setup = nullptr;
    P_CLOUDTOWER_MAINGAME* director = nullptr;
    cloddoor* door = nullptr;
    P_CLOUDTOWER_REWARD* reward = nullptr;
    P_CLOUDTOWER_RANKING* ranking = nullptr;
    P_CLOUDTOWER_GUIDE* guide = nullptr;
};

}  // namespace towertest
