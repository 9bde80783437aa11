// The faults the raid's first design had, each in the state that showed it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/tower_raid/RaidTest.h"

namespace {

using namespace raidtest;

// Takes chance out of the fight, so that a blow's damage is known exactly and HP can be brought to
// 0 on the spot.
class RaidFaultsTest : public RaidTest {
  protected:
    // The raid open with its first monster walked in and standing still; blows land as they are,
    // no chance taking part.
    Haomoonmonster* OpenWithStandingMonster() {
        // The base version is named in full because this method hides it; the bare name would call
        // itself without end.
        Haomoonmonster* m = RaidTest::OpenWithStandingMonster();
        // A null goes on to the test, which stops there with ASSERT_NE before it touches the
        // monster.
        if (!m) return nullptr;
        // The one struck evades by miss and blocks by Defens, while the striker's ncri makes
        // criticals, so both sides are zeroed for blows in both directions. With nDefens at 0 too,
        // a monster's attack of 123 takes exactly 123 HP.
        m->miss = m->Defens = m->ncri = 0;
        lord->ncri = lord->miss = lord->Defens = lord->nDefens = 0;
        return m;
    }
    // The lord takes a blow that leaves him exactly at 0 HP.
    void StrikeLordToZero(Haomoonmonster& m) {
        // Works because the lord's defence and chances are 0: HP set to 123 and struck with 123
        // leaves 0, not a rounding above or below it.
        lord->nmaxHP = m.nattack;
        lord->fight(m.nattack);
    }
    int CountLogged(const std::string& line) const { return static_cast<int>(app.CountLogged(line)); }
};

// Zero HP counts as fallen, not only HP below zero. The fall ends the fight, clears bolfin and
// asks for the bonus; after it a further blow changes nothing and the potion button sends nothing.
TEST_F(RaidFaultsTest, ALordStruckToExactlyZeroFallsAndTakesNoPotion) {
    Haomoonmonster* m = OpenWithStandingMonster();
    ASSERT_NE(m, nullptr);
    SentSinceLastCall();
    StrikeLordToZero(*m);
    EXPECT_FLOAT_EQ(lord->nmaxHP, 0);
    EXPECT_EQ(lord->aniset, "die");
    EXPECT_FALSE(lord->bolfight);
    EXPECT_FALSE(raid->bolfin);
    EXPECT_EQ(BodiesOf("1340301"), (std::vector<std::string>{"1001|"}));
    lord->fight(m->nattack);
    EXPECT_FLOAT_EQ(lord->nmaxHP, 0);
    raid->OnUseHp();
    EXPECT_TRUE(BodiesOf("1332001").empty());
    // A potion accepted for a lord at 0 is neither drunk nor counted.
    DeliverHead("133200", 0);
    EXPECT_FLOAT_EQ(lord->nmaxHP, 0);
    EXPECT_EQ(raid->potion, 3);
}

// The first reply uses up the raid's wait for a bonus. The second finds no raid waiting, so it is
// logged and dropped, and item 73 is not replaced by 86.
TEST_F(RaidFaultsTest, TheFallsSecondBonusAskAndALateReplyNeitherReopenTheResultNorReportAgain) {
    Haomoonmonster* m = OpenWithStandingMonster();
    ASSERT_NE(m, nullptr);
    raid->kill = 12;
    raid->EXP = 6000;
    SentSinceLastCall();
    StrikeLordToZero(*m);
    Run(1.1f);
    // The fall asks twice, at once and a second later.
    EXPECT_EQ(BodiesOf("1340301"), (std::vector<std::string>{"1001|", "1001|"}));
    DeliverText("134030", 0, "73|5|");
    ASSERT_TRUE(result->IsShown());
    // Past the first step of the sequence, at half a second. Opening the result again would hide
    // obj_Ani1, so its staying active shows that the second reply did not restart anything.
    Run(0.7f);
    ASSERT_TRUE(result->obj_Ani1->activeSelf());
    DeliverText("134030", 0, "86|2|");
    EXPECT_TRUE(result->obj_Ani1->activeSelf());  // the sequence goes on
    EXPECT_EQ(result->nAddItem, 73);
    EXPECT_EQ(CountLogged("Raid: a bonus with no raid awaiting one, dropped"), 1);

    // With the 0.7 s before, this passes the 4.5 s of the sequence. The report then carries the 12
    // kills and 6000 EXP, and a bonus reply after it must not bring the closed windows back.
    Run(4);
    result->OnReward();
    EXPECT_EQ(BodiesOf("1340201"), (std::vector<std::string>{"1001|12|6000|"}));
    DeliverText("134030", 0, "70|1|");
    EXPECT_FALSE(result->IsShown());
    EXPECT_FALSE(raid->IsOpen());
    Run(5);
    EXPECT_TRUE(SentSinceLastCall().empty());
}

// A bonus is taken only while the raid waits for one. The same body is dropped at first and opens
// the result once the quit has asked for it.
TEST_F(RaidFaultsTest, ABonusTheOpenRaidNeverAskedForOpensNothing) {
    // The last raid's answer, after the report and a new entry.
    Open();
    DeliverText("134030", 0, "73|5|");
    EXPECT_FALSE(result->IsShown());
    EXPECT_TRUE(raid->bolfin);
    EXPECT_EQ(CountLogged("Raid: a bonus with no raid awaiting one, dropped"), 1);
    raid->OnCancel();
    cPopMsg::g_Instance->OnHaoFin();
    DeliverText("134030", 0, "73|5|");
    EXPECT_TRUE(result->IsShown());
}

// The first monster has 711 HP, so 711 brings it to exactly 0. The fallen figure stays for a
// moment, and blows landing on it then must not add its 499 EXP again or count a second kill.
TEST_F(RaidFaultsTest, AMonsterStruckAgainAtZeroFallsOnceCountsOnceAndGivesItsEXPOnce) {
    Haomoonmonster* m = OpenWithStandingMonster();
    ASSERT_NE(m, nullptr);
    m->fight(711);
    EXPECT_FLOAT_EQ(m->nmaxHP, 0);
    EXPECT_TRUE(m->Fallen());
    m->fight(711);
    raid->OnSPlash(711);
    EXPECT_EQ(raid->EXP, 499);
    Run(1);
    EXPECT_EQ(raid->EXP, 499);
    EXPECT_EQ(raid->kill, 1);
    EXPECT_EQ(raid->ready, 0);
    EXPECT_TRUE(raid->monster.empty());
}

TEST_F(RaidFaultsTest, AKillInTheLastMomentsOfAStunLeavesTheStunsEndNoSecondFall) {
    Haomoonmonster* m = OpenWithStandingMonster();
    ASSERT_NE(m, nullptr);
    m->nmaxHP = m->nmaxhpbar = 10000;
    m->stons(100);
    EXPECT_TRUE(m->IsInvoking("stonend"));
    // The stun lasts 3 s, so 0.4 s of it remain when the killing blow lands, and its end falls
    // within the 0.5 s run below.
    Run(2.6f);
    m->fight(10000);
    // The figure may be gone by the time of the check, so it is held through a Ref and tested for
    // null before use.
    const eng::Ref<Haomoonmonster> body = m;
    ASSERT_TRUE(m->Fallen());
    const int32_t exp = raid->EXP;
    Run(0.5f);  // the stun ends before the fallen figure goes
    EXPECT_FALSE(body.get() && body->IsInvoking("stonend"));
    EXPECT_EQ(raid->EXP, exp);
    EXPECT_EQ(raid->kill, 1);
}

// Both blows land before a frame runs, so the second monster falls while the first is still in the
// list. From 48 the count must reach 50, with one result and one bonus request.
TEST_F(RaidFaultsTest, TwoLastKindsFallingTogetherClearTheRaidOnce) {
    Haomoonmonster* m = OpenWithStandingMonster();
    ASSERT_NE(m, nullptr);
    raid->stage = P_HAOMOON::kLastStage;
    raid->AddMonster();
    ASSERT_TRUE(RunUntil([this] { return raid->ready == 2; }, 4));
    for (const auto& each : raid->monster) {
        Freeze(*each);
        each->miss = each->Defens = 0;
        each->name = "차력사";
    }
    raid->kill = 48;
    SentSinceLastCall();
    Monster(0)->fight(10000);
    Monster(1)->fight(10000);
    Run(0.3f);
    EXPECT_EQ(raid->kill, 50);
    EXPECT_TRUE(result->IsShown());
    EXPECT_EQ(BodiesOf("1340301"), (std::vector<std::string>{"1001|"}));
    // The count-up starts later in the sequence, so "0" after 0.3 s shows a result that has just
    // opened.
    EXPECT_EQ(result->lb_exp->text, "0");
}

// "die" is the state of the fall itself and "d" the one the lord has once the reward is shown. HP
// is set to 100 so that the state alone has to block the skills and the potion.
TEST_F(RaidFaultsTest, AFallenLordUsesNoSkillAndNoPotion) {
    Haomoonmonster* m = OpenWithStandingMonster();
    ASSERT_NE(m, nullptr);
    StrikeLordToZero(*m);
    for (const std::string& state : {std::string("die"), std::string("d")}) {
        SCOPED_TRACE(state);
        lord->aniset = state;
        lord->nmaxHP = 100;  // even with HP, after a potion's reply, say
        SentSinceLastCall();
        raid->OnUlti();
        raid->OnSplsh();
        raid->OnSmite();
        raid->OnUseAwakening();
        raid->OnUseHp();
        EXPECT_EQ(lord->aniset, state);
        EXPECT_FALSE(lord->lageon);
        EXPECT_FALSE(raid->bolpo || raid->bolun || raid->bolxr || raid->bolup);
        // Long enough for the delayed blows of a skill to have come, had one started.
        Run(2);
        EXPECT_EQ(lord->aniset, state);
        EXPECT_TRUE(BodiesOf("1332001").empty());
    }
}

// Stage 13 is the first to bring two monsters: one at its start and one 3 s later. Stepping from
// 12 to 13 thus leaves an AddMonster pending, which both the lord's fall and the closing of the
// raid must cancel.
TEST_F(RaidFaultsTest, SpawnsPendingAtTheFallOrTheCloseBringNoMonsterAfterwards) {
    Open();
    raid->stage = 12;
    raid->maintime = 0.001f;
    Run(testsupport::TestClient::kStep);
    ASSERT_EQ(raid->stage, 13);
    EXPECT_TRUE(raid->IsInvoking("AddMonster"));
    lord->nmaxHP = 1;
    lord->miss = lord->Defens = 0;
    // No monster has walked in yet to start the fight, so it is switched on by hand for the blow
    // to count.
    lord->bolfight = true;
    lord->fight(100000);
    EXPECT_EQ(lord->aniset, "die");
    EXPECT_FALSE(raid->IsInvoking("AddMonster"));

    raid->EnablePOP(false);
    Open();
    raid->stage = 12;
    raid->maintime = 0.001f;
    Run(testsupport::TestClient::kStep);
    EXPECT_TRUE(raid->IsInvoking("AddMonster"));
    raid->EnablePOP(false);
    EXPECT_FALSE(raid->IsInvoking("AddMonster"));
    // Even a direct call adds nothing to a closed raid; the 4 s that follow outlast the 3 s
    // between spawns.
    raid->AddMonster();
    EXPECT_TRUE(raid->monster.empty());
    Run(4);
    EXPECT_TRUE(raid->monster.empty());
    EXPECT_EQ(raid->father->childCount(), 1u);  // the template alone
    Open();
    Run(3.5f);
    EXPECT_EQ(raid->monster.size(), 1u);
}

// At zero the lord window prints a bare "%" with no digits. The raid takes its figures from the
// lord's state, so the opening runs through to the monster and the potions.
TEST_F(RaidFaultsTest, FiguresOfZeroThatTheLordWindowPrintsAsNothingStillOpenTheRaid) {
    SetLord({.critical = 0, .block = 0, .evasion = 0});
    P_Inventory::g_Instance->SetFigures(*LordState::g_Instance);
    ASSERT_EQ(P_Inventory::g_Instance->lb_Top_Value_Evasion->text, "%");
    Open();
    EXPECT_FLOAT_EQ(lord->ncri, 0);
    EXPECT_FLOAT_EQ(lord->Defens, 0);
    EXPECT_FLOAT_EQ(lord->miss, 0);
    EXPECT_FLOAT_EQ(lord->nattack, 300);
    EXPECT_EQ(raid->monster.size(), 1u);
    EXPECT_EQ(raid->lb_number_of_use->text, "3/3");
    EXPECT_TRUE(raid->bolfin);
}

// A second opening would reset HP, kills and monsters. The fight's 1234 HP and 3 kills must
// survive both the free and the paid grant, and the quit question must not be closed as an
// ordinary entry would close it.
TEST_F(RaidFaultsTest, AnEntryGrantedAgainWhileTheRaidRunsLeavesItAsItIs) {
    Haomoonmonster* m = OpenWithStandingMonster();
    ASSERT_NE(m, nullptr);
    lord->nmaxHP = 1234;
    raid->kill = 3;
    raid->OnCancel();  // the quit question stands
    SentSinceLastCall();
    DeliverHead("134010", 0);
    EXPECT_TRUE(BoxShown());
    DeliverHead("134040", 0);
    EXPECT_FLOAT_EQ(lord->nmaxHP, 1234);
    EXPECT_EQ(raid->monster.size(), 1u);
    EXPECT_EQ(raid->kill, 3);
    EXPECT_EQ(raid->stage, 1);
    EXPECT_EQ(CountLogged("Raid entry while the raid is open, ignored"), 1);
    EXPECT_EQ(CountLogged("Raid: already open, the second opening is ignored"), 1);
    // The paid entry was spent all the same: the money is asked for again.
    EXPECT_EQ(BodiesOf("1140001"), (std::vector<std::string>{"1001|"}));
}

}  // namespace
