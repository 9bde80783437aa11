/*
 * Checks what a tap on a roster row does, which depends on the screens that are open behind the
 * roster. Eight screens are tried in a fixed order, and the first open one either takes the hero,
 * which closes the roster, or refuses him, which ends the tap and leaves the roster open. With
 * none of them open, a hero's row asks for his details instead. The tests open screens, feed the
 * roster a single record, tap its row, and then read which hero the screen holds, what the message
 * box says and whether the roster is still shown. The screens are shared instances that keep their
 * hero between taps, so loops clear or replace him on purpose.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "army_battle/PF_DUNGEON_LIST.h"
#include "army_battle/P_BARRACKS.h"
#include "army_battle/P_COMMAND_POST.h"
#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroInfo.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/HeroTest.h"
#include "heroes_items/ItemTable.h"
#include "heroes_items/P_Event_FindHero.h"
#include "heroes_items/P_Event_SelectHero.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_Upgrade.h"
#include "heroes_items/P_ITEM_SALE.h"
#include "heroes_items/P_ItemInfo.h"
#include "miniwar/P_MINIWAR_ATK_SETTING.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "town/P_Top.h"

namespace {

using herotest::Hero;
using herotest::Lord;
using testsupport::HeroRecord;
using testsupport::SentList;

constexpr int64_t kHeroId = 8;
// Several screens share these refusals, and they are compared in full, down to the full stop that
// kStarving does not have.
constexpr const char* kAutoHunting = "군주가 자동사냥중입니다.";
constexpr const char* kStarving = "굶주림으로 인하여 임무수행이 불가능합니다";
constexpr const char* kNoTroops = "이 장수는 보유하고있는 병력이 없습니다.";
constexpr const char* kInjured = "이 장수가 보유하고있는 병력이 부상을 입은 상태입니다.";
constexpr const char* kResting = "이 장수가 보유하고있는 병력이 휴식 상태입니다.";
constexpr const char* kLordChosen = "군주는 이미 선택되어있습니다.";
constexpr const char* kHeroChosen = "이미 선택된 장수입니다.";

// A hero fit for every screen: troops of swords, loyal and keen.
HeroRecord Soldier(int64_t id = kHeroId) {
    HeroRecord h = Hero(id, 4, 1);
    h.nArmyType = 1;
    h.nArmyCount = 40;
    // Loyalty and morale are kept in hundredths: 8000 is 80, well above the command post's floor
    // of 50, which is 5000 here.
    h.nArmyFaith = 8000;
    h.nArmyTraining = 6000;
    h.nArmyMorale = 7000;
    return h;
}

HeroRecord ArmedLord() {
    // Begins as a fit soldier with the lord's id of -1, so that a refusal comes from his being the
    // lord and not from weak troops.
    HeroRecord h = Soldier(-1);
    h.nGrade = 0;
    h.nHeroType = 3;
    return h;
}

class HeroPickerTest : public herotest::HeroTest {
  protected:
    void SetUp() override {
        HeroTest::SetUp();
        // A fatal failure in the base's SetUp does not stop this function by itself.
        if (HasFatalFailure()) return;
        find = P_Event_FindHero::g_Instance;
        select = P_Event_SelectHero::g_Instance;
        guild = P_Top::g_Instance;
        sale = P_ITEM_SALE::g_Instance;
        barracks = P_BARRACKS::g_Instance;
        post = P_COMMAND_POST::g_Instance;
        tower = P_CLOUDTOWER_SETTING::g_Instance;
        war = P_MINIWAR_ATK_SETTING::g_Instance;
        ASSERT_TRUE(find && select && guild && sale && barracks && post && tower && war);
        // The command post and the tower count from one, so 3 means pflist[2] and the tower's 2
        // means nHeroUnique[1].
        post->nDungeonIndex = 3;
        tower->nOnBtn = 2;
        war->maxhero = 5;
        // The board war counts from zero, so this is nHeroUnique[4], the last of the five slots
        // allowed by maxhero.
        war->nOnBtn = 4;
    }

    // The roster opened as a picker with one row of this hero; the row returned.
    HeroItem* Pick(const HeroRecord& h) {
        // The second argument false opens the roster as a picker; the details tests pass true.
        roster->EnablePOP(true, false);
        proto->req_HeroList();
        ShowHeroes({h});
        // Drained so that a test sees the requests of the tap and not those of filling the roster.
        SentSinceLastCall();
        return Row(0);
    }
    // The row's tap, through its button.
    static void Tap(HeroItem* row) {
        // Going through the button also covers its wiring, which a direct call of the row's
        // handler would skip.
        row->gameObject()->FindChild("BG")->GetComponent<eng::ui::Button>()->Click();
    }
    void CloseBox() {
        if (BoxShown()) cPopMsg::g_Instance->OnExit();
    }
    bool RosterOpen() const { return Shown(roster->p_Pop); }

    // The eight screens in the order the pick tries them, with the hero each holds.
    struct Screen {
        const char* name;
        eng::ui::Panel* panel;
        // A function and not a value, so that the hero is read anew after each tap.
        std::function<int64_t()> hero;
    };
    // The order is part of what is tested: the first test closes the screens from the front, and
    // the shared checks use the first six. A new screen has to be put in at its place in the
    // pick's order. The functions hold the fixture's pointer and must not outlive it.
    std::vector<Screen> Screens() {
        return {
            {"find-fortune event", find->p_Pop, [this] { return find->nHeroUnique; }},
            {"recruitment event", select->p_Pop, [this] { return select->nHeroUnique; }},
            {"merchant guild", guild->p_Pop, [this] { return guild->nHeroUnique; }},
            {"sale registration", sale->p_Pop, [this] { return sale->nHeroUnique; }},
            {"barracks", barracks->p_Pop, [this] { return barracks->nHeroUnique; }},
            {"command post", post->p_Pop, [this] { return PostRow().nHeroUnique; }},
            {"tower setup", tower->p_Pop, [this] { return tower->nHeroUnique[1]; }},
            {"board war", war->p_Pop, [this] { return war->nHeroUnique[4]; }},
        };
    }
    // Matches the nDungeonIndex of 3 set in SetUp; a test that changes the index no longer gets
    // the row being filled from here.
    PF_DUNGEON_LIST& PostRow() const { return *post->pflist[2]; }

    P_Event_FindHero* find = nullptr;
    P_Event_SelectHero* select = nullptr;
    P_Top* guild = nullptr;
    P_ITEM_SALE* sale = nullptr;
    P_BARRACKS* barracks = nullptr;
    P_COMMAND_POST* post = nullptr;
    P_CLOUDTOWER_SETTING* tower = nullptr;
    P_MINIWAR_ATK_SETTING* war = nullptr;
};

// ---- Which screen takes the click ----

TEST_F(HeroPickerTest, TheFirstOpenScreenTakesTheHeroAndNoOtherDoes) {
    const std::vector<Screen> screens = Screens();
    for (const Screen& s : screens)
        Open(s.panel);
    for (size_t first = 0; first < screens.size(); ++first) {
        SCOPED_TRACE(screens[first].name);
        // Each round has an id of its own, since screens closed earlier keep their hero. In the
        // third round the guild must hold 102 while the first two still hold 100 and 101.
        Tap(Pick(Soldier(100 + static_cast<int64_t>(first))));
        for (size_t i = 0; i < screens.size(); ++i)
            EXPECT_EQ(screens[i].hero() == 100 + static_cast<int64_t>(first), i == first) << screens[i].name;
        EXPECT_FALSE(RosterOpen());
        // Closing the screen that has just been served makes the next in the list the first open
        // one.
        PopupManager::g_Instance->EnablePOP(false, screens[first].panel);
    }
}

TEST_F(HeroPickerTest, WithTheBarracksAndTheTowerOpenTheBarracksAloneGetsTheHero) {
    // The tower is opened first and still loses, so the fixed order decides and not the order of
    // opening.
    Open(tower->p_Pop);
    Open(barracks->p_Pop);
    Tap(Pick(Soldier()));
    EXPECT_EQ(barracks->nHeroUnique, kHeroId);
    EXPECT_EQ(tower->nHeroUnique[1], 0);
}

TEST_F(HeroPickerTest, ARefusalEndsTheClickWithoutFallingThrough) {
    // Both screens are open, so a refusal by the barracks that did not end the tap would go on to
    // the board war. The box and the empty slot together show that one screen alone dealt with it.
    Open(war->p_Pop);
    Open(barracks->p_Pop);
    HeroRecord h = Soldier();
    h.nUse = 1;
    Tap(Pick(h));
    EXPECT_EQ(BoxText(), kStarving);
    EXPECT_EQ(war->nHeroUnique[4], 0);
    EXPECT_TRUE(RosterOpen());
}

// ---- The checks of the missions, the guild, the sale, the barracks and the command post ----

TEST_F(HeroPickerTest, TheLordWhileHuntingAHungryHeroAndOneOnATaskAreNotTaken) {
    // The six that check the lord's hunt, hunger and tasks alike.
    std::vector<Screen> screens = Screens();
    // Leaves out the tower and the board war, which take a hero on a task and have tests of their
    // own.
    screens.resize(6);
    struct Case {
        const char* name;
        HeroRecord hero;
        bool hunting;
        // In the tables of the command post and the tower a null message means the opposite, that
        // the hero is taken.
        const char* message;  // null: passed over without a word
    };
    HeroRecord hungry = Soldier(), busy = Soldier(), hungryLord = ArmedLord();
    hungry.nUse = 1;
    hungryLord.nUse = 1;
    busy.nState = 13;
    busy.nTime = 60;
    const Case cases[] = {
        {"hunting lord", ArmedLord(), true, kAutoHunting},
        {"hungry hero", hungry, false, kStarving},
        {"hungry lord", hungryLord, false, kStarving},
        {"hero on a task", busy, false, nullptr},
    };
    for (const Screen& s : screens) {
        Open(s.panel);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(s.name) + ", " + c.name);
            // The setting stays from case to case, so it is written for each, not just for the
            // hunting lord.
            SetAutoHunt(c.hunting);
            Tap(Pick(c.hero));
            EXPECT_EQ(BoxText(), c.message ? c.message : "");
            if (c.message) {
                EXPECT_EQ(BoxCallback(), "OnExit");
            }
            EXPECT_EQ(s.hero(), 0);
            // A refusal keeps the roster open, with or without a message, so the player can choose
            // another row.
            EXPECT_TRUE(RosterOpen());
            CloseBox();
        }
        // The hunt binds the lord alone, so a hero must be taken while it runs. This also shows
        // that the zeros above came from the checks and not from a screen that takes nobody.
        SetAutoHunt(true);
        Tap(Pick(Soldier()));
        EXPECT_EQ(s.hero(), kHeroId) << s.name << ": a hero while the lord hunts";
        SetAutoHunt(false);
        // Without this the earlier screen would stay first in the order and take the taps meant
        // for the next.
        PopupManager::g_Instance->EnablePOP(false, s.panel);
    }
}

// ---- What each screen gets ----

TEST_F(HeroPickerTest, TheEventsTakeTheHeroWithTheLordFlagAndTheCharmAsANumber) {
    for (bool selecting : {false, true}) {
        for (bool lord : {false, true}) {
            SCOPED_TRACE(std::string(selecting ? "recruitment" : "fortune search") +
                         (lord ? ", lord" : ", hero"));
            eng::ui::Panel* panel = selecting ? select->p_Pop : find->p_Pop;
            Open(panel);
            HeroRecord h = lord ? ArmedLord() : Soldier();
            // Four digits on purpose: the row shows "1,000", and a charm read from that text only
            // up to the comma would arrive as 1.
            h.nATR = 1000;
            Tap(Pick(h));
            EXPECT_EQ(Row(0)->lb_MaeValue->text, "1,000");
            // A generic lambda, so that the same checks apply to both events, whose pointers have
            // different types.
            const auto check = [&](auto* event) {
                EXPECT_FALSE(event->spr_Plus->enabled);
                EXPECT_EQ(event->btn_Hero->normalSprite, lord ? "군주초상2" : "4");
                EXPECT_EQ(event->nHeroUnique, lord ? -1 : kHeroId);
                EXPECT_EQ(event->nKing, lord ? 1 : 0);
                EXPECT_EQ(event->nHeroATR, 1000);
            };
            if (selecting)
                check(select);
            else
                check(find);
            EXPECT_FALSE(RosterOpen());
            PopupManager::g_Instance->EnablePOP(false, panel);
        }
    }
}

TEST_F(HeroPickerTest, TheGuildsEscortIsTheHeroOrTheLordByFlag) {
    for (bool lord : {false, true}) {
        SCOPED_TRACE(lord ? "lord" : "hero");
        guild->EnablePOP(true);
        Tap(Pick(lord ? ArmedLord() : Soldier()));
        EXPECT_FALSE(guild->spr_Plus->enabled);
        EXPECT_EQ(guild->btn_Hero->normalSprite, lord ? "군주초상2" : "4");
        // The lord is marked twice, by the id -1 and by nKing; the sale and the barracks are
        // checked for the id alone.
        EXPECT_EQ(guild->nHeroUnique, lord ? -1 : kHeroId);
        EXPECT_EQ(guild->nKing, lord ? 1 : 0);
        EXPECT_FALSE(RosterOpen());
        guild->EnablePOP(false);
    }
}

TEST_F(HeroPickerTest, TheSaleTakesTheCarrierAndReckonsTheFeeByHisIntellect) {
    struct Case {
        int16_t intellect;
        int32_t rate;
        const char* fee;  // 3 items at 100 gems
    };
    // The fee is count × price × rate, so at intellect 41 it is 3 × 100 × 9 = 2,700. The pairs 40
    // and 41, and 90 and 91, sit on either side of a step, and from 91 on the rate stays at 5
    // however high the intellect.
    const Case cases[] = {{40, 10, "3,000"}, {41, 9, "2,700"}, {65, 8, "2,400"},  {80, 7, "2,100"},
                          {90, 6, "1,800"},  {91, 5, "1,500"}, {1000, 5, "1,500"}};
    Open(sale->p_Pop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intellect);
        sale->SetItemCount(3, "3");
        // The price is in place before the tap, because taking the carrier is what works out the
        // fee.
        sale->ipcount->Set("100", false);
        HeroRecord h = Soldier();
        h.nINT = c.intellect;
        Tap(Pick(h));
        EXPECT_EQ(sale->nHeroUnique, kHeroId);
        EXPECT_EQ(sale->nCashFee, c.rate);
        EXPECT_EQ(sale->lb_Fee->text, c.fee);
        EXPECT_FALSE(RosterOpen());
        // Opened again after each pick, so that the next tap is sure to find this screen open.
        Open(sale->p_Pop);
    }
    Tap(Pick(ArmedLord()));
    EXPECT_EQ(sale->nHeroUnique, -1);
}

TEST_F(HeroPickerTest, TheSalesFeeCountsOneForASingleOrReinforcedItemAndClearsALoneMinus) {
    using Kind = items::ItemAmount::Kind;
    struct Case {
        items::ItemAmount amount;
        const char* price;
        const char* fee;
        const char* priceAfter;
    };
    // A reinforcement of 5 is a level and not a number of pieces, so it is charged as one: 250 ×
    // 10 = 2,500. The last case gives 2 × 2,000,000,000 × 10 = 40,000,000,000, far past 32 bits,
    // so the product needs a wider type. A lone minus is wiped from the field, while a typed zero
    // stays.
    const Case cases[] = {
        {{}, "250", "2,500", "250"},       {{Kind::Reinforce, 5}, "250", "2,500", "250"},
        {{Kind::Count, 3}, "-", "0", ""},  {{Kind::Count, 3}, "", "0", ""},
        {{Kind::Count, 3}, "0", "0", "0"}, {{Kind::Count, 2}, "2000000000", "40,000,000,000", "2000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount.Text() + " × " + c.price);
        // The rate is set by hand, so the fee can be reckoned without a carrier having been
        // picked.
        sale->nCashFee = 10;
        sale->lb_Fee->text = "0";
        sale->SetItem(5001, 84, c.amount);
        sale->ipcount->Set(c.price, false);
        sale->ChangeCashFee();
        EXPECT_EQ(sale->lb_Fee->text, c.fee);
        EXPECT_EQ(sale->ipcount->value, c.priceAfter);
    }
}

TEST_F(HeroPickerTest, TheBarracksTakeTheHeroWithHisTroopsAndLockTheirType) {
    struct Case {
        const char* name;
        uint8_t type;
        int16_t count;
        bool locked;
        const char* listed;
    };
    // The case without troops has to come first: it expects the list to keep the "창병" chosen
    // before the loop, and each later case replaces that. Type 9 shows that a type beyond 7 is
    // listed like 7.
    const Case cases[] = {
        {"no troops", 0, 0, false, "창병"}, {"swords", 1, 40, true, "검병"},
        {"spears", 2, 10, true, "창병"},    {"bows", 3, 10, true, "궁병"},
        {"horses", 4, 10, true, "기병"},    {"gun", 5, 10, true, "포수"},
        {"shield", 6, 10, true, "방패병"},  {"cannon", 7, 10, true, "총통수"},
        {"type 9", 9, 10, true, "총통수"},
    };
    Open(barracks->p_Pop);
    // Stands for the player's own choice, which a hero without troops must neither change nor
    // lock.
    barracks->pl_unittype->SetValue("창병");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroRecord h = Soldier();
        h.nArmyType = c.type;
        h.nArmyCount = c.count;
        Tap(Pick(h));
        EXPECT_FALSE(barracks->spr_Plus->enabled);
        EXPECT_EQ(barracks->btn_Hero->normalSprite, "4");
        EXPECT_EQ(barracks->nHeroUnique, kHeroId);
        EXPECT_EQ(barracks->lb_Title_Ment->text, "모집인원(" + std::to_string(c.count) + "/60)");
        // The limit of 60 is the hero's and does not move with his present troops; 40 of them read
        // "(40/60)".
        EXPECT_EQ(barracks->nMaxArmy, 60);
        EXPECT_EQ(barracks->nNowArmy, c.count);
        EXPECT_EQ(barracks->pl_unittype->locked(), c.locked);
        EXPECT_EQ(barracks->pl_unittype->value, c.listed);
        Open(barracks->p_Pop);
    }
    Tap(Pick(ArmedLord()));
    EXPECT_EQ(barracks->nHeroUnique, -1);
}

TEST_F(HeroPickerTest, TheCommandPostPreviewsTheArmyInTheRowBeingFilled) {
    struct Case {
        uint8_t type;
        const char *atk, *hp, *def, *name;
    };
    // The figures are for the 40 troops of Soldier. Swords at 40, 400 and 80 come to 1, 10 and 2
    // per man, and bows at 80, 400 and 40 to 2, 10 and 1. Type 8 is treated like 7.
    const Case cases[] = {
        {1, "40", "400", "80", "검병"},   {2, "40", "600", "80", "창병"},   {3, "80", "400", "40", "궁병"},
        {4, "80", "800", "80", "기병"},   {5, "120", "400", "40", "포수"},  {6, "40", "600", "160", "방패병"},
        {7, "160", "320", "0", "총통수"}, {8, "160", "320", "0", "총통수"},
    };
    Open(post->p_Pop);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        HeroRecord h = Soldier();
        h.nArmyType = c.type;
        Tap(Pick(h));
        PF_DUNGEON_LIST& row = PostRow();
        EXPECT_FALSE(row.spr_Plus->enabled);
        EXPECT_EQ(row.btn_Hero->normalSprite, "4");
        EXPECT_EQ(row.nHeroUnique, kHeroId);
        EXPECT_TRUE(row.spr_ani_change_bg->enabled);
        EXPECT_EQ(row.lb_atk->text, c.atk);
        EXPECT_EQ(row.lb_hp->text, c.hp);
        EXPECT_EQ(row.lb_def->text, c.def);
        EXPECT_EQ(row.lb_unittype1->text, c.name);
        // The neighbouring row would be filled if the index were taken as counting from zero or
        // were off by one downwards.
        EXPECT_EQ(post->pflist[1]->nHeroUnique, 0) << "only the row being filled";
        Open(post->p_Pop);
    }
    Tap(Pick(ArmedLord()));
    EXPECT_EQ(PostRow().nHeroUnique, -1);
}

TEST_F(HeroPickerTest, TheCommandPostRefusesAnArmyWithoutTroopsInjuredOrBelowFiftyButTakesAResting) {
    struct Case {
        const char* name;
        int16_t count, faith, morale;
        uint8_t state;
        const char* message;  // null: taken
    };
    // 4999 is refused and 5000 taken, so the floor itself is good enough. Army state 1 is refused
    // but 2 is not, which sets this screen apart from the tower and the board war.
    const Case cases[] = {
        {"no troops", 0, 8000, 8000, 0, kNoTroops},
        {"injured", 40, 8000, 8000, 1, kInjured},
        {"loyalty 49.99", 40, 4999, 8000, 0, "이 장수가 보유하고있는 병력의 충성도가 50미만입니다."},
        {"morale 49.99", 40, 8000, 4999, 0, "이 장수가 보유하고있는 병력의 사기가 50미만입니다."},
        {"loyalty and morale 50", 40, 5000, 5000, 0, nullptr},
        {"resting", 40, 8000, 8000, 2, nullptr},
    };
    Open(post->p_Pop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared each turn, so that a zero after a refusal cannot be confused with the hero of an
        // earlier turn.
        PostRow().nHeroUnique = 0;
        HeroRecord h = Soldier();
        h.nArmyCount = c.count;
        h.nArmyFaith = c.faith;
        h.nArmyMorale = c.morale;
        h.nArmyState = c.state;
        Tap(Pick(h));
        EXPECT_EQ(BoxText(), c.message ? c.message : "");
        EXPECT_EQ(PostRow().nHeroUnique, c.message ? 0 : kHeroId);
        EXPECT_EQ(RosterOpen(), c.message != nullptr);
        CloseBox();
        Open(post->p_Pop);
    }
}

TEST_F(HeroPickerTest, ACommandPostRowOutsideItsSixIsNotFilled) {
    Open(post->p_Pop);
    // The rows count from one, so 0 and 7 are the nearest values outside. Taken as they are, they
    // would reach before or behind the six entries of pflist.
    for (int32_t index : {0, 7}) {
        SCOPED_TRACE(index);
        post->nDungeonIndex = index;
        Tap(Pick(Soldier()));
        for (const PF_DUNGEON_LIST* row : post->pflist)
            EXPECT_EQ(row->nHeroUnique, 0);
        // Nobody was taken, so the roster stays, unlike at the tower, where a slot out of range
        // still closes it.
        EXPECT_TRUE(RosterOpen());
    }
}

TEST_F(HeroPickerTest, TheTowerRefusesTheLordAndAnyArmyThatCannotFight) {
    struct Case {
        const char* name;
        HeroRecord hero;
        const char* message;
    };
    HeroRecord hungry = Soldier(), none = Soldier(), injured = Soldier(), resting = Soldier(),
               busy = Soldier();
    hungry.nUse = 1;
    none.nArmyCount = 0;
    injured.nArmyState = 1;
    resting.nArmyState = 2;
    busy.nState = 20;
    busy.nTime = 500;
    // Null means taken here. The hero on a task has to be last, because he stays in the slot and
    // the check after the loop relies on finding him there.
    const Case cases[] = {
        {"the lord", ArmedLord(), kLordChosen}, {"hungry", hungry, kStarving},
        {"no troops", none, kNoTroops},         {"injured", injured, kInjured},
        {"resting", resting, kResting},         {"on a task", busy, nullptr},
    };
    Open(tower->p_Pop);
    // The hunt is on for all cases: the lord is still turned away as already chosen and not as
    // hunting, and heroes are not affected.
    SetAutoHunt(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tower->nHeroUnique = {};
        Tap(Pick(c.hero));
        EXPECT_EQ(BoxText(), c.message ? c.message : "");
        EXPECT_EQ(tower->nHeroUnique[1], c.message ? 0 : kHeroId);
        CloseBox();
        Open(tower->p_Pop);
    }
    // The last case left this same id in the slot, and opening the tower again did not clear it,
    // so a second pick of him is refused.
    Tap(Pick(Soldier()));
    EXPECT_EQ(BoxText(), kHeroChosen);
}

TEST_F(HeroPickerTest, TheTowersSlotButtonChoosesWhichOfItsFourSlotsTakesTheHero) {
    Open(tower->p_Pop);
    // Buttons 1 to 4 fill the entries 0 to 3. 0 and 5 fill none, yet the pick counts as done and
    // the roster closes.
    for (int32_t slot : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(slot);
        // Without the reset the second turn would be refused, since the same hero would already
        // hold a slot.
        tower->nHeroUnique = {};
        tower->nOnBtn = slot;
        Tap(Pick(Soldier()));
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(tower->nHeroUnique[static_cast<size_t>(i)], i == slot - 1 ? kHeroId : 0);
        EXPECT_FALSE(RosterOpen());
        Open(tower->p_Pop);
    }
}

TEST_F(HeroPickerTest, TheBoardWarRefusesOutLoudButQuietlyDuringItsAutoFill) {
    struct Case {
        const char* name;
        HeroRecord hero;
        const char* message;
    };
    HeroRecord hungry = Soldier(), injured = Soldier(), resting = Soldier(), chosen = Soldier(9),
               busy = Soldier();
    hungry.nUse = 1;
    injured.nArmyState = 1;
    resting.nArmyState = 2;
    busy.nState = 13;
    busy.nTime = 80;
    const Case cases[] = {
        {"hungry", hungry, kStarving},
        {"injured", injured, kInjured},
        {"resting", resting, kResting},
        {"chosen", chosen, kHeroChosen},
        {"lord chosen", ArmedLord(), kLordChosen},
    };
    Open(war->p_Pop);
    for (bool automatic : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (automatic ? ", auto-fill" : ""));
            war->nHeroUnique = {};
            // The lord and hero 9 hold other slots than the one being filled, so the two refusals
            // for a double choice have something to find while slot 4 remains empty.
            war->nHeroUnique[0] = -1;
            war->nHeroUnique[2] = 9;
            war->bolauto = automatic;
            Tap(Pick(c.hero));
            // The auto-fill silences the message but not the check: the slot must stay empty
            // either way.
            EXPECT_EQ(BoxText(), automatic ? "" : c.message);
            EXPECT_EQ(war->nHeroUnique[4], 0);
            CloseBox();
        }
    }
    // Taken: on a task, and a hero chosen only past the slots the lord may fill.
    war->bolauto = false;
    war->nHeroUnique = {};
    // Slot 7 lies beyond the five of maxhero, so the same id there does not count as chosen.
    war->nHeroUnique[7] = kHeroId;
    Tap(Pick(busy));
    EXPECT_EQ(war->nHeroUnique[4], kHeroId);
    EXPECT_FALSE(RosterOpen());
}

TEST_F(HeroPickerTest, TheBoardWarsPickKeepsTheLoyaltyInHundredthsOnTheRow) {
    Open(war->p_Pop);
    HeroRecord h = Soldier();
    // Differs from the soldier's morale of 7000, so the check tells which of the two values
    // reached nMorale, and the odd 51 hundredths would be lost by any rounding to whole points.
    h.nArmyFaith = 8751;
    // The row is kept in a variable because it is read again after the tap has closed the roster.
    HeroItem* row = Pick(h);
    Tap(row);
    EXPECT_EQ(row->nMorale, 8751);
    EXPECT_EQ(war->nHeroUnique[4], kHeroId);
}

// ---- No picker open: the details ----

TEST_F(HeroPickerTest, AHeroRowOpensHisDetailsAndLeavesTheRosterOpen) {
    // With the second argument true the roster is no picker, so a tap leads to the details.
    roster->EnablePOP(true, true);
    proto->req_HeroList();
    // The 13 returns as the portrait's sprite and as the key of the name, the 29 as the level.
    HeroRecord h = Hero(kHeroId, 13, 4, 29);
    h.nSTR = 1000;
    h.nLEAD = 1234;
    h.nINT = 5;
    h.nATR = 77;
    ShowHeroes({h});
    SentSinceLastCall();
    Tap(Row(0));
    const HeroInfo* info = HeroInfo::g_Instance;
    EXPECT_EQ(info->lb_Level->text, "LV.29");
    EXPECT_EQ(info->nLevel, 29);
    EXPECT_EQ(info->spr_Grade->spriteName, "장수등급_명장");
    EXPECT_EQ(info->spr_Profile->spriteName, "13");
    EXPECT_EQ(info->lb_Name->text, P_Hero::SetHeroName(13));
    // The details write the plain number, while the roster row groups its digits, as in "1,000".
    EXPECT_EQ(info->lb_STR->text, "1000");
    EXPECT_EQ(info->lb_LEAD->text, "1234");
    EXPECT_EQ(info->lb_INT->text, "5");
    EXPECT_EQ(info->lb_ATR->text, "77");
    // The message box, the item details and the upgrade screen all receive the hero at the tap, so
    // what they do next concerns him.
    EXPECT_EQ(cPopMsg::g_Instance->nOutHeroUnique, kHeroId);
    EXPECT_EQ(P_ItemInfo::g_Instance->nHeroUnique, kHeroId);
    EXPECT_EQ(P_Hero_Upgrade::g_Instance->nHeroUnique, kHeroId);
    // The fields above are filled from the row at once, but the panel waits for the answer to this
    // request.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1151001", "1001|8|"}}));
    EXPECT_TRUE(RosterOpen());
    EXPECT_FALSE(Shown(info->p_Pop)) << "the reply opens them";
}

TEST_F(HeroPickerTest, TheLordsRowAndAnEmptySlotDoNothingWithNoPickerOpen) {
    roster->EnablePOP(true, true);
    proto->req_HeroList();
    ShowHeroes({Lord()});
    SentSinceLastCall();
    Tap(Row(0));
    // The list holds the lord alone, so the second row is an empty slot.
    Tap(Row(1));
    EXPECT_EQ(SentSinceLastCall(), SentList{});
    EXPECT_TRUE(RosterOpen());
    EXPECT_FALSE(BoxShown());
}

TEST_F(HeroPickerTest, AnEmptySlotIsNoPick) {
    Open(tower->p_Pop);
    roster->EnablePOP(true, false);
    // An empty list still leaves slots to tap. Pick is not used here, since it needs a hero to
    // show.
    ShowHeroes({});
    Tap(Row(0));
    // The tower is open and ready to take a hero, so the zero comes from the empty slot itself;
    // had it been taken as a pick, the roster would also have closed.
    EXPECT_EQ(tower->nHeroUnique[1], 0);
    EXPECT_TRUE(RosterOpen());
}

}  // namespace
