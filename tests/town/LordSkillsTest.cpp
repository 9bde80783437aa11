/*
 * Checks the town's five lord skill buttons by calling their handlers directly and reading back
 * mana text, pending skill, gauge, mark and countdown. The kSkills table binds a skill to member
 * pointers of MainGameUIManager, so one test body serves all five. LordSkillsTest opens the town,
 * unlocks the skills and fills the mana; EachLordSkill adds a table row as parameter. A press
 * shows at once, while the mana check and the countdown work per frame, so a test that changes the
 * mana runs a frame before reading a mark. Where a later press must be accepted, the test first
 * sets nSkillType back to 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "army_battle/BattleManager.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "support/CaseName.h"
#include "town/MainGameUIManager.h"
#include "town/TownTest.h"

namespace {

using towntest::TownTest;

// One lord skill as the town shows it: its button's parts and what the table gives it.
struct Skill {
    const char* name;
    // Called on the live town as (town->*press)(), so the handler runs without a tap or any hit
    // test on the button.
    void (MainGameUIManager::*press)();
    eng::GameObject* MainGameUIManager::*lock;
    eng::ui::Sprite* MainGameUIManager::*gauge;
    eng::ui::Sprite* MainGameUIManager::*notUse;
    eng::ui::Label* MainGameUIManager::*time;
    int32_t cost;
    // In seconds. The count starts here and loses one per tick while the gauge gains 1 / coolDown,
    // so Skill1's gauge stands at 1/12 after its first tick.
    int32_t coolDown;
    int32_t nSkillType;
};

// GoogleTest finds this by argument-dependent lookup and names the parameter in its output;
// without it a row would print as raw bytes.
void PrintTo(const Skill& s, std::ostream* os) {
    *os << s.name;
}

const std::array<Skill, 5> kSkills = {{
    {"Skill1", &MainGameUIManager::Skill_level10, &MainGameUIManager::obj_Lock_Skill1,
     &MainGameUIManager::spr_Gage_Skill1, &MainGameUIManager::spr_NotUse_Skill1,
     &MainGameUIManager::lb_Time_Skill1, 20, 12, 1},
    {"Skill2", &MainGameUIManager::Skill_level20, &MainGameUIManager::obj_Lock_Skill2,
     &MainGameUIManager::spr_Gage_Skill2, &MainGameUIManager::spr_NotUse_Skill2,
     &MainGameUIManager::lb_Time_Skill2, 30, 20, 2},
    {"Skill3", &MainGameUIManager::Skill_level30, &MainGameUIManager::obj_Lock_Skill3,
     &MainGameUIManager::spr_Gage_Skill3, &MainGameUIManager::spr_NotUse_Skill3,
     &MainGameUIManager::lb_Time_Skill3, 40, 55, 3},
    {"Skill4", &MainGameUIManager::Skill_level50, &MainGameUIManager::obj_Lock_Skill4,
     &MainGameUIManager::spr_Gage_Skill4, &MainGameUIManager::spr_NotUse_Skill4,
     &MainGameUIManager::lb_Time_Skill4, 50, 60, 4},
    {"Skill5", &MainGameUIManager::Skill_level80, &MainGameUIManager::obj_Lock_Skill5,
     &MainGameUIManager::spr_Gage_Skill5, &MainGameUIManager::spr_NotUse_Skill5,
     &MainGameUIManager::lb_Time_Skill5, 70, 80, 5},
}};

// The town in battle mode with every skill unlocked (as a lord of level 70 has them) and the
// mana at its maximum of 100.
class LordSkillsTest : public TownTest {
  public:
    void SetUp() override {
        TownTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // looked for here before the town is opened.
        if (HasFatalFailure()) return;
        OpenTown();
        town = MainGameUIManager::g_Instance;
        field = BattleManager::g_Instance;
        ASSERT_TRUE(town && field);
        town->OnBattle();
        for (const Skill& s : kSkills)
            (town->*(s.lock))->SetActive(false);
        // Comes after the unlocking, so that the frame below runs the mana check over all five
        // skills and clears their marks.
        SetMana(100);
        app.RunFrames(1);
    }

    void SetMana(float mp) {
        field->nMaxMp = 100;
        // SetMp adds to what is there, so the mana is emptied first to make the argument the
        // resulting amount.
        field->nNowMp = 0;
        field->SetMp(mp);
    }

    static bool Shown(const eng::ui::Widget* w) { return w->gameObject()->activeSelf(); }

    float Gauge(const Skill& s) const { return (town->*(s.gauge))->fillAmount; }
    bool Marked(const Skill& s) const { return Shown(town->*(s.notUse)); }
    bool Counting(const Skill& s) const { return Shown(town->*(s.time)); }
    std::string Time(const Skill& s) const { return (town->*(s.time))->text; }
    void Press(const Skill& s) { (town->*(s.press))(); }

    // Public like the rest of the fixture: the preparing lambdas below reach it through a
    // LordSkillsTest reference, which protected access from a derived test class would not allow.
    MainGameUIManager* town = nullptr;
    BattleManager* field = nullptr;
};

class EachLordSkill : public LordSkillsTest, public ::testing::WithParamInterface<Skill> {};

TEST_P(EachLordSkill, PressedItSpendsItsManaBecomesThePendingSkillAndCoolsDownOneTickASecond) {
    const Skill& s = GetParam();
    // The gauge starts full, no mark, no count.
    EXPECT_FLOAT_EQ(Gauge(s), 1);
    EXPECT_FALSE(Marked(s));
    EXPECT_FALSE(Counting(s));

    // The tick timer is shared by the skills and runs on its own; restarting it here makes the
    // first tick fall a full second after the press.
    town->fSkillTime = 0;
    Press(s);
    EXPECT_EQ(town->lb_MP->text, std::to_string(100 - s.cost) + " / 100");
    EXPECT_EQ(town->nSkillType, s.nSkillType);
    EXPECT_FLOAT_EQ(Gauge(s), 0);
    EXPECT_TRUE(Marked(s));
    EXPECT_TRUE(Counting(s));
    EXPECT_EQ(Time(s), std::to_string(s.coolDown));
    // The field fight performs the skill and clears it.
    town->nSkillType = 0;

    app.RunFrames(30);
    EXPECT_EQ(Time(s), std::to_string(s.coolDown));
    app.RunFrames(31);
    EXPECT_EQ(Time(s), std::to_string(s.coolDown - 1));
    EXPECT_NEAR(Gauge(s), 1.0f / static_cast<float>(s.coolDown), 1e-5f);
    // A second is 60 frames or, the float sum falling short, 61; a tick never comes early.
    app.RunFrames(60 * (s.coolDown - 2) - 30);
    // For Skill1, 30 + 31 + 570 = 631 frames have run since the press. That is at most ten ticks
    // of 60 frames, so at least two of its twelve seconds remain.
    EXPECT_TRUE(Counting(s));
    EXPECT_TRUE(Marked(s));
    EXPECT_LT(Gauge(s), 1);
    // Brings the total to 61 * coolDown, 732 frames for Skill1, which covers twelve ticks even if
    // each needs 61 frames.
    app.RunFrames(61 * s.coolDown - (60 * (s.coolDown - 2) + 31));
    EXPECT_FALSE(Counting(s));
    EXPECT_FLOAT_EQ(Gauge(s), 1);
    // Ready again, unless what is left of the mana does not reach the cost.
    EXPECT_EQ(Marked(s), 100 - s.cost < s.cost);

    // Only Skill5 is short without this refill: it has 30 left for a cost of 70, while Skill4 has
    // 50 left for a cost of exactly 50.
    SetMana(100);
    app.RunFrames(1);
    EXPECT_FALSE(Marked(s));
    Press(s);
    EXPECT_EQ(town->nSkillType, s.nSkillType);
    EXPECT_EQ(town->lb_MP->text, std::to_string(100 - s.cost) + " / 100");
}

INSTANTIATE_TEST_SUITE_P(LordSkills, EachLordSkill, ::testing::ValuesIn(kSkills), testsupport::CaseName());

TEST_F(LordSkillsTest, SkillOnePressedWithTwentyFiveManaIsReadyAfterItsCoolDownOnlyOnceTheManaReachesTwenty) {
    const Skill& s = kSkills[0];
    SetMana(25);
    app.RunFrames(1);
    Press(s);
    EXPECT_EQ(town->lb_MP->text, "5 / 100");
    // With no skill pending, the refusal further down can come only from the missing mana.
    town->nSkillType = 0;
    // Twelve ticks take at most 732 frames and thirteen seconds give about 780, so the count is
    // certainly over.
    app.RunSeconds(13);
    // The count is over, the gauge full, but the mana does not reach the cost: still marked.
    EXPECT_FALSE(Counting(s));
    EXPECT_FLOAT_EQ(Gauge(s), 1);
    EXPECT_TRUE(Marked(s));
    Press(s);
    EXPECT_EQ(town->nSkillType, 0);
    EXPECT_EQ(town->lb_MP->text, "5 / 100");

    // Added to the 5 left over, this gives exactly 20: mana equal to the cost is enough, and the
    // press then leaves 0.
    field->SetMp(15);
    app.RunFrames(1);
    EXPECT_FALSE(Marked(s));
    Press(s);
    EXPECT_EQ(town->nSkillType, 1);
    EXPECT_EQ(town->lb_MP->text, "0 / 100");
}

TEST_F(LordSkillsTest, AButtonDoesNothingWhileLockedMarkedCoolingDownOrWithASkillPending) {
    struct Case {
        const char* what;
        void (*prepare)(LordSkillsTest&);
    };
    const Case cases[] = {
        {"locked", [](LordSkillsTest& t) { (t.town->*(kSkills[1].lock))->SetActive(true); }},
        {"short of mana", [](LordSkillsTest& t) { t.SetMana(29); }},
        {"a skill pending", [](LordSkillsTest& t) { t.town->nSkillType = 1; }},
        {"cooling down",
         [](LordSkillsTest& t) {
             // A real press starts the cool-down. Clearing the pending skill and refilling the
             // mana afterwards removes the other reasons to refuse.
             t.Press(kSkills[1]);
             t.town->nSkillType = 0;
             t.SetMana(100);
             // The mark went with the mana check; the gauge still refills.
             (t.town->*(kSkills[1].notUse))->gameObject()->SetActive(false);
         }},
    };
    const Skill& s = kSkills[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (town->*(s.lock))->SetActive(false);
        (town->*(s.gauge))->fillAmount = 1;
        (town->*(s.time))->gameObject()->SetActive(false);
        town->nSkillType = 0;
        SetMana(100);
        // Lets the mana check clear a mark left by the case before, so that each case starts from
        // a button that would accept a press.
        app.RunFrames(1);
        c.prepare(*this);
        // The shortage case needs this frame: 29 mana against a cost of 30 becomes a mark only
        // when the check runs.
        app.RunFrames(1);
        // The values are taken after the last frame, so a countdown tick cannot be mistaken for an
        // effect of the press.
        const std::string mana = town->lb_MP->text;
        const int32_t pending = town->nSkillType;
        const float gauge = Gauge(s);
        Press(s);
        EXPECT_EQ(town->lb_MP->text, mana);
        EXPECT_EQ(town->nSkillType, pending);
        EXPECT_FLOAT_EQ(Gauge(s), gauge);
    }
}

TEST_F(LordSkillsTest, TheManaCheckMarksOnlyTheSkillsTheLordHasReached) {
    (town->*(kSkills[4].lock))->SetActive(true);
    // Skill2 sits on the boundary, with 30 mana for a cost of 30, and stays unmarked. Skill5 costs
    // 70 and would be marked too if its lock did not keep the check away.
    SetMana(30);
    app.RunFrames(1);
    EXPECT_FALSE(Marked(kSkills[0]));  // 20
    EXPECT_FALSE(Marked(kSkills[1]));  // 30
    EXPECT_TRUE(Marked(kSkills[2]));   // 40
    EXPECT_TRUE(Marked(kSkills[3]));   // 50
    EXPECT_FALSE(Marked(kSkills[4])) << "locked: its mark is left alone";

    SetMana(100);
    app.RunFrames(1);
    for (const Skill& s : kSkills)
        EXPECT_FALSE(Marked(s)) << s.name;
}

TEST_F(LordSkillsTest, AllSkillsTickTogetherAndWhatALongFrameLeavesOverIsDropped) {
    Press(kSkills[0]);
    // A pending skill blocks the other buttons, so it is cleared before the second press.
    town->nSkillType = 0;
    Press(kSkills[2]);
    town->nSkillType = 0;
    town->fSkillTime = 0;
    // One frame of 1.5 s ticks once; the half second past the tick is not carried over, so a
    // frame of 0.6 s after it does not tick.
    eng::Application::RunFrame(1.5f);
    EXPECT_EQ(Time(kSkills[0]), "11");
    EXPECT_EQ(Time(kSkills[2]), "54");
    // Had the spare 0.5 s been kept, 0.5 + 0.6 would pass one second and tick here.
    eng::Application::RunFrame(0.6f);
    EXPECT_EQ(Time(kSkills[0]), "11");
    // The timer now holds 0.6 + 0.6 = 1.2 s, which gives one tick to both counts.
    eng::Application::RunFrame(0.6f);
    EXPECT_EQ(Time(kSkills[0]), "10");
    EXPECT_EQ(Time(kSkills[2]), "53");
}

}  // namespace
