/*
 * Drives the lord's window of the town scene, from opening and closing it to its bag cells, worn
 * items, aura backdrops, falling lights, merging and bag expansion. Most tests push a server reply
 * in through the Deliver helpers, run a handler or some frames, then read the window's public
 * fields and the requests collected by SentSinceLastCall. That call hands over what was sent since
 * it was last made, so a test calls it once beforehand to drop earlier traffic. A request's code
 * is its reply's code with a 1 behind it: 1160001 asks for the list that 116000 brings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "army_battle/GiftBox_Line.h"
#include "core/AnimationItem.h"
#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAnimation.h"
#include "heroes_items/G_EquitSlot.h"
#include "heroes_items/Inventory_Item.h"
#include "heroes_items/P_Inventory.h"
#include "support/ReplyWriter.h"
#include "support/TownScene.h"
#include "town/MainGameUIManager.h"

namespace {

using testsupport::ItemRecord;
using testsupport::ReplyWriter;
using testsupport::SentList;

// Builds the lord's record as fields closed by '|', with the level in front. The other values are
// the same at any level, so two calls differ in nothing but the level under test.
std::string KingInfoAtLevel(int level) {
    return std::to_string(level) + "|340|1000|85|60|420|500|5.5|3|2.5|12|10|8|9|150|0|0|";
}

// Starts each test with a town already open and the window found but not yet shown; tests that
// need it on screen call Open themselves.
class P_InventoryTest : public testsupport::TownScene {
  protected:
    void SetUp() override {
        TownScene::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check OpenTown would run on a scene that was not built.
        if (HasFatalFailure()) return;
        OpenTown();
        window = P_Inventory::g_Instance;
        ASSERT_NE(window, nullptr);
    }

    // Level and bag size come in as server replies with status 0, so the window is refreshed by
    // the same handlers as in play and no field is set behind its back.
    void SetLevel(int level) { DeliverText("117100", 0, KingInfoAtLevel(level)); }
    void SetBagSize(int size) { DeliverText("116250", 0, std::to_string(size) + "|"); }
    void Open() { window->EnablePOP(true); }

    static float X(const eng::ui::Panel* p) { return p->gameObject()->localPosition.x; }
    static bool Animating(const eng::ui::Sprite* s) {
        return s->gameObject()->GetComponent<eng::ui::SpriteAnimation>()->enabled();
    }
    // at() throws on an index past the built cells, so a bag that came out too small fails the
    // test there and does not read outside the list.
    Inventory_Item* Cell(size_t i) const { return window->lItem.at(i)->GetComponent<Inventory_Item>(); }

    P_Inventory* window = nullptr;
};

// ---- Opening ----

TEST_F(P_InventoryTest, OpeningPutsTheBagTheLightsAndTheLordAboveTheWindowAndTheLordIdles) {
    // The panel is still parked here, yet its captions and the lord's name are already in place:
    // they are filled before the first opening.
    EXPECT_EQ(X(window->p_Pop), PopupManager::kParkedX);
    EXPECT_EQ(window->lb_Title->text, "군주");
    EXPECT_EQ(window->lb_Top_Title_Attack->text, "공격력");
    EXPECT_EQ(window->lb_Bottom_Tap_Title->text, "소지품");
    EXPECT_EQ(window->lb_ID->text, "모래성주");

    Open();
    EXPECT_EQ(X(window->p_Pop), PopupManager::kShownX);
    // Depths are compared with the panel's own depth, read after opening. Bag and lights share the
    // level just above it and the lord stands one higher, so the lights fall behind him.
    const int depth = window->p_Pop->depth;
    EXPECT_EQ(window->scrollview->panel()->depth, depth + 1);
    EXPECT_EQ(window->scrollviewLight->depth, depth + 1);
    EXPECT_EQ(window->p_Character->depth, depth + 2);
    EXPECT_TRUE(window->Ani_Charactor->bStartAni);
    EXPECT_EQ(window->Ani_Charactor->str_Frame, "군주창대기");
    EXPECT_FLOAT_EQ(window->Ani_Charactor->fFrame, 0.5f);
    EXPECT_EQ(window->Ani_Charactor->nMaxFrame, 2);

    // Closing has two stages. OnExit moves the panel to kClosedX, and AfterAnimation, called by
    // hand here, parks it, resets its depth and stops the lord on the picture named by the frame
    // prefix plus 2.
    window->CallByName("OnExit");
    EXPECT_EQ(X(window->p_Pop), PopupManager::kClosedX);
    window->CallByName("AfterAnimation");
    EXPECT_EQ(X(window->p_Pop), PopupManager::kParkedX);
    EXPECT_EQ(window->p_Pop->depth, PopupManager::kParkedDepth);
    EXPECT_FALSE(window->Ani_Charactor->bStartAni);
    EXPECT_EQ(window->Ani_Charactor->spr_Item->spriteName, "군주창대기2");
}

// ---- Raid and tower ----

TEST_F(P_InventoryTest, TheRaidOpensAtFiftyAndTheTowerShowsItsLockBelowSeventyButStaysPressable) {
    struct Case {
        int level;
        bool raidOpen;
        bool towerOpen;
    };
    // Both sides of each limit, 49/50 for the raid and 69/70 for the tower. The last row drops
    // from 70 back to 49, so the locks must also return and not merely open.
    const Case cases[] = {
        {49, false, false}, {50, true, false}, {69, true, false}, {70, true, true}, {49, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        // The two buttons differ here: the raid's is disabled together with its lock, while the
        // tower's stays enabled at all these levels and its lock is just a picture.
        EXPECT_EQ(window->lbhaobtn->enabled, c.raidOpen);
        EXPECT_EQ(window->lglock->activeSelf(), !c.raidOpen);
        EXPECT_EQ(window->haoo->spriteName, c.raidOpen ? "하오문아이콘1" : "자물쇠표시");
        EXPECT_EQ(Animating(window->haoo), c.raidOpen);
        EXPECT_TRUE(window->lbhaobtn_tower->enabled);
        EXPECT_EQ(window->lglock_tower->activeSelf(), !c.towerOpen);
        EXPECT_EQ(window->tower->spriteName, c.towerOpen ? "충운탑아이콘1" : "자물쇠표시");
        EXPECT_EQ(Animating(window->tower), c.towerOpen);
    }
}

TEST_F(P_InventoryTest, ALockedTowerButtonStillAsksForTheTower) {
    SetLevel(55);
    Open();
    // Drops the requests made so far, so that the list below holds the two clicks alone.
    SentSinceLastCall();
    window->lbhaobtn_tower->Click();
    window->lbhaobtn->Click();
    // At level 55 the raid is open and the tower still shows its lock, yet both requests leave, in
    // the order of the clicks.
    const SentList expected = {{"1350001", "1001|"}, {"1340001", "1001|"}};
    EXPECT_EQ(SentSinceLastCall(), expected);
}

// ---- Cells and slots ----

TEST_F(P_InventoryTest, CellsShowCountReinforcementAndTheLevelLockOfTheirItems) {
    SetLevel(29);
    SetBagSize(4);
    Open();
    // A record holds the unique id, item number, name, category, equipment position, count,
    // reinforcement and level lock. Trailing fields may be left out, as other tests do.
    DeliverItems("116000", 2,
                 {{11, 84, "녹용", 3, 0, 20, 0, 0},
                  {12, 108, "청룡도", 1, 1, 1, 3, 30},
                  {13, 183, "흑룡검", 1, 1, 1, 0, 29},
                  {14, 66, "환단(소)", 2, 5, 1, 0, 0}});
    struct Expected {
        const char* sprite;
        const char* value;
        bool valueShown;
        bool locked;
    };
    // At level 29 the lock of 30 shows and the lock of 29 does not. The label gives 20 for the
    // material stack and +3 for the reinforced sword; a plain piece of equipment and a stack of
    // one hide it.
    const Expected cells[] = {{"84", "20", true, false},
                              {"108", "+3", true, true},
                              {"183", "", false, false},
                              {"66", "", false, false}};
    for (size_t i = 0; i < std::size(cells); ++i) {
        SCOPED_TRACE(i);
        Inventory_Item* cell = Cell(i);
        EXPECT_EQ(cell->btn_Item->normalSprite, cells[i].sprite);
        EXPECT_EQ(cell->lb_Value->text, cells[i].value);
        EXPECT_EQ(cell->lb_Value->gameObject()->activeSelf(), cells[i].valueShown);
        EXPECT_EQ(cell->spr_Lock->gameObject()->activeSelf(), cells[i].locked);
    }
    EXPECT_EQ(Cell(1)->nUnique, 12);
    EXPECT_EQ(Cell(1)->nCategory, 1);
    EXPECT_EQ(Cell(1)->nLeveLock, 30);
    EXPECT_EQ(Cell(1)->strItemName, "청룡도");
    // Used cells over bag size: four records in a bag of four.
    EXPECT_EQ(window->lb_Bottom_Expansion->text, "4 / 4");

    // At the lock's level the mark goes with the next list.
    SetLevel(30);
    proto->req_ItemList(0);
    // One record now comes where four were, so cell 1 must go back to the empty picture and the
    // count to 1 of 4, while the bag keeps its size.
    DeliverItems("116000", 2, {{12, 108, "청룡도", 1, 1, 1, 3, 30}});
    EXPECT_FALSE(Cell(0)->spr_Lock->gameObject()->activeSelf());
    EXPECT_EQ(Cell(1)->btn_Item->normalSprite, "인벤_아이템빈칸");
    EXPECT_EQ(window->lb_Bottom_Expansion->text, "1 / 4");
}

TEST_F(P_InventoryTest, EmptyingTheSlotsBringsBackTheirPlaceholders) {
    // The fifth field picks the slot, and its numbers do not follow the slot order: position 1,
    // the weapon, goes to slot 2, position 2 to slot 0, 3 to 1, 5 to 3, while 4 stays at 4 and 6
    // and 7 go to 5 and 6.
    DeliverItems("116050", 2,
                 {{1, 108, "", 1, 1},
                  {2, 185, "", 1, 2},
                  {3, 189, "", 1, 3},
                  {4, 187, "", 1, 4},
                  {5, 67, "", 2, 5, 12},
                  {6, 200, "", 1, 6},
                  {7, 201, "", 1, 7}});
    const std::array<const char*, 7> filled = {"185", "189", "108", "67", "187", "200", "201"};
    for (size_t i = 0; i < filled.size(); ++i)
        EXPECT_EQ(window->lEquitItem[i]->btn_Item->normalSprite, filled[i]) << "slot " << i;
    EXPECT_EQ(window->lEquitItem[3]->lb_Value->text, "12");

    // No reply follows this request, so sending it is what empties the slots. Tests that put on
    // several outfits in turn lean on this to take off the previous one.
    proto->req_ItemEquitList(200);
    const std::array<const char*, 7> empty = {"d_helmet", "d_armor",  "d_sword", "d_potion",
                                              "d_shoes",  "반지장착", "목걸이딤"};
    for (size_t i = 0; i < empty.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(window->lEquitItem[i]->btn_Item->normalSprite, empty[i]);
        // An id of -1 marks a slot as empty.
        EXPECT_EQ(window->lEquitItem[i]->nUnique, -1);
        EXPECT_FALSE(window->lEquitItem[i]->lb_Value->gameObject()->activeSelf());
    }
}

// ---- Set auras ----

TEST_F(P_InventoryTest, AFullArmourSetDrawsItsAuraOnEveryBackdrop) {
    struct Case {
        const char* name;
        // Item numbers of the three pieces; a bottom of 0 means that none is worn.
        int32_t head, top, bottom;
        const char* aura;  // null: no set
        const char* missAura;
        const char* skillAura;
        const char* atlas;
    };
    // The three pieces must belong to one set for the plain and evasion auras. With a mixed or
    // incomplete outfit those two have nothing to draw, while the skill aura falls back to a
    // prefix of its own.
    const Case cases[] = {
        {"set 2, grades mixed", 185, 189, 187, "검은아우라", "검은회피아우라", "검은어검아우라", "All_Map2"},
        {"set 1", 194, 192, 196, "밝은아우라", "밝은회피아우라", "밝은어검아우라", "All_Map2"},
        {"set 3", 221, 225, 223, "혹한아우라", "혹한회피아우라", "혹한어검아우라", "Characters1"},
        {"set 4", 230, 231, 229, "화마아우라", "화마회피아우라", "화마어검아우라", "Characters1"},
        {"pieces of two sets", 185, 186, 193, nullptr, nullptr, "각성어검아우라", nullptr},
        {"no bottom", 185, 189, 0, nullptr, nullptr, "각성어검아우라", nullptr},
    };
    eng::ui::Sprite* backdrops[] = {window->spr_userbg, window->spr_userbgclod, window->spr_userbgHaoo,
                                    window->spr_invenBG};
    for (eng::ui::Sprite* b : backdrops)
        ASSERT_NE(b, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undresses the lord first, so that a row's result rests on its own pieces and not on
        // those left by the row before.
        proto->req_ItemEquitList(200);
        // Positions 2, 3 and 4 are head, top and bottom, which puts the pieces in slots 0, 1 and
        // 4.
        std::vector<ItemRecord> worn = {{1, c.head, "", 1, 2}, {2, c.top, "", 1, 3}};
        if (c.bottom) worn.push_back({3, c.bottom, "", 1, 4});
        DeliverItems("116050", 2, worn);

        for (bool evasion : {false, true}) {
            SCOPED_TRACE(evasion ? "missAura" : "Aura");
            const char* prefix = evasion ? c.missAura : c.aura;
            if (evasion)
                window->missAura();
            else
                window->Aura();
            for (eng::ui::Sprite* b : backdrops) {
                auto* ani = b->gameObject()->GetComponent<eng::ui::SpriteAnimation>();
                EXPECT_EQ(b->gameObject()->activeSelf(), prefix != nullptr);
                EXPECT_EQ(ani->enabled(), prefix != nullptr);
                // Without a set the backdrop is hidden, its animation is off and its prefix is the
                // text "NULL". The atlas alone proves little, as sets 3 and 4 use Characters1 too.
                EXPECT_EQ(ani->namePrefix, prefix ? prefix : "NULL");
                EXPECT_EQ(b->atlas, prefix ? c.atlas : "Characters1");
            }
        }
        // The skill aura is checked on the lord's own backdrop, which must show even when the two
        // calls above have just hidden it for want of a set.
        window->skillAura();
        EXPECT_TRUE(window->spr_userbg->gameObject()->activeSelf());
        EXPECT_EQ(window->spr_userbg->gameObject()->GetComponent<eng::ui::SpriteAnimation>()->namePrefix,
                  c.skillAura);
        EXPECT_EQ(window->spr_userbg->atlas, "NewMaster");
    }
}

// ---- Falling lights ----

TEST_F(P_InventoryTest, LightsTakeTheirPlaceSpeedAndSpriteFromTheSeededDraws) {
    constexpr uint32_t kSeed = 77;
    struct Draw {
        float alpha, x, y, speed;
        std::string sprite;
    };
    // Predicts the lights by replaying the generator. The draws below must keep the order used by
    // SetListItem (alpha, x, y, speed, sprite), since one draw moved or added shifts all later
    // values.
    eng::Random::InitState(kSeed);
    std::vector<Draw> expected;
    for (int i = 0; i < 13; ++i) {
        Draw d;
        d.alpha = eng::Random::Range(0.5f, 1.0f);
        // The integer Range leaves out its upper end, so x runs from -120 to 119 and the sprite
        // number is 1 or 2.
        d.x = static_cast<float>(eng::Random::Range(-120, 120));
        // The first eleven lights are scattered over the height. From the twelfth on a light
        // starts at 540 and takes no draw for y, so it uses up one number fewer.
        d.y = i < 11 ? static_cast<float>(eng::Random::Range(-300, 300)) : 540.0f;
        d.speed = eng::Random::Range(5.0f, 10.0f);
        d.sprite = "light_bg" + eng::text::Pad2(eng::Random::Range(1, 3));
        expected.push_back(d);
    }

    // Back to the same seed, so that the window gets the numbers just recorded.
    eng::Random::InitState(kSeed);
    for (int i = 0; i < 13; ++i)
        window->SetListItem();

    // All 13 are in the list: SetListItem itself sets no limit of eleven. That limit holds while
    // frames run, as the next test shows.
    ASSERT_EQ(window->lLight.size(), 13u);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        GiftBox_Line* light = window->lLight[i].get();
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->nID, static_cast<int32_t>(i));
        EXPECT_EQ(light->gameObject()->parent(), window->scrollviewLight->gameObject());
        EXPECT_TRUE(light->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(light->spr_Item->alpha, expected[i].alpha);
        EXPECT_EQ(light->spr_Item->depth, 3);
        EXPECT_FLOAT_EQ(light->gameObject()->localPosition.x, expected[i].x);
        EXPECT_FLOAT_EQ(light->gameObject()->localPosition.y, expected[i].y);
        EXPECT_FLOAT_EQ(light->fSpeed, expected[i].speed);
        EXPECT_EQ(light->spr_Item->spriteName, expected[i].sprite);
        EXPECT_GE(expected[i].x, -120);
        EXPECT_LE(expected[i].x, 119);
    }
    // With the scatter over, bStart is down, and nStartItem has counted all 13 lights.
    EXPECT_FALSE(window->bStart);
    EXPECT_EQ(window->nStartItem, 13);
}

TEST_F(P_InventoryTest, WhileShownAtMostElevenLightsFallAndEachGoesAtTheBottom) {
    eng::Random::InitState(5);
    Open();
    app.RunFrames(1);
    EXPECT_EQ(window->lLight.size(), 1u);
    int gone = 0;
    for (int frame = 0; frame < 400; ++frame) {
        // Copied before the frame, so that a light dropped from the window's list during it can
        // still be looked at afterwards.
        const std::vector<eng::Ref<GiftBox_Line>> before = window->lLight;
        app.RunFrames(1);
        ASSERT_LE(window->lLight.size(), 11u);
        for (auto& l : window->lLight) {
            ASSERT_TRUE(l);
            EXPECT_TRUE(l->gameObject()->activeInHierarchy());
            EXPECT_GT(l->gameObject()->localPosition.y, GiftBox_Line::kInventoryBottom);
        }
        // A light that left the list did so at the bottom, and is no longer seen.
        for (auto& l : before) {
            if (std::find(window->lLight.begin(), window->lLight.end(), l) != window->lLight.end()) continue;
            ++gone;
            if (!l) continue;
            if (l->gameObject()->activeSelf()) {
                // Already falling again from the top as a new light of the list.
                EXPECT_EQ(l->gameObject()->localPosition.y, 540);
            } else {
                EXPECT_LE(l->gameObject()->localPosition.y, GiftBox_Line::kInventoryBottom);
            }
        }
    }
    EXPECT_GT(gone, 11);  // lights went at the bottom and others came
    EXPECT_EQ(window->lLight.size(), 11u);
    std::vector<int32_t> ids;
    for (auto& l : window->lLight)
        ids.push_back(l->nID);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    // Ids count up from 0 and new lights join at the end, so the list stays sorted. A smallest id
    // above 11 means that none of the first twelve lights is left.
    EXPECT_GT(ids.front(), 11);

    // Opening again clears them and scatters the next ones.
    const std::vector<eng::Ref<GiftBox_Line>> before = window->lLight;
    // Opening a window that is already open starts over: the old references turn empty and the
    // scatter begins again from 0.
    window->EnablePOP(true);
    for (const auto& l : before)
        EXPECT_FALSE(l);
    EXPECT_TRUE(window->lLight.empty());
    EXPECT_TRUE(window->bStart);
    EXPECT_EQ(window->nStartItem, 0);
}

// While the window is shown a light leaves the list at kInventoryBottom. Here the three stay
// listed and alive and fall on below kGiftBoxBottom, and the 200 frames add no fourth.
TEST_F(P_InventoryTest, LightsOfAClosedWindowKeepFallingAndNoNewOnesCome) {
    Open();
    app.RunFrames(3);
    window->EnablePOP(false);
    const std::vector<eng::Ref<GiftBox_Line>> lights = window->lLight;
    ASSERT_EQ(lights.size(), 3u);
    app.RunFrames(200);  // past -540 at any speed
    EXPECT_EQ(window->lLight.size(), 3u);
    for (const auto& l : lights) {
        ASSERT_TRUE(l);
        EXPECT_LT(l->gameObject()->localPosition.y, GiftBox_Line::kGiftBoxBottom);
    }
}

// ---- Merging and expanding ----

TEST_F(P_InventoryTest, MergingSendsOneRequestPerSplitMaterialAndRereadsTheBagAfterTheLast) {
    SetBagSize(30);
    Open();
    // Item 84 lies in two cells, 86 in three and 82 in one. That makes two merges: one request
    // covers all cells of a number, and a material in a single cell needs none.
    DeliverItems("116000", 2,
                 {{1, 84, "녹용", 3, 0, 20},
                  {2, 84, "녹용", 3, 0, 15},
                  {3, 86, "강화석", 3, 0, 30},
                  {4, 86, "강화석", 3, 0, 12},
                  {5, 86, "강화석", 3, 0, 5},
                  {6, 82, "약초", 3, 0, 9}});
    ASSERT_TRUE(window->btn_Sort->gameObject()->activeSelf());
    SentSinceLastCall();

    window->btn_Sort->Click();
    // The window's nSortCount holds the merges asked for and the protocol's own nSortCount those
    // answered. The bag is read again when the second reaches the first: the first reply makes 1
    // of 2 and sends nothing, the second makes 2 of 2.
    EXPECT_EQ(window->nSortCount, 2);
    EXPECT_EQ(proto->nSortCount, 0);
    const SentList merges = {{"1163001", "1001|84|"}, {"1163001", "1001|86|"}};
    EXPECT_EQ(SentSinceLastCall(), merges);

    DeliverHead("116300", 0);
    EXPECT_EQ(SentSinceLastCall(), SentList{});
    DeliverHead("116300", 0);
    const SentList reread = {{"1160001", "1001|0|"}};
    EXPECT_EQ(SentSinceLastCall(), reread);
}

TEST_F(P_InventoryTest, ARefusedMergeLeavesTheBagAsItIs) {
    SetBagSize(30);
    Open();
    DeliverItems("116000", 2,
                 {{1, 84, "녹용", 3, 0, 20},
                  {2, 84, "녹용", 3, 0, 15},
                  {3, 86, "강화석", 3, 0, 1},
                  {4, 86, "강화석", 3, 0, 1}});
    window->btn_Sort->Click();
    SentSinceLastCall();
    // The refusal shows its message and is not counted. The success after it brings the count to 1
    // of 2, so the list is not asked for again.
    DeliverHead("116300", 250);
    EXPECT_EQ(cPopMsg::g_Instance->lb_Msg->text, "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)");
    DeliverHead("116300", 0);
    EXPECT_EQ(proto->nSortCount, 1);
    EXPECT_EQ(SentSinceLastCall(), SentList{});
}

TEST_F(P_InventoryTest, AnExpansionTicketRebuildsTheBagAndRefillsItOnce) {
    using namespace std::chrono_literals;
    // This test lets the replies come from the test server, because the steps follow one another:
    // the accepted ticket makes the client ask for the bag size, and the size of 45 makes it
    // rebuild the cells.
    mainServer.OnReply("1165301", ReplyWriter("116530").Head(0, 0).Frame(true));
    mainServer.OnReply("1162501", ReplyWriter("116250").Head(0, 0).Text("45|").Frame(true));
    SetBagSize(40);
    Open();

    window->CallByName("OnExpansion");
    EXPECT_EQ(cPopMsg::g_Instance->lb_Msg->text,
              "인벤토리 슬롯을 늘리시겠습니까?\n\n[e87de6]가방확장권 1개 필요[-]");
    // The box keeps the name of the handler that its OK button runs, so the ticket request leaves
    // on the click and not with the question.
    EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnItemSlotUpgrade");
    cPopMsg::g_Instance->btn_OK->Click();
    ASSERT_TRUE(app.RunUntil([&] { return window->lItem.size() == 45; }, 3000));
    ASSERT_TRUE(mainServer.WaitForCode("116000", 10s));
    // A few more frames give a repeated list request the time to turn up in the comparison below.
    app.RunFrames(5);

    EXPECT_EQ(MainGameUIManager::g_Instance->nSlotCount, 45);
    EXPECT_FALSE(proto->bItemSlotUpgrade);
    const SentList expected = {{"1165301", "1001|"}, {"1162501", "1001|"}, {"1160001", "1001|0|"}};
    EXPECT_EQ(SentSinceLastCall(), expected);
    // The test sets no reply for the list, so the 45 rebuilt cells must all show the empty
    // picture.
    for (size_t i = 0; i < 45; ++i)
        EXPECT_EQ(Cell(i)->btn_Item->normalSprite, "인벤_아이템빈칸");
}

}  // namespace
