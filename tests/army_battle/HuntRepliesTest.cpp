/*
 * These tests feed the server's hunting replies to the game's dispatcher and check the field, the
 * lord, the town's labels and pop-ups, and what the game asks for in return. Deliver hands a reply
 * straight to proto, and Drain collects the requests that went out. A start reply counts only
 * after a tap or the automatic hunt has asked for it, and a kill reply needs the monster noted in
 * Monster_Kill, so Tapped and Killed prepare those states. The last test runs a whole hunt over
 * the fake server's link instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "army_battle/BattleSpot.h"
#include "core/AnimationItem.h"
#include "core/Config.h"
#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "core/cPopMsg.h"
#include "engine/app/Settings.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_Inventory.h"
#include "support/CaseName.h"
#include "tests/army_battle/FieldTest.h"
#include "town/LordState.h"
#include "town/P_LevelUP.h"
#include "town/TimerItem.h"

namespace {

using namespace fieldtest;

// HP for a lord who has to outlast a fight, so that a test does not hinge on the blows he takes.
constexpr int32_t kHuge = 100000;
constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";

// A refusal the message box shows, by result.
struct Refusal {
    uint8_t result;
    const char* text;
};

// Adds a lord of known level, readers for the message box and panels, and the two usual starting
// points of a hunt: a monster tapped and a monster killed.
class HuntTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so without this check the
        // code below could go on with a scene that never loaded.
        if (HasFatalFailure()) return;
        // The push cases and the lord window's locks are measured against this level.
        LordState::g_Instance->figures.nLevel = 30;
    }

    // Pop-ups are shown and hidden by moving their panel, so the x position tells the state and
    // the active flag does not.
    static bool BoxShown() {
        return cPopMsg::g_Instance->p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
    }
    static std::string BoxText() { return cPopMsg::g_Instance->lb_Msg->text; }
    static void CloseBox() { cPopMsg::g_Instance->EnablePOP(false, "", ""); }
    static bool PanelShown(const eng::ui::Panel* p) {
        return p->gameObject()->localPosition.x == PopupManager::kShownX;
    }

    // Each refusal of a reply shows its text with OK closing the box, and `unchanged` still holds.
    void ExpectRefusals(const std::string& code, const std::vector<Refusal>& refusals,
                        const std::function<bool()>& unchanged) {
        // A copy, because the shared database refusal is added to the caller's list.
        std::vector<Refusal> all = refusals;
        // Result 250 is tried on each reply given to this helper, so a caller with no refusals of
        // its own passes an empty list and still gets this one checked.
        all.push_back({250, kDatabaseText});
        for (const Refusal& r : all) {
            SCOPED_TRACE(code + " result " + std::to_string(r.result));
            // A box left open by the previous row would otherwise pass for this row's answer.
            CloseBox();
            // The body is empty, so the box can appear only if the result is judged before any
            // fields are asked for.
            Deliver(code, r.result);
            EXPECT_TRUE(BoxShown());
            EXPECT_EQ(BoxText(), r.text);
            EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");
            EXPECT_TRUE(unchanged());
        }
        // A result the reply has no row for is ignored.
        CloseBox();
        // No list in these tests has a row for 77, so neither a text nor a change of state may
        // follow.
        Deliver(code, 77);
        EXPECT_FALSE(BoxShown());
        // The predicate runs after each reply, so it must only read state and must hold from
        // before the first one.
        EXPECT_TRUE(unchanged());
    }

    // A monster in a spot that the lord tapped: its fight start is asked for.
    Monster* Tapped(int32_t id = 3001, int32_t level = 30) {
        // Spawn gives null when the field list did not grow, hence the check here and the
        // assertion in the tests. The tap sets bCheckMonsterStart, without which a 131100 reply is
        // dropped.
        Monster* m = Spawn(id, level);
        if (m) m->OnMonster();
        return m;
    }

    // A monster that has just died of the lord's blow: its kill report is out.
    Monster* Killed(int32_t id = 3001) {
        // One blow of 1000 is meant to end a monster of 10 HP, while full evasion keeps the lord
        // whole. This replaces whatever figures the lord had before.
        testsupport::SetFigures(*lord, {.hp = kHuge, .attack = 1000, .evasion = 100});
        Monster* m = Spawn(id, 30);
        if (!m) return nullptr;
        // The fight is started directly, with no tap and no 131100 reply, so bCheckMonsterStart is
        // not touched on this path.
        testsupport::StartFight(*m, {.hp = 10});
        // Monster_Kill is the sign that the death is noted and awaits the server's answer. The
        // returned pointer is good only while the body lies on the field; a test that runs past
        // its removal must hold an eng::Ref.
        if (!app.RunUntil([&] { return field->Monster_Kill.get() == m; }, 120)) return nullptr;
        return m;
    }

    // Unlike the pop-ups, the box buttons are switched on and off, and a button under an inactive
    // parent counts as hidden too.
    static bool Shown(const eng::Component* w) { return w->gameObject()->activeInHierarchy(); }
};

// ---- Monster pushes ----

struct PushCase {
    const char* name;
    bool developer;
    // Copied to proto->bCheckHack; when it is set, the developer's filter lets the monster
    // through.
    bool hack;
    // Sent as the push's third field. Only 1 exempts a monster from the filter here; 2 is dropped
    // like an ordinary one.
    int32_t type;
    int32_t level;  // the lord's is 30
    bool placed;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of its raw bytes.
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class MonsterPushTest : public HuntTest, public ::testing::WithParamInterface<PushCase> {
  protected:
    // The settings are reached through a global accessor, so an id left there could switch the
    // filter on for tests that follow. TearDown also runs after a failed assertion.
    void TearDown() override {
        eng::Settings::Current().developer_account_id.clear();
        HuntTest::TearDown();
    }
};

TEST_P(MonsterPushTest, PlacesTheMonsterUnlessTheDeveloperMeetsAnOrdinaryOneAtOrBelowHisLevel) {
    const PushCase& c = GetParam();
    if (c.developer) {
        // The account counts as the developer's when the configured id equals the login id, so
        // both get the same value.
        eng::Settings::Current().developer_account_id = "dev01";
        Config::setString(CONFIGIDX::LOGIN_ID, "dev01");
    }
    proto->bCheckHack = c.hack;
    // The fields are id, level and type, as in "4001|10|0|".
    Deliver("131000", 0, "4001|" + std::to_string(c.level) + "|" + std::to_string(c.type) + "|");
    ASSERT_EQ(field->lItem.size(), c.placed ? 1u : 0u);
    // With nothing placed Spawned() returns null, so the checks below must not be reached.
    if (!c.placed) return;
    const Monster* m = Spawned();
    EXPECT_EQ(m->nMonsterUnique, 4001);
    EXPECT_EQ(m->lb_Level->text, std::to_string(c.level));
    // Covers types 0 and 1 only, since the type 2 case is never placed.
    EXPECT_EQ(m->nType == Monster::kNamed, c.type != 0);
}

// With the lord at 30, level 30 is dropped and 31 placed, which fixes the edge of the filter. The
// first case shows that an account other than the developer's gets even a level 10 monster.
INSTANTIATE_TEST_SUITE_P(Pushes, MonsterPushTest,
                         ::testing::Values(PushCase{"AnyAccountBelowItsLevel", false, false, 0, 10, true},
                                           PushCase{"DeveloperBelowHisLevel", true, false, 0, 10, false},
                                           PushCase{"DeveloperAtHisLevel", true, false, 0, 30, false},
                                           PushCase{"DeveloperAboveHisLevel", true, false, 0, 31, true},
                                           PushCase{"DeveloperNamedBelowHisLevel", true, false, 1, 10, true},
                                           PushCase{"DeveloperTypeTwoIsNotNamedForTheFilter", true, false, 2,
                                                    10, false},
                                           PushCase{"DeveloperWithTheHackFlag", true, true, 0, 10, true}),
                         testsupport::CaseName());

TEST_F(HuntTest, PushesAndRegenerationInAnotherSceneAreDropped) {
    // field, town and lord were fetched from the MainGame scene, so from here on the test uses
    // only proto and the message box.
    ASSERT_TRUE(eng::SceneManager::LoadScene("AllMap"));
    app.RunFrames(1);
    ASSERT_EQ(BattleManager::g_Instance, nullptr);
    ASSERT_NE(cPopMsg::g_Instance, nullptr);
    for (const char* code : {"131000", "130000"}) {
        SCOPED_TRACE(code);
        Deliver(code, 0, "4001|10|0|");
        // In the town this result opens the database box; here even the refusal must stay silent.
        Deliver(code, 250);
        EXPECT_FALSE(BoxShown());
    }
}

// ---- Fight start ----

TEST_F(HuntTest, AnAskedStartShowsTheFightWithTheMonstersFiguresAndTheLordsFirstTurn) {
    // An attack of 5 against 900 HP keeps the monster alive after the first blow, so the fight is
    // still running when it is checked.
    testsupport::SetFigures(*lord, {.hp = kHuge, .attack = 5, .evasion = 100});
    Monster* m = Tapped(3001, 30);  // "무도가", 80 from the lord
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(proto->bCheckMonsterStart);
    // The monster is turned and still wandering beforehand, so the later checks on its angle and
    // its tween show that the start reset both.
    m->Face(false);
    ASSERT_TRUE(m->twPos->enabled);
    const eng::Vec3 at = m->gameObject()->localPosition;

    // In order: HP 900, attack 90, defence 20, evasion 10, block chance 15, critical 5, and last
    // the lord's fatigue 15.
    Deliver("131100", 0, "900|90|20|10|15|5|15|");
    EXPECT_EQ(town->obj_BattleMode->localPosition.x, 0);
    EXPECT_EQ(town->obj_CityMode->localPosition.x, MainGameUIManager::kModeHiddenX);
    EXPECT_FALSE(proto->bCheckMonsterStart);
    EXPECT_EQ(town->lb_Fatigue->text, "피로도 15 / 200");
    EXPECT_TRUE(lord->bBattle);
    EXPECT_EQ(field->Monster_Battle.get(), m);
    EXPECT_EQ(m->nHP, 900);
    EXPECT_EQ(m->nNowHP, 900);
    EXPECT_EQ(m->spr_HPNowGage->fillAmount, 1);
    EXPECT_EQ(m->spr_HPPastGage->fillAmount, 1);
    EXPECT_EQ(m->nAttack, 90);
    EXPECT_EQ(m->nDefense, 20);
    EXPECT_EQ(m->nEvasion, 10);
    EXPECT_EQ(m->nDefensePer, 15);
    EXPECT_EQ(m->nCritical, 5);
    EXPECT_FALSE(m->twPos->enabled);
    EXPECT_EQ(m->spr_Characters->gameObject()->localEulerAngles.y, 0);
    EXPECT_EQ(m->spr_Characters->flip, eng::ui::Sprite::Flip::Nothing);
    // The monster stops where it stood, and the lord is brought to it, 80 to its left at the same
    // height.
    EXPECT_EQ(m->gameObject()->localPosition, at);
    EXPECT_EQ(lord->gameObject()->localPosition, (eng::Vec3{at.x - 80, at.y, 0}));
    // The lord's turn ran at once: he strikes, the monster reacts.
    EXPECT_TRUE(lord->ani_State == ATTACK1 || lord->ani_State == ATTACK2);
    // The outcome of the blow is drawn by chance from evasion 10 and block 15, so any of the three
    // reactions is right.
    EXPECT_TRUE(m->ani_State == EVASION || m->ani_State == DEFENSE || m->ani_State == HIT);
    // Each turn queues the other side's, so a pending monster turn shows that the chain has begun.
    EXPECT_TRUE(field->IsInvoking("MonsterAttackTurn"));
}

TEST_F(HuntTest, AStartNobodyAskedForIsIgnored) {
    Monster* m = Spawn(3001, 30);
    ASSERT_NE(m, nullptr);
    // The monster is put in place by hand, so the missing flag alone is what makes the reply be
    // ignored.
    field->tempMonster = m;
    Deliver("131100", 0, "900|90|20|10|15|5|15|");
    EXPECT_FALSE(lord->bBattle);
    EXPECT_FALSE(field->Monster_Battle);
    EXPECT_EQ(town->lb_Fatigue->text, "피로도 0 / 200");
    EXPECT_EQ(m->ani_State, WALK);
}

TEST_F(HuntTest, ARefusedStartShowsWhyAndKeepsTheFlagForTheNextAnswer) {
    Monster* m = Tapped();
    ASSERT_NE(m, nullptr);
    // One tap is followed by seven replies: five rows, the database refusal and the unknown
    // result. The flag must survive all of them.
    ExpectRefusals("131100",
                   {{1, "군주를 찾을 수 없습니다."},
                    {2, "몬스터를 찾을 수 없습니다."},
                    {3, "군주가 탈진 상태입니다."},
                    {4, "군주가 다른 임무를 수행하고 있습니다."},
                    {5, "매우 피로한 상태입니다."}},
                   [&] { return proto->bCheckMonsterStart && !lord->bBattle && !field->Monster_Battle; });
}

// ---- HP report ----

TEST_F(HuntTest, TheHPReportsAnswerChangesNothingAndItsRefusalsAreShown) {
    Deliver("131500", 0);
    EXPECT_FALSE(BoxShown());
    // The report has no state of its own to compare, so only the boxes are checked.
    ExpectRefusals("131500", {{1, "군주를 찾을 수 없습니다."}}, [] { return true; });
}

// ---- Kill ----

TEST_F(HuntTest, AKillFillsTheDeadMonstersSlotsInOrderShowsItsBoxesAndAsksForTheLordsFigures) {
    Monster* m = Killed();
    ASSERT_NE(m, nullptr);
    // Empties the request list, so that the 117100 found later can only come from the kill reply.
    Drain();
    // The level-up flag 0 and the box count 2 come first, then five pairs of type and value. Empty
    // pairs are skipped: the second pair, 7 and 1, fills slot 1, and the fourth, 9 and 3, fills
    // slot 2.
    Deliver("131700", 0, "0|2|0|0|7|1|0|0|9|3|0|0|");
    EXPECT_EQ(m->nDropBoxCount, 2);
    EXPECT_EQ((std::array{m->nBoxItemType1, m->nBoxItemValue1, m->nBoxItemType2, m->nBoxItemValue2}),
              (std::array{7, 1, 9, 3}));
    EXPECT_EQ(m->nBoxItemType3, 0);
    EXPECT_TRUE(Shown(m->btn_Box1));
    EXPECT_TRUE(Shown(m->btn_Box2));
    EXPECT_FALSE(Shown(m->btn_Box3));
    EXPECT_TRUE(m->IsInvoking("OnBox"));
    EXPECT_FALSE(PanelShown(P_LevelUP::g_Instance->p_Pop));
    EXPECT_EQ(Drain("117100"), (std::vector<Sent>{{"117100", {"1001"}}}));
    // The kill is settled by its reply, so a repeated reply finds no monster to give boxes to.
    EXPECT_FALSE(field->Monster_Kill);
}

TEST_F(HuntTest, ALevelUpChecksTheLordWindowAndOpensThePopUpAsTheBoxesCome) {
    Monster* m = Killed();
    ASSERT_NE(m, nullptr);
    P_Inventory* window = P_Inventory::g_Instance;
    // Run at level 30, this puts the tower's lock up, so its absence after the reply shows that
    // the checks were run again.
    window->Checks();
    ASSERT_TRUE(window->lglock_tower->activeSelf());
    LordState::g_Instance->figures.nLevel = 75;  // the lord info already told of the new level
    Deliver("131700", 0, "1|3|82|3|0|0|0|0|0|0|0|0|");
    EXPECT_FALSE(window->lglock_tower->activeSelf());
    EXPECT_TRUE(PanelShown(P_LevelUP::g_Instance->p_Pop));
    EXPECT_EQ(P_LevelUP::g_Instance->lb_Level->text, "76");
    // The buttons follow the count of 3, although only one of the five pairs holds an item.
    EXPECT_TRUE(Shown(m->btn_Box3));
}

TEST_F(HuntTest, ARefusedKillShowsWhyAndBringsNoBoxes) {
    Monster* m = Killed();
    ASSERT_NE(m, nullptr);
    Drain();
    ExpectRefusals("131700",
                   {{1, "군주를 찾을 수 없습니다."},
                    {2, "군주가 탈진 상태입니다."},
                    {3, "군주가 사냥 수행중이 아닙니다."},
                    {4, "몬스터를 찾을 수 없습니다."}},
                   [&] { return m->nDropBoxCount == 0 && !m->IsInvoking("OnBox"); });
    // Without an accepted kill the lord's figures have not changed, so none of the refusals may
    // ask for them.
    EXPECT_TRUE(Drain("117100").empty());
}

TEST_F(HuntTest, TheBoxesGoToTheMonsterThatDiedNotToOneFoughtSince) {
    Monster* dead = Killed(3001);
    ASSERT_NE(dead, nullptr);
    Monster* next = Tapped(3002);
    ASSERT_NE(next, nullptr);
    // The new monster gets evasion 100, so the lord's blows should not fell it and put it in
    // Monster_Kill as well.
    Deliver("131100", 0, "900|90|20|100|0|0|15|");
    ASSERT_EQ(field->Monster_Battle.get(), next);
    // The reply names no monster. Its boxes go to the one remembered in Monster_Kill, not to the
    // current opponent in Monster_Battle.
    Deliver("131700", 0, "0|1|7|1|0|0|0|0|0|0|0|0|");
    EXPECT_EQ(dead->nBoxItemType1, 7);
    EXPECT_TRUE(Shown(dead->btn_Box1));
    EXPECT_EQ(next->nBoxItemType1, 0);
    EXPECT_EQ(next->nDropBoxCount, 0);
    EXPECT_FALSE(Shown(next->btn_Box1));
}

TEST_F(HuntTest, AKillReplyAfterTheBodyIsGoneOrASecondOneBringsNoBoxesButStillTheLordsFigures) {
    Monster* m = Killed();
    ASSERT_NE(m, nullptr);
    // The Ref turns false once the object is destroyed, whereas the raw pointer m would dangle and
    // must not be read after that.
    const eng::Ref<Monster> body = m;
    // Just past the 7 s after which a body is removed.
    app.RunSeconds(7.1f);
    ASSERT_FALSE(body);
    Drain();
    // The first reply finds its monster gone and the second finds no kill pending; both must still
    // ask for the lord's figures, hence two requests.
    Deliver("131700", 0, "0|1|7|1|0|0|0|0|0|0|0|0|");
    Deliver("131700", 0, "0|1|7|1|0|0|0|0|0|0|0|0|");
    EXPECT_EQ(Drain("117100").size(), 2u);
    EXPECT_TRUE(field->lItem.empty());
}

// ---- Escape ----

TEST_F(HuntTest, AnEscapeEndsTheHuntLetsTheSpotMonsterWanderAndTakesTheLordOffTheField) {
    testsupport::SetFigures(*lord, {.hp = kHuge, .evasion = 100});
    Monster* m = Tapped();
    ASSERT_NE(m, nullptr);
    Deliver("131100", 0, "900|1|0|100|0|0|15|");
    ASSERT_TRUE(lord->bBattle);
    // Switched on only after the monster has come: with the hunt already on, it would have been
    // placed beside the lord instead of in a spot of its own.
    SetAutoHunt(true);
    Deliver("131800", 0);
    EXPECT_FALSE(LordState::AutoHunt());
    EXPECT_EQ(town->btn_AutoBattle->normalSprite, "수동사냥");
    EXPECT_EQ(town->lb_AutoBattle->text, LTEXTUI::get(LTEXTUIIDX::MAIN_AUTOBATTLE_NOTAUTO));
    EXPECT_FALSE(lord->bBattle);
    EXPECT_EQ(m->ani_State, WALK);
    EXPECT_TRUE(m->twPos->enabled);
    EXPECT_FALSE(field->Monster_Battle);
    EXPECT_EQ(lord->gameObject()->localPosition, (eng::Vec3{-2000, 730, 0}));
}

TEST_F(HuntTest, AMonsterBesideTheLordStandsWhenHeEscapes) {
    // Must precede the spawn: the hunt then puts the monster in the lord's spot and asks for the
    // fight itself, so the start reply below is accepted without a tap.
    SetAutoHunt(true);
    Monster* m = Spawn(3001, 30);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->nSpot, BattleManager::kLordSpot);
    Deliver("131100", 0, "900|1|0|100|0|0|15|");
    ASSERT_EQ(field->Monster_Battle.get(), m);
    Deliver("131800", 0);
    EXPECT_EQ(m->ani_State, STAY);
    EXPECT_FALSE(field->Monster_Battle);
}

TEST_F(HuntTest, AnEscapeLeavesADeadBattleMonsterWhoseBodyIsStillRemoved) {
    Monster* m = Killed();
    ASSERT_NE(m, nullptr);
    const eng::Ref<Monster> body = m;
    Deliver("131800", 0);
    // A dead opponent is neither sent walking nor let go by the escape. Monster_Battle is cleared
    // only when the body is removed.
    EXPECT_EQ(field->Monster_Battle.get(), m);
    EXPECT_EQ(m->ani_State, DIE);
    app.RunSeconds(7.1f);
    EXPECT_FALSE(body);
    EXPECT_FALSE(field->Monster_Battle);
}

TEST_F(HuntTest, ASecondEscapeAndAStartForAMonsterAlreadyGoneDoTheRestWithoutIt) {
    Monster* m = Tapped();
    ASSERT_NE(m, nullptr);
    Deliver("131100", 0, "900|1|0|100|0|0|15|");
    Deliver("131800", 0);
    Deliver("131800", 0);  // the lord was tapped twice
    EXPECT_FALSE(lord->bBattle);
    EXPECT_EQ(lord->gameObject()->localPosition, (eng::Vec3{-2000, 730, 0}));

    // A monster tapped, then gone before the server answers.
    Monster* gone = Tapped(3002);
    ASSERT_NE(gone, nullptr);
    // Removes the monster between the tap and the answer, with the flag still set, so the reply is
    // accepted but has no opponent.
    field->RemoveItem(gone);
    Deliver("131100", 0, "900|1|0|100|0|0|14|");
    EXPECT_FALSE(proto->bCheckMonsterStart);
    EXPECT_EQ(town->lb_Fatigue->text, "피로도 14 / 200");
    EXPECT_TRUE(lord->bBattle);
    EXPECT_FALSE(field->Monster_Battle);
    // The fight screen and the fatigue are applied all the same, but with no opponent no turn may
    // be queued.
    EXPECT_FALSE(TurnPending());
    ExpectRefusals("131800", {}, [] { return true; });
}

// A turn left pending by a fight the escape ended must not run in the next fight beside its own
// turns: the turns of one fight are never closer than the shortest turn delay.
TEST_F(HuntTest, AFightStartedJustAfterAnEscapeRunsOneChainOfTurns) {
    testsupport::SetFigures(*lord, {.hp = kHuge, .evasion = 100});
    Monster* first = Tapped(3001);
    ASSERT_NE(first, nullptr);
    Deliver("131100", 0, "900|1|0|100|0|0|15|");
    ASSERT_TRUE(field->IsInvoking("MonsterAttackTurn"));
    // With the 0.2 s below, the second fight starts 0.3 s after the old turn was queued. Had that
    // turn a delay of 0.8 s and survived, it would strike 0.5 s into the new fight, under the 0.75
    // s checked at the end.
    app.RunSeconds(0.1f);
    Deliver("131800", 0);
    Monster* second = Tapped(3002);
    ASSERT_NE(second, nullptr);
    app.RunSeconds(0.2f);
    Deliver("131100", 0, "900|1|0|100|0|0|14|");
    ASSERT_EQ(field->Monster_Battle.get(), second);

    // The 0 stands for the lord's first turn, which runs as soon as the start reply is taken in.
    std::vector<float> turns{0};
    float t = 0;
    while (t < 4) {
        app.RunFrames(1);
        t += testsupport::TestClient::kStep;
        // Both turns set the monster's state, which restarts its ticks.
        if (second->nFrame_Characters == 0 && second->fTime_Characters == 0) turns.push_back(t);
    }
    // The start and at least three later turns are needed; otherwise the loop below could pass
    // with hardly any gaps to compare.
    ASSERT_GE(turns.size(), 4u);
    for (size_t i = 1; i < turns.size(); ++i)
        EXPECT_GE(turns[i] - turns[i - 1], 0.75f) << "turn " << i << " at " << turns[i] << " s";
}

// ---- Potions ----

TEST_F(HuntTest, APotionCountOfZeroHidesTheCounterAndNothingShowsItAgain) {
    Deliver("133000", 0, "0|");
    EXPECT_EQ(lord->nPotionCount, 0);
    EXPECT_EQ(town->lb_PotionCount->text, "0");
    EXPECT_FALSE(town->lb_PotionCount->gameObject()->activeSelf());
    EXPECT_FALSE(town->spr_Potion->gameObject()->activeSelf());
    Deliver("133000", 0, "3|");
    EXPECT_EQ(lord->nPotionCount, 3);
    EXPECT_EQ(town->lb_PotionCount->text, "3");
    EXPECT_FALSE(town->lb_PotionCount->gameObject()->activeSelf());
    EXPECT_FALSE(town->spr_Potion->gameObject()->activeSelf());
    ExpectRefusals("133000", {{1, "군주를 찾을 수 없습니다."}}, [&] { return lord->nPotionCount == 3; });
}

class PotionTest : public HuntTest {
  protected:
    void SetUp() override {
        HuntTest::SetUp();
        if (HasFatalFailure()) return;
        // The potion's sound is played through this component, which the base fixture does not
        // create.
        eng::GameObject::Create("SOUND01")->AddComponent<SOUND01>();
        testsupport::SetFigures(*lord, {.hp = 2000});
        lord->nNowHP = 100;
        lord->DrawHP();
        // As if a potion request were already out, which is the state a 133100 reply meets.
        lord->bPotioning = true;
    }
    // Initialised while the fixture is built, so the recording backend is in place before SetUp
    // creates SOUND01.
    eng::NullAudioBackend& rec = eng::Audio::UseNullBackend();
};

TEST_F(PotionTest, ATakenPotionSoundsSetsTheHPAsksForTheCountAndAllowsTheNext) {
    rec.Clear();
    Drain();
    // The field is the new HP, not an amount to add: 100 becomes 1500, not 1600, and 1500 of 2000
    // fills the gauges to 0.75.
    Deliver("133100", 0, "1500|");
    const std::vector<eng::AudioEvent> heard = rec.Heard();
    // This is a resource path while the event holds a bare clip name, so the ends are compared;
    // the slash stops a clip from matching the tail of a longer name.
    const std::string potion = SOUND01::ResourceOf(SOUNDIDX01::USER_POTION);
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(),
                            [&](const eng::AudioEvent& e) { return potion.ends_with("/" + e.clipName); }));
    EXPECT_EQ(lord->nNowHP, 1500);
    EXPECT_FLOAT_EQ(lord->spr_HPNowGage->fillAmount, 0.75f);
    EXPECT_FLOAT_EQ(lord->spr_HPPastGage->fillAmount, 0.75f);
    EXPECT_EQ(town->lb_HP->text, "1,500 / 2,000");
    EXPECT_FLOAT_EQ(town->spr_HP->fillAmount, 0.75f);
    EXPECT_FALSE(lord->bPotioning);
    EXPECT_EQ(Drain("133000"), (std::vector<Sent>{{"133000", {"1001"}}}));
}

TEST_F(PotionTest, ARefusedPotionKeepsTheLordWaitingForOne) {
    ExpectRefusals(
        "133100",
        {{1, "군주를 찾을 수 없습니다."}, {2, "군주가 탈진 상태입니다."}, {3, "장착한 환단이 없습니다."}},
        [&] { return lord->bPotioning && lord->nNowHP == 100; });
}

// ---- HP regeneration ----

TEST_F(HuntTest, RegenerationGroupsOnlyTheHPInTheLordWindowAndBothFiguresInTheTown) {
    // The lord window has a maximum of its own, apart from the lord's figures that the town's
    // label uses, so both are set to 2000.
    P_Inventory::g_Instance->nMaxHp = 2000;
    testsupport::SetFigures(*lord, {.hp = 2000});
    lord->nNowHP = 10;
    lord->DrawHP();
    Deliver("130000", 0, "1500|");
    EXPECT_EQ(P_Inventory::g_Instance->lb_Top_Value_HP->text, "1,500 / 2000");
    EXPECT_EQ(town->lb_HP->text, "1,500 / 2,000");
    EXPECT_EQ(lord->nNowHP, 1500);
    EXPECT_FLOAT_EQ(lord->spr_HPNowGage->fillAmount, 0.75f);
    EXPECT_FLOAT_EQ(lord->spr_HPPastGage->fillAmount, 0.75f);
    ExpectRefusals("130000", {}, [&] { return lord->nNowHP == 1500; });
}

// ---- Resurrection ----

TEST_F(HuntTest, AStartedResurrectionLaysTheLordInTheBedAndCountsItsTimeDown) {
    // The death icon is left running and visible, so the reply has something to stop and hide.
    lord->Ani_Die->FrameAni("부활아이콘", 0.4f, 4, true);
    lord->Ani_Die->gameObject()->SetActive(true);
    P_DrugStore* store = P_DrugStore::g_Instance;
    // 3725 s are 1 h, 2 min and 5 s, shown as 01:02:05.
    Deliver("130100", 0, "3725|");
    EXPECT_FALSE(lord->Ani_Die->gameObject()->activeSelf());
    EXPECT_EQ(lord->Ani_Die->spr_Item->spriteName, "부활아이콘4");
    EXPECT_EQ(store->spr_Heal_BG_ING->spriteName, "부활그림");
    EXPECT_TRUE(store->obj_Heal_ING->activeSelf());
    EXPECT_TRUE(store->bResurrection);
    EXPECT_EQ(store->nResurrectionTime, 3725);
    EXPECT_EQ(store->lb_Heal_Time->text, "01:02:05");
    // Slightly over one second, so exactly one tick of the countdown has passed.
    app.RunSeconds(1.02f);
    EXPECT_EQ(store->lb_Heal_Time->text, "01:02:04");

    // Undone by hand, so that the predicate below can show that a refusal starts no resurrection.
    store->nResurrectionTime = 0;
    store->bResurrection = false;
    ExpectRefusals("130100",
                   {{1, "군주가 탈진상태가 아닙니다."},
                    {2, "군주를 찾을 수 없습니다."},
                    {3, "군주가 다른 임무를 수행하고 있습니다."}},
                   [&] { return !store->bResurrection; });
}

TEST_F(HuntTest, TheResurrectionsEndAsksForTheHeroesEmptiesTheBedAndBringsTheLordBackWithOneHP) {
    P_DrugStore* store = P_DrugStore::g_Instance;
    // Fills the bed first, so that the end of the resurrection has something to clear.
    Deliver("130100", 0, "30|");
    testsupport::SetFigures(*lord, {.hp = 2000});
    // HP below zero, the death state and the battle flag are all set, so each has to be put right
    // by the reply.
    lord->nNowHP = -5;
    lord->SetAni(DIE);
    lord->bBattle = true;
    Drain();
    Deliver("130150", 0);
    EXPECT_EQ(Drain("115000"), (std::vector<Sent>{{"115000", {"1001"}}}));
    EXPECT_EQ(town->TimerItem_HeroHeal->lb_GetItemValue->text, "부활완료");
    EXPECT_FALSE(store->bResurrection);
    EXPECT_EQ(store->spr_Heal_BG_ING->spriteName, "부활그림_빈침대");
    EXPECT_FALSE(store->obj_Heal_ING->activeSelf());
    EXPECT_EQ(lord->ani_State, STAY);
    EXPECT_FALSE(lord->bBattle);
    EXPECT_EQ(lord->nNowHP, 1);
    // 1 of 2000 would be 0.0005, but the gauge keeps a visible minimum of 0.01.
    EXPECT_FLOAT_EQ(lord->spr_HPNowGage->fillAmount, 0.01f);
    EXPECT_EQ(town->lb_HP->text, "1 / 2,000");

    ExpectRefusals(
        "130150",
        {{1, "군주가 탈진상태가 아닙니다."}, {2, "군주를 찾을 수 없습니다."}, {3, "군주가 치료 중 입니다."}},
        [&] { return lord->nNowHP == 1; });
}

// ---- Malformed bodies ----

struct MalformedCase {
    const char* name;
    const char* code;
    // Delivered with result 0, so the reply gets past the refusals and fails on its fields.
    const char* body;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class MalformedHuntReplyTest : public HuntTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedHuntReplyTest, IsLoggedAndDroppedLeavingTheFieldAsItWas) {
    const MalformedCase& c = GetParam();
    testsupport::SetFigures(*lord, {.hp = 500});
    Monster* m = Killed();  // a pending kill, a body to give boxes to
    ASSERT_NE(m, nullptr);
    // Leaves bCheckMonsterStart set, so the malformed start replies are not simply ignored as
    // unasked and the flag can be checked afterwards.
    Monster* asked = Tapped(3002);
    ASSERT_NE(asked, nullptr);
    P_DrugStore::g_Instance->nResurrectionTime = 0;
    const size_t monsters = field->lItem.size();
    const int32_t hp = lord->nNowHP;
    // The fight above may have logged lines of its own; the message looked for must come from this
    // reply.
    app.ClearLog();
    Deliver(c.code, 0, c.body);
    EXPECT_TRUE(app.LoggedContaining("reply with missing or malformed fields, dropped"));
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(field->lItem.size(), monsters);
    EXPECT_EQ(lord->nNowHP, hp);
    EXPECT_TRUE(proto->bCheckMonsterStart);
    EXPECT_EQ(field->Monster_Kill.get(), m);
    // The body has to be read in full before anything is applied: "0|2|7|x|..." holds a good count
    // of 2 ahead of the bad value, yet no box may be counted.
    EXPECT_EQ(m->nDropBoxCount, 0);
    EXPECT_EQ(P_DrugStore::g_Instance->nResurrectionTime, 0);
}

// The short bodies lack trailing fields, such as six of seven for the start, and 99999999999 does
// not fit in 32 bits, whose signed maximum is 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Bodies, MalformedHuntReplyTest,
    ::testing::Values(MalformedCase{"RegenerationEmpty", "130000", ""},
                      MalformedCase{"RegenerationNotANumber", "130000", "abc|"},
                      MalformedCase{"ResurrectionWithoutSeconds", "130100", ""},
                      MalformedCase{"PushShort", "131000", "4001|10|"},
                      MalformedCase{"PushLevelNotANumber", "131000", "4001|ten|0|"},
                      MalformedCase{"StartShort", "131100", "900|90|20|10|15|5|"},
                      MalformedCase{"StartHugeNumber", "131100", "99999999999|90|20|10|15|5|15|"},
                      MalformedCase{"KillShort", "131700", "0|2|7|1|"},
                      MalformedCase{"KillPairNotANumber", "131700", "0|2|7|x|0|0|0|0|0|0|0|0|"},
                      MalformedCase{"PotionCountEmpty", "133000", ""},
                      MalformedCase{"PotionEmpty", "133100", "|"}),
    testsupport::CaseName());

// ---- End to end ----

TEST_F(HuntTest, AHuntOverTheWireFromThePushToTheBoxesAndTheNextMonster) {
    using testsupport::ReplyWriter;
    // The answers are set before any push, so the server can reply as soon as the game asks. A
    // monster with 40 HP and no defence or evasion falls to the lord's first blow of 100.
    mainServer.OnReply("131100", ReplyWriter("131100").Head(0, 0).Text("40|5|0|0|0|0|15|").Frame(true));
    mainServer.OnReply("131500", ReplyWriter("131500").Head(0, 0).Frame(true));
    mainServer.OnReply("131700",
                       ReplyWriter("131700").Head(0, 0).Text("0|2|82|3|86|2|0|0|0|0|0|0|").Frame(true));
    auto push = [&](int32_t id) {
        return mainServer.Push(
            ReplyWriter("131000").Head(0, 0).Text(std::to_string(id) + "|12|0|").Frame(true));
    };
    // Every spot taken, and one more waiting.
    for (int32_t id = 5001; id <= 5011; ++id)
        ASSERT_TRUE(push(id));
    // Ids 5001 to 5010 fill the ten spots, and 5011 waits in lStayNormalMonster.
    ASSERT_TRUE(app.RunUntil([&] { return field->lStayNormalMonster.size() == 1; }));
    ASSERT_EQ(field->lItem.size(), 10u);
    testsupport::SetFigures(*lord, {.hp = 1000, .attack = 100, .evasion = 100});

    Monster* m = field->lItem.front()->GetComponent<Monster>();
    const eng::Ref<Monster> body = m;
    // Clicks the real button, so its wiring is tested too, where Tapped calls the handler
    // directly.
    ASSERT_TRUE(m->btn_Figure->Click());
    const std::optional<Request> start = app.RunUntilRequest(mainServer, "131100");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->fields, (std::vector<std::string>{"1001", "5001"}));
    ASSERT_TRUE(app.RunUntil([&] { return m->ani_State == DIE; }));
    EXPECT_EQ(town->lb_Fatigue->text, "피로도 15 / 200");
    const std::optional<Request> blow = app.RunUntilRequest(mainServer, "131500");
    ASSERT_TRUE(blow);
    // The lord still has his full 1000 HP, as the monster fell before it could strike back.
    EXPECT_EQ(blow->fields, (std::vector<std::string>{"1001", "1000", "0"}));
    const std::optional<Request> kill = app.RunUntilRequest(mainServer, "131700");
    ASSERT_TRUE(kill);
    EXPECT_EQ(kill->fields, (std::vector<std::string>{"1001", "5001", "0"}));

    ASSERT_TRUE(app.RunUntil([&] { return m->nDropBoxCount == 2; }));
    EXPECT_TRUE(Shown(m->btn_Box1));
    EXPECT_TRUE(Shown(m->btn_Box2));
    EXPECT_EQ(m->nBoxItemType2, 86);
    // The item's picture comes some time after the count, so it is waited for; its sprite is named
    // by the type and the label shows the value.
    ASSERT_TRUE(app.RunUntil([&] { return m->spr_Item2->spriteName == "86"; }));
    EXPECT_EQ(m->lb_Value2->text, "+2");

    // The body goes 7 s after the clean blow, and the waiting monster takes its spot.
    ASSERT_TRUE(app.RunUntil([&] { return !body; }, 60 * 8));
    EXPECT_TRUE(field->lStayNormalMonster.empty());
    ASSERT_EQ(field->lItem.size(), 10u);
    EXPECT_EQ(Spawned()->nMonsterUnique, 5011);
    EXPECT_EQ(Drain("131700").size(), 1u);  // one kill report

    // With the hunt on and no fight, the next monster comes beside the lord and is fought at once.
    SetAutoHunt(true);
    // The lord's own spot is reckoned from where he stands, so he is placed first: 565 plus this
    // monster's distance of 80 gives 645.
    lord->gameObject()->localPosition = {565, 730, 0};
    Drain();
    // The ten ordinary spots are all taken, yet this monster does not wait, because the lord's
    // spot is separate from them.
    ASSERT_TRUE(push(5012));
    const std::optional<Request> autoStart = app.RunUntilRequest(mainServer, "131100");
    ASSERT_TRUE(autoStart);
    EXPECT_EQ(autoStart->fields, (std::vector<std::string>{"1001", "5012"}));
    const Monster* beside = Spawned();
    EXPECT_EQ(beside->nSpot, BattleManager::kLordSpot);
    EXPECT_EQ(beside->gameObject()->localPosition, (eng::Vec3{565 + 80, 730, 0}));  // "원숭이"
}

}  // namespace
