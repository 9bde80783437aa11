/*
 * Gives the tower screen tests their hero rows, their lord and the steps they share. SetUp
 * collects the screens' global instances and sets the lord's figures. A test then fills the
 * roster, opens the setup for a floor and picks heroes into slots, in that order, because a pick
 * looks up a row that must already be shown. Replies are delivered under their message codes, and
 * sent requests are filtered by the same kind of code.
 */
#include "tower_raid/TowerTest.h"

#include <gtest/gtest.h>

#include "core/SOUND01.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "tower_raid/MainClodutower.h"
#include "tower_raid/P_CLOUDTOWER_GUIDE.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_RANKING.h"
#include "tower_raid/P_CLOUDTOWER_REWARD.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "tower_raid/cloddoor.h"
#include "town/LordState.h"

namespace towertest {

testsupport::HeroRecord Soldier(int64_t id, int32_t type, uint8_t armyType, int16_t count, uint8_t grade,
                                int16_t training, int16_t morale) {
    testsupport::HeroRecord h = herotest::Hero(id, type, grade);
    h.nArmyType = armyType;
    h.nArmyCount = count;
    h.nArmyFaith = 8000;
    h.nArmyTraining = training;
    h.nArmyMorale = morale;
    h.nLEAD = 200;
    return h;
}

testsupport::HeroRecord ArmedLord(uint8_t armyType, int16_t count, int16_t training) {
    testsupport::HeroRecord h = Soldier(HeroItem::kLordUnique, 3, armyType, count, 0, training, 9900);
    return h;
}

void TowerTest::SetUp() {
    HeroTest::SetUp();
    // A fatal assertion in the base's SetUp only returns from that function, so the failure has to
    // be checked here before the instances are read.
    if (HasFatalFailure()) return;
    lobby = MainClodutower::g_Instance;
    setup = P_CLOUDTOWER_SETTING::g_Instance;
    director = P_CLOUDTOWER_MAINGAME::g_Instance;
    door = cloddoor::g_instance;
    reward = P_CLOUDTOWER_REWARD::g_Instance;
    ranking = P_CLOUDTOWER_RANKING::g_Instance;
    guide = P_CLOUDTOWER_GUIDE::g_Instance;
    ASSERT_TRUE(lobby && setup && director && door && reward && ranking && guide);
    // Created only when none exists, so a second test does not add another.
    if (!SOUND01::Instance) eng::GameObject::Create("SOUND01")->AddComponent<SOUND01>();
    LordState::Figures& f = LordState::g_Instance->figures;
    f.nLevel = 80;
    f.nAttack = 1500;
    f.nDefense = 300;
    f.nMaxHp = 6000;
}

void TowerTest::Roster(const std::vector<testsupport::HeroRecord>& heroes,
                       const testsupport::HeroRecord& lord) {
    // The lord's row goes in first, so the heroes follow it in the order given.
    std::vector<testsupport::HeroRecord> rows{lord};
    rows.insert(rows.end(), heroes.begin(), heroes.end());
    roster->ClearItem();
    ShowHeroes(rows);
}

void TowerTest::OpenSetup(int32_t floor) {
    setup->stage = floor;
    setup->EnablePOP(true);
}

void TowerTest::PickInto(int32_t slot, int64_t id) {
    HeroItem* row = RowOf(id);
    ASSERT_NE(row, nullptr) << id;
    // The button index is one below the slot: slot 2 sets 1 and slot 5 sets 4. It must be set
    // before the tap.
    setup->nOnBtn = slot - 1;
    row->OnHero();
}

void TowerTest::Admit(uint8_t result) {
    DeliverHead("135100", result);
}

void TowerTest::Floors(const std::string& text, uint8_t result) {
    DeliverText("135000", result, text);
}

std::vector<std::string> TowerTest::Bodies(const testsupport::SentList& sent, const std::string& code) const {
    std::vector<std::string> bodies;
    for (const testsupport::Sent& s : sent)
        if (s.code == code) bodies.push_back(s.body);
    return bodies;
}

bool TowerTest::BattleShown() const {
    return director->p_Pop->gameObject()->localPosition.x == 0;
}

}  // namespace towertest
