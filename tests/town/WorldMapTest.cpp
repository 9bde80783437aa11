/*
 * Drives the world map scene through a lord's first steps: portrait and name, stat points, the
 * guide and the choice of a castle, then the clouds and dragging. A test sets the reason for
 * opening the map, acts through the screen's own handlers, reads the requests sent and feeds back
 * replies by code and result. Name and castle choices wait in PendingSession until the server
 * answers, so many tests check the global values both before and after a reply. Parameterized
 * suites cover the tables of names, results and positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AdMobManager.h"
#include "core/LoadingSceneManager.h"
#include "core/requests/PendingSession.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "support/CaseName.h"
#include "town/AllMapUIManager.h"
#include "town/CastleInfo.h"
#include "town/DragMap.h"
#include "town/Item_Button_Map.h"
#include "town/MainGameUIManager.h"
#include "town/MapClient.h"
#include "town/Select_Character.h"

namespace {

using testsupport::Sent;
using SentList = std::vector<Sent>;

// Expected for result 250 in the replies to lord creation, castle information and castle choice
// alike.
constexpr const char* kDbText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";

const std::string& Active() {
    return eng::SceneManager::GetActiveSceneName();
}

class WorldMapTest : public testsupport::MapClient {
  protected:
    // The reason decides what the map shows first: 0 is a visit from the town, 1 starts at
    // portrait and name, 2 at the stat points, 3 at the guide and castle choice. It has to be set
    // before the scene opens. The two instance pointers are fetched again on each call, because
    // some tests open the map more than once.
    void OpenWorldMap(int32_t why) {
        cGlobalInfos::m_StartAllMap = why;
        Open("AllMap");
        map = AllMapUIManager::g_Instance;
        creation = Select_Character::g_Instance;
        ASSERT_NE(map, nullptr);
        ASSERT_NE(creation, nullptr);
    }

    // Looks the button up by its object path, so a number without a town gives null instead of
    // failing. Callers that expect a town must pass one that exists.
    Item_Button_Map* Town(int32_t n) const {
        eng::GameObject* obj = map->obj_Map->FindChild("Towns/Town" + std::to_string(n));
        return obj ? obj->GetComponent<Item_Button_Map>() : nullptr;
    }

    static CastleInfo* Bubble() { return CastleInfo::g_Instance; }
    static bool SelectShown() { return Bubble()->btn_Select->gameObject()->activeSelf(); }

    AllMapUIManager* map = nullptr;
    Select_Character* creation = nullptr;
};

// ---- From the login to the stage it asks for ----

struct LoginCase {
    const char* name;
    const char* lordName;
    int str;
    // Zero stands for a lord who has no castle yet, just as a zero strength stands for stats not
    // yet chosen.
    int castle;
    const char* scene;
    int32_t why;
};

// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture is already a Test, so the parameter comes in through WithParamInterface; deriving
// from TestWithParam as well would bring in a second Test base.
class LoginStageTest : public WorldMapTest, public ::testing::WithParamInterface<LoginCase> {};

// The missing pieces are checked in a fixed order: name, then strength, then castle. The
// NoStrength lord also lacks a castle yet gets reason 2, and the SpacesOnly lord has strength 72
// and castle 25 yet gets reason 1, because a name made of spaces counts as none.
TEST_P(LoginStageTest, TheLoginOpensTheStageTheLordStillNeeds) {
    const LoginCase c = GetParam();
    Receive("100000", 0,
            "1234|lord@example.com|01000000000|" + std::to_string(c.castle) + "|2|" + c.lordName + "|" +
                std::to_string(c.str) + "|70|70|70|");
    ASSERT_TRUE(app.RunUntil([&] { return Active() == c.scene; }, 3000));
    app.RunFrames(2);
    EXPECT_EQ(cGlobalInfos::m_StartAllMap, c.why);
    // A complete lord goes straight to the town, where the map's objects checked below do not
    // exist.
    if (c.why == 0) {
        EXPECT_NE(MainGameUIManager::g_Instance, nullptr);
        return;
    }
    map = AllMapUIManager::g_Instance;
    creation = Select_Character::g_Instance;
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->obj_Start->activeSelf());
    EXPECT_FALSE(map->btn_BackMap->gameObject()->activeSelf());
    EXPECT_EQ(map->lb_StartMent->text, "성을 세울 마을을 선택하세요.\n그곳이 군주님의 첫 영지가 됩니다.");
    EXPECT_EQ(creation->IsShown(), c.why != 3);
    EXPECT_EQ(creation->p_Pop->depth, c.why != 3 ? 199 : -200);
    // The portrait page is also active for reason 3, although the creation window as a whole is
    // hidden then. The page's own flag therefore does not tell whether the player can see it.
    EXPECT_EQ(creation->obj_Select_Character->activeSelf(), c.why != 2);
    EXPECT_EQ(creation->obj_Select_Power->activeSelf(), c.why == 2);
    EXPECT_EQ(map->obj_Guide->activeSelf(), c.why == 3);
}

INSTANTIATE_TEST_SUITE_P(Lords, LoginStageTest,
                         ::testing::Values(LoginCase{"NoName", "", 0, 0, "AllMap", 1},
                                           LoginCase{"SpacesOnly", "   ", 72, 25, "AllMap", 1},
                                           LoginCase{"NoStrength", "홍길동", 0, 0, "AllMap", 2},
                                           LoginCase{"NoCastle", "홍길동", 72, 0, "AllMap", 3},
                                           LoginCase{"Complete", "홍길동", 72, 25, "MainGame", 0}),
                         testsupport::CaseName());

TEST_F(WorldMapTest, OpenedFromTheTownItShowsTheBackButtonWhichGoesBack) {
    OpenWorldMap(0);
    EXPECT_EQ(map->lb_Title->text, "천하 지도");
    EXPECT_FALSE(map->obj_Start->activeSelf());
    EXPECT_TRUE(map->btn_BackMap->gameObject()->activeSelf());
    EXPECT_FALSE(map->obj_Guide->activeSelf());
    EXPECT_FALSE(creation->IsShown());
    EXPECT_TRUE(map->btn_BackMap->Click());
    EXPECT_EQ(LoadingSceneManager::nextScene, "MainGame");
    ASSERT_TRUE(app.RunUntil([] { return Active() == "MainGame"; }, 3000));
}

TEST_F(WorldMapTest, TheAdvertIsAskedForThreeSecondsAfterTheMapOpens) {
    AdMobManager::Create();
    OpenWorldMap(0);
    // The two runs stop at 2.9 and 3.1 seconds, on either side of the three-second delay. The
    // exact count afterwards also shows that the request was not repeated.
    app.RunSeconds(2.9f);
    EXPECT_FALSE(app.Logged("Ads: load interstitial"));
    app.RunSeconds(0.2f);
    EXPECT_EQ(app.CountLogged("Ads: load interstitial"), 1u);
}

// ---- Lord creation: portrait and name ----

TEST_F(WorldMapTest, ThePortraitStaysBetweenOneAndThree) {
    OpenWorldMap(1);
    EXPECT_EQ(creation->lb_Title->text, "군주 생성");
    EXPECT_EQ(creation->spr_Character->spriteName, "군주1");
    creation->OnLeft();
    EXPECT_EQ(creation->nCharacterCount, 1);
    // Five steps from portrait 1 would reach 6 without the upper limit. The choice stops at 3 and
    // does not wrap round, so one step left then gives 2.
    for (int i = 0; i < 5; ++i)
        creation->OnRight();
    EXPECT_EQ(creation->nCharacterCount, 3);
    EXPECT_EQ(creation->spr_Character->spriteName, "군주3");
    creation->OnLeft();
    EXPECT_EQ(creation->spr_Character->spriteName, "군주2");
}

struct NameCase {
    const char* name;
    const char* typed;
    // Also selects the branch of the test: a text means the box must show it and nothing may be
    // sent, null means the request must go out.
    const char* refusal;  // null: sent
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class CreationNameTest : public WorldMapTest, public ::testing::WithParamInterface<NameCase> {};

// One step right makes the portrait 2, which is the second field of the request. The name is sent
// exactly as typed: " 홍 길동 " keeps its outer spaces, although a name of nothing but spaces is
// refused as empty.
TEST_P(CreationNameTest, OnlyACheckedNameIsSent) {
    const NameCase c = GetParam();
    OpenWorldMap(1);
    creation->OnRight();
    creation->input_Name->Set(c.typed);
    creation->OnOK();
    if (c.refusal) {
        EXPECT_EQ(BoxText(), c.refusal);
        EXPECT_EQ(BoxCallback(), "OnExit");
        EXPECT_EQ(SentSinceLast(), SentList{});
        // A refused name must not be left pending, or a later success reply could make it the
        // lord's.
        EXPECT_FALSE(PendingSession::strNickname.has_value());
        return;
    }
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(SentSinceLast(), (SentList{{"1121001", "1234|2|" + std::string(c.typed) + "|"}}));
}

// The bar is refused because it separates the fields of a request. Lone letters such as ㄱ, ㅆ and ㅡ
// are refused too, but whole syllables built from such letters pass, as each is a character of its
// own. The compound vowel ㅘ passes as well, so the check does not cover every lone letter.
INSTANTIATE_TEST_SUITE_P(
    Names, CreationNameTest,
    ::testing::Values(NameCase{"Empty", "", "군주 이름을 입력해주세요."},
                      NameCase{"OnlySpaces", "   ", "군주 이름을 입력해주세요."},
                      NameCase{"Bar", "홍|길동", "군주명의 금칙어가 포함되어있습니다."},
                      NameCase{"ReservedName", "로반", "군주명의 금칙어가 포함되어있습니다."},
                      NameCase{"ReservedInsideAWord", "김휘랑이", "군주명의 금칙어가 포함되어있습니다."},
                      NameCase{"ConsonantLetter", "홍길동ㄱ", "군주명의 금칙어가 포함되어있습니다."},
                      NameCase{"DoubleConsonantLetter", "ㅆ홍길동", "군주명의 금칙어가 포함되어있습니다."},
                      NameCase{"VowelLetter", "홍ㅡ길동", "군주명의 금칙어가 포함되어있습니다."},
                      NameCase{"Syllables", "홍길동", nullptr},
                      NameCase{"SyllablesOfReservedLetters", "갉밟", nullptr},
                      NameCase{"CompoundVowelLetter", "홍ㅘ", nullptr},
                      NameCase{"SpacesAroundAName", " 홍 길동 ", nullptr}),
    testsupport::CaseName());

// The limit counts UTF-16 units, not bytes or visible characters. Of 18 syllables the first 16
// stay. With 15 in place, an emoji needs two units and is dropped whole, not cut into half a pair,
// while the single unit "A" still fits.
TEST_F(WorldMapTest, TheNameInputRefusesTheBarAndStopsAtSixteenUnits) {
    OpenWorldMap(1);
    eng::ui::InputField* input = creation->input_Name;
    input->Insert("홍|길|동");
    EXPECT_EQ(input->value, "홍길동");
    input->Set("");
    input->Insert("가나다라마바사아자차카타파하가나다라");  // 18
    EXPECT_EQ(input->value, "가나다라마바사아자차카타파하가나");
    input->Set("가나다라마바사아자차카타파하가");  // 15 units
    input->Insert("😀");                            // two units: no room
    EXPECT_EQ(input->value, "가나다라마바사아자차카타파하가");
    input->Insert("A");
    EXPECT_EQ(input->value, "가나다라마바사아자차카타파하가A");
}

struct CreatKingCase {
    const char* name;
    uint8_t result;
    const char* message;  // null: none
};

void PrintTo(const CreatKingCase& c, std::ostream* os) {
    *os << c.name;
}

class CreatKingReplyTest : public WorldMapTest, public ::testing::WithParamInterface<CreatKingCase> {};

// Name and portrait travel together: result 0 makes both the lord's and turns to the stat page,
// any other tested result leaves both as they were. The pending name is cleared either way, so an
// old attempt cannot be taken up by a later reply.
TEST_P(CreatKingReplyTest, TheNameAndPortraitBecomeTheLordsOnlyOnZero) {
    const CreatKingCase c = GetParam();
    // Cleared before the map opens, so that the values found after the reply can have come from
    // nowhere else.
    cGlobalInfos::strNickname = "";
    cGlobalInfos::nProfile = 0;
    OpenWorldMap(1);
    creation->OnRight();
    creation->input_Name->Set("홍길동");
    creation->OnOK();
    ASSERT_EQ(SentSinceLast().size(), 1u);
    EXPECT_EQ(cGlobalInfos::strNickname, "");  // waiting for the server
    // Replies carry a six-digit code, here the first six digits of the request's seven: 1121001 is
    // answered by 112100.
    Receive("112100", c.result);
    EXPECT_FALSE(OverlayShown());
    const bool ok = c.result == 0;
    EXPECT_EQ(cGlobalInfos::strNickname, ok ? "홍길동" : "");
    EXPECT_EQ(cGlobalInfos::nProfile, ok ? 2 : 0);
    EXPECT_FALSE(PendingSession::strNickname.has_value());
    EXPECT_EQ(creation->obj_Select_Character->activeSelf(), !ok);
    EXPECT_EQ(creation->obj_Select_Power->activeSelf(), ok);
    EXPECT_EQ(BoxText(), c.message ? c.message : "");
    if (c.message) {
        EXPECT_EQ(BoxCallback(), "OnExit");
    }
    EXPECT_EQ(creation->input_Name->value, "홍길동");  // a refusal keeps the input
}

// The unlisted result 7 shows no message, yet it must still lift the busy overlay and drop the
// pending name, so the player can try again.
INSTANTIATE_TEST_SUITE_P(Results, CreatKingReplyTest,
                         ::testing::Values(CreatKingCase{"Accepted", 0, nullptr},
                                           CreatKingCase{"NameTaken", 1, "이미 존재하는 군주명입니다."},
                                           CreatKingCase{"Database", 250, kDbText},
                                           CreatKingCase{"Unlisted", 7, nullptr}),
                         testsupport::CaseName());

// ---- Lord creation: stat points ----

TEST_F(WorldMapTest, PointButtonsKeepTenFreeAtMostEveryStatAtSeventyAtLeastAndTheSum) {
    OpenWorldMap(2);
    // Points only move between a stat and the free pool, so this total must hold after any button:
    // four stats at 70 plus 10 free make 290.
    auto sum = [&] {
        return creation->nPower + creation->nReaderShip + creation->nInt + creation->nSex +
               creation->nRemainPower;
    };
    EXPECT_EQ(sum(), 290);
    EXPECT_EQ(creation->lb_RemainPower_Value->text, "10");
    // Ten left: every minus does nothing.
    creation->OnPower_Minus();
    creation->OnReaderShip_Minus();
    creation->OnInt_Minus();
    creation->OnSex_Minus();
    EXPECT_EQ(creation->nRemainPower, 10);
    EXPECT_EQ(creation->nPower, 70);

    // Four points to one stat and six to another use up all ten, giving 74 and 76 with none free.
    for (int i = 0; i < 4; ++i)
        creation->OnPower_Plus();
    for (int i = 0; i < 6; ++i)
        creation->OnSex_Plus();
    // None left: every plus does nothing.
    creation->OnReaderShip_Plus();
    creation->OnInt_Plus();
    creation->OnPower_Plus();
    EXPECT_EQ(creation->nRemainPower, 0);
    EXPECT_EQ(creation->nPower, 74);
    EXPECT_EQ(creation->nSex, 76);
    // A stat at 70 cannot be lowered whatever the others hold.
    creation->OnInt_Minus();
    EXPECT_EQ(creation->nInt, 70);
    // Taking one point back gives 73 + 70 + 70 + 76 with 1 free, again 290. The labels are checked
    // next to the fields because the player sees only the labels.
    creation->OnPower_Minus();
    EXPECT_EQ(creation->nPower, 73);
    EXPECT_EQ(creation->nRemainPower, 1);
    EXPECT_EQ(sum(), 290);
    EXPECT_EQ(creation->lb_Power_Value->text, "73");
    EXPECT_EQ(creation->lb_Sex_Value->text, "76");
    EXPECT_EQ(creation->lb_Int_Value->text, "70");
    EXPECT_EQ(creation->lb_RemainPower_Value->text, "1");
}

// Nine of the ten points are spent at first (2 + 1 + 6), so the confirmation is refused and
// nothing is sent. One point is then taken back and two are given out, which leaves none free. The
// request lists nPower, nReaderShip, nInt and nSex in that order: 72, 70, 73, 75.
TEST_F(WorldMapTest, StatsAreSentOnlyWithEveryPointUsed) {
    OpenWorldMap(2);
    creation->OnPower_Plus();
    creation->OnPower_Plus();
    creation->OnInt_Plus();
    for (int i = 0; i < 6; ++i)
        creation->OnSex_Plus();
    creation->OnPowerOK();  // one left
    EXPECT_EQ(BoxText(), "남은 능력치 포인트를 모두 사용해주세요.");
    EXPECT_EQ(SentSinceLast(), SentList{});
    creation->OnSex_Minus();
    creation->OnInt_Plus();
    creation->OnInt_Plus();
    creation->OnPowerOK();
    EXPECT_EQ(SentSinceLast(), (SentList{{"1122001", "1234|72|70|73|75|"}}));
}

// The sprites mark the stats that are not selected, so the chosen one is the one whose sprite is
// disabled. Choosing another stat has to enable the previous one's sprite again.
TEST_F(WorldMapTest, StatInfoButtonsShowTheirStatAndMarkTheOthersNotSelected) {
    OpenWorldMap(2);
    creation->OnInt();
    EXPECT_EQ(creation->lb_Power_Title->text, "지력");
    EXPECT_EQ(creation->lb_Power_Info->text,
              "지력은 깊은 지혜로 아이템을 강화하거나 제작을 할 때 확률과 효율을 높여주는 능력치입니다.");
    EXPECT_FALSE(creation->spr_Btn_NonSelect_Int->enabled);
    EXPECT_TRUE(creation->spr_Btn_NonSelect_Power->enabled);
    EXPECT_TRUE(creation->spr_Btn_NonSelect_ReaderShip->enabled);
    EXPECT_TRUE(creation->spr_Btn_NonSelect_Sex->enabled);
    creation->OnReaderShip();
    EXPECT_EQ(creation->lb_Power_Title->text, "통솔력");
    EXPECT_TRUE(creation->spr_Btn_NonSelect_Int->enabled);
    EXPECT_FALSE(creation->spr_Btn_NonSelect_ReaderShip->enabled);
}

TEST_F(WorldMapTest, TheStatReplyClosesCreationAndShowsTheGuide) {
    OpenWorldMap(2);
    // A failed reply must leave the window open and the guide hidden, so the player can confirm
    // again. The success reply that follows shows that the failure did no lasting harm.
    Receive("112200", 1);
    EXPECT_EQ(BoxText(), "잘못된 데이터타입입니다.");
    EXPECT_TRUE(creation->IsShown());
    EXPECT_FALSE(map->obj_Guide->activeSelf());
    Receive("112200", 0);
    EXPECT_FALSE(creation->IsShown());
    EXPECT_EQ(creation->p_Pop->depth, -200);
    // Closing moves the panel aside as well as lowering its depth; both are checked, since a panel
    // left in place could still cover the map.
    EXPECT_EQ(creation->p_Pop->gameObject()->localPosition.x, -1000);
    EXPECT_TRUE(map->obj_Guide->activeSelf());
}

// ---- The guide ----

TEST_F(WorldMapTest, TheGuideTurnsFourPagesThenHidesAndLaterPressesChangeNothing) {
    // The text shown on opening is not part of kGuidePages. Each press brings the next entry, and
    // one press after the last entry hides the guide.
    OpenWorldMap(3);
    const std::string first = map->lb_Msg_Guide->text;
    EXPECT_FALSE(first.empty());
    for (const char* page : AllMapUIManager::kGuidePages) {
        map->OnGuideOK();
        EXPECT_EQ(map->lb_Msg_Guide->text, page);
        EXPECT_TRUE(map->obj_Guide->activeSelf());
    }
    EXPECT_EQ(map->lb_Msg_Guide->text, "이제 마음에 드는 성을 선택하십시오.");
    map->OnGuideOK();
    EXPECT_FALSE(map->obj_Guide->activeSelf());
    // Shown again by hand to prove that the page counter has run out: a further press neither
    // hides the guide nor changes its text.
    map->obj_Guide->SetActive(true);
    map->OnGuideOK();
    EXPECT_TRUE(map->obj_Guide->activeSelf());
    EXPECT_EQ(map->lb_Msg_Guide->text, "이제 마음에 드는 성을 선택하십시오.");
}

// ---- Town buttons and the castle bubble ----

TEST_F(WorldMapTest, TownButtonsNameTheirTownsAndHideTheirFlags) {
    OpenWorldMap(3);
    // The first, a middle and the last town; the null for 43 below marks the end of the range.
    for (int32_t n : {1, 25, 42}) {
        SCOPED_TRACE(n);
        Item_Button_Map* town = Town(n);
        ASSERT_NE(town, nullptr);
        EXPECT_EQ(town->nMapValue, n);
        EXPECT_EQ(town->lb_MapName->text, MainGameUIManager::SetCastle(n));
        EXPECT_FALSE(town->spr_flag->gameObject()->activeSelf());
    }
    EXPECT_EQ(Town(43), nullptr);
}

// The bubble takes its place and name at once, but its content stays hidden until the reply brings
// the number of lords, so an old number is never shown under a new name. The select button depends
// on the reason for opening the map and not on the reply.
TEST_F(WorldMapTest, ATapAsksForTheCastleAndPlacesTheBubbleWithItsContentHidden) {
    OpenWorldMap(3);
    SentSinceLast();
    Town(25)->OnMap();
    EXPECT_EQ(SentSinceLast(), (SentList{{"1130001", "1234|25|"}}));
    EXPECT_EQ(Bubble()->nCastleType, 25);
    EXPECT_EQ(Bubble()->lb_Name->text, "서울");
    EXPECT_EQ(Bubble()->gameObject()->localPosition, Town(25)->gameObject()->localPosition);
    EXPECT_FALSE(Bubble()->obj_Pop->activeSelf());
    EXPECT_TRUE(SelectShown());

    Receive("113000", 0, "1234|");
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Bubble()->lb_Hero_Value->text, "1,234");
    EXPECT_TRUE(Bubble()->obj_Pop->activeSelf());

    Bubble()->OnExit();
    // Closing parks the bubble far above the map and does not deactivate it.
    EXPECT_EQ(Bubble()->gameObject()->localPosition, (eng::Vec3{0, 2000, 0}));
}

struct ClampCase {
    const char* name;
    eng::Vec3 button;
    eng::Vec3 bubble;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.name;
}

class BubbleClampTest : public WorldMapTest, public ::testing::WithParamInterface<ClampCase> {};

// x is held between -160 and 1280, y between -300 and 435, and z is set to 0: a button at (1500,
// 500, 3) puts the bubble at (1280, 435, 0). Values exactly on a limit stay as they are.
TEST_P(BubbleClampTest, TheBubbleStaysWithinItsBounds) {
    const ClampCase c = GetParam();
    OpenWorldMap(3);
    // The extra button shares its parent with the real towns, so its local position is measured in
    // the same space as theirs.
    Item_Button_Map* town = Item_Button_Map::Create(Town(1)->gameObject()->parent(), 7, c.button);
    town->OnMap();
    EXPECT_EQ(Bubble()->gameObject()->localPosition, c.bubble);
}

INSTANTIATE_TEST_SUITE_P(Places, BubbleClampTest,
                         ::testing::Values(ClampCase{"PastTopRight", {1500, 500, 3}, {1280, 435, 0}},
                                           ClampCase{"PastBottomLeft", {-200, -400, 0}, {-160, -300, 0}},
                                           ClampCase{"OnTheEdges", {1280, -300, 0}, {1280, -300, 0}},
                                           ClampCase{"Inside", {100, 20, 0}, {100, 20, 0}}),
                         testsupport::CaseName());

struct SelectCase {
    const char* name;
    int32_t why;
    bool shown;
};

void PrintTo(const SelectCase& c, std::ostream* os) {
    *os << c.name;
}

class SelectButtonTest : public WorldMapTest, public ::testing::WithParamInterface<SelectCase> {};

// Reasons 1 to 3 all mean a lord still without a finished start, so the button shows for each; a
// visit from the town, reason 0, is for looking only.
TEST_P(SelectButtonTest, TheSelectButtonShowsOnlyForALordChoosingAFirstCastle) {
    const SelectCase c = GetParam();
    OpenWorldMap(c.why);
    Town(12)->OnMap();
    EXPECT_EQ(SelectShown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Reasons, SelectButtonTest,
                         ::testing::Values(SelectCase{"FromTheTown", 0, false}, SelectCase{"NoName", 1, true},
                                           SelectCase{"NoStats", 2, true}, SelectCase{"NoCastle", 3, true}),
                         testsupport::CaseName());

TEST_F(WorldMapTest, ACastleReplyThatFailsOrIsMalformedKeepsTheContentHidden) {
    OpenWorldMap(3);
    Town(3)->OnMap();
    Receive("113000", 250);
    EXPECT_EQ(BoxText(), kDbText);
    EXPECT_FALSE(Bubble()->obj_Pop->activeSelf());
    // The first box is dismissed here, so that the last check can tell whether the unlisted result
    // 3 opened one of its own.
    cPopMsg::g_Instance->OnExit();
    // The result says success but the body holds no number. The reply is logged and the content
    // stays hidden, so no invented count reaches the player.
    Receive("113000", 0, "many|");
    EXPECT_FALSE(Bubble()->obj_Pop->activeSelf());
    EXPECT_TRUE(app.LoggedContaining("Castle reply without a number of lords"));
    Receive("113000", 3);
    EXPECT_FALSE(Bubble()->obj_Pop->activeSelf());
    EXPECT_FALSE(BoxShown());
}

// ---- The castle choice ----

TEST_F(WorldMapTest, ChoosingACastleSendsItAndTheAcceptedChoiceLoadsTheTown) {
    cGlobalInfos::nCastleType = 0;
    OpenWorldMap(3);
    Town(25)->OnMap();
    Receive("113000", 0, "3|");
    // Drops the castle information request made by the tap, leaving the choice as the one request
    // compared below.
    SentSinceLast();
    EXPECT_TRUE(Bubble()->btn_Select->Click());
    EXPECT_EQ(SentSinceLast(), (SentList{{"1131001", "1234|25|"}}));
    EXPECT_EQ(cGlobalInfos::nCastleType, 0);  // waiting for the server

    Receive("113100", 0);
    EXPECT_EQ(cGlobalInfos::nCastleType, 25);
    EXPECT_EQ(cGlobalInfos::m_Town, "서울");
    EXPECT_EQ(LoadingSceneManager::nextScene, "MainGame");
    ASSERT_TRUE(app.RunUntil([] { return Active() == "MainGame"; }, 3000));
}

// Each round opens the map afresh and resets the castle, so the second result does not depend on
// the first. A refused choice must also leave PendingSession, or a later reply could still apply
// castle 30.
TEST_F(WorldMapTest, ARefusedCastleLeavesTheLordWithoutOneOnTheMap) {
    for (uint8_t result : {uint8_t{1}, uint8_t{250}}) {
        SCOPED_TRACE(result);
        cGlobalInfos::nCastleType = 0;
        OpenWorldMap(3);
        Town(30)->OnMap();
        Bubble()->OnSelect();
        Receive("113100", result);
        EXPECT_EQ(cGlobalInfos::nCastleType, 0);
        EXPECT_FALSE(PendingSession::nCastleType.has_value());
        EXPECT_EQ(BoxText(), result == 250 ? kDbText : "");
        // Gives a scene change started by mistake some frames to show itself before the active
        // scene is checked.
        app.RunFrames(30);
        EXPECT_EQ(Active(), "AllMap");
    }
}

// ---- Clouds ----

TEST_F(WorldMapTest, EightCloudsAreMadeAcrossTheMapAndNoMore) {
    OpenWorldMap(0);
    EXPECT_EQ(map->lCloud.size(), 1u);
    app.RunFrames(20);
    ASSERT_EQ(map->lCloud.size(), 8u);
    EXPECT_FALSE(map->bStart);
    EXPECT_EQ(map->nStartCloud, 8);
    EXPECT_EQ(map->nID, 8);
    for (const eng::Ref<eng::GameObject>& c : map->lCloud) {
        const AllMapCloud* cloud = c->GetComponent<AllMapCloud>();
        const eng::Vec3 at = c->localPosition;
        // The clouds have been drifting left while the others were made, so the lower bound allows
        // for 21 frames at the top speed of 0.7 below the leftmost start of -360, which is -374.7.
        EXPECT_GE(at.x, -360 - 21 * 0.7f);
        EXPECT_LE(at.x, 1366);
        EXPECT_GE(at.y, -430);
        EXPECT_LE(at.y, 479);
        // Heights are whole numbers; the cast cuts off any fraction, so a value with one would
        // differ.
        EXPECT_EQ(at.y, static_cast<float>(static_cast<int>(at.y)));
        EXPECT_GE(cloud->fSpeed, 0.05f);
        EXPECT_LE(cloud->fSpeed, 0.7f);
        EXPECT_GE(cloud->spr_Cloud->depth, 9);
        EXPECT_LE(cloud->spr_Cloud->depth, 11);
        EXPECT_GE(c->localScale.x, 1.5f);
        EXPECT_LE(c->localScale.x, 2.0f);
        EXPECT_EQ(c->localScale.x, c->localScale.y);
        EXPECT_GE(cloud->spr_Cloud->alpha, 0.5f);
        const std::string& sprite = cloud->spr_Cloud->spriteName;
        // The name must be the prefix plus a single one-byte character. The sizes count UTF-8
        // bytes, which is why the length is taken from a sample name.
        EXPECT_TRUE(sprite.size() == std::string("구름1").size() && sprite.rfind("구름", 0) == 0) << sprite;
    }
}

TEST_F(WorldMapTest, ACloudMovesItsSpeedEachFrameAndTheNextEntersFromTheRightOnlyAfterOneLeaves) {
    OpenWorldMap(0);
    app.RunFrames(10);
    ASSERT_EQ(map->lCloud.size(), 8u);
    eng::GameObject* first = map->lCloud.front().get();
    AllMapCloud* cloud = first->GetComponent<AllMapCloud>();
    // A speed of 10 and a start at -400 bring the cloud to the left edge in a few frames with
    // exact values. The last cloud keeps its own speed, to show that each moves by itself.
    cloud->fSpeed = 10;
    first->localPosition.x = -400;
    const float other = map->lCloud.back()->localPosition.x;
    const float otherSpeed = map->lCloud.back()->GetComponent<AllMapCloud>()->fSpeed;
    app.RunFrames(1);
    EXPECT_EQ(first->localPosition.x, -410);
    EXPECT_FLOAT_EQ(map->lCloud.back()->localPosition.x, other - otherSpeed);
    app.RunFrames(3);  // -440
    EXPECT_EQ(map->lCloud.size(), 8u);
    // At -440 the cloud still counts, at -450 it is removed. Its replacement comes one frame
    // later, so the list holds seven for a moment.
    app.RunFrames(1);  // -450: gone
    EXPECT_EQ(map->lCloud.size(), 7u);
    app.RunFrames(1);
    ASSERT_EQ(map->lCloud.size(), 8u);
    const eng::GameObject* entered = map->lCloud.back().get();
    EXPECT_EQ(entered->localPosition.x, AllMapUIManager::kCloudEntryX);
    // The first eight clouds used ids 0 to 7. The replacement goes on with 8 and does not take
    // over the id of the one that left.
    EXPECT_EQ(entered->GetComponent<AllMapCloud>()->nID, 8);
}

TEST_F(WorldMapTest, ClearingTheCloudsEmptiesTheListAndCountsIdsAgain) {
    OpenWorldMap(0);
    app.RunFrames(10);
    map->ClearCloud();
    EXPECT_TRUE(map->lCloud.empty());
    EXPECT_EQ(map->nID, 0);
    app.RunFrames(1);
    // A count of two also proves that the old cloud objects are gone from the parent and not
    // merely from the list.
    EXPECT_EQ(map->obj_Cloud_Parent->childCount(), 2u);  // the template and the new one
    EXPECT_EQ(map->lCloud.size(), 1u);
}

// ---- Dragging the world map ----

TEST_F(WorldMapTest, TheWorldMapDragsSidewaysWithinItsLimitsAndNeverVertically) {
    OpenWorldMap(0);
    eng::GameObject* m = map->obj_Map;
    Press({500, 700});
    MoveTo({400, 900});
    EXPECT_FLOAT_EQ(m->localPosition.x, -100);
    EXPECT_EQ(m->localPosition.y, 0);
    MoveTo({400, 900});
    EXPECT_FLOAT_EQ(m->localPosition.x, -100);
    MoveTo({-2000, 900});
    EXPECT_NEAR(m->localPosition.x, -1132.8f, 0.01f);
    MoveTo({2000, 100});
    EXPECT_EQ(m->localPosition.x, 0);
    EXPECT_EQ(m->localPosition.y, 0);
    Release({2000, 100});
}

TEST_F(WorldMapTest, TheWorldMapHoldsStillWhileCreationOrTheGuideShows) {
    // Reason 1 has the creation window open, reason 3 has the guide up; either one must block the
    // drag. The order matters, because the steps after the loop go on with the map of reason 3 and
    // take its guide away.
    for (int32_t why : {1, 3}) {
        SCOPED_TRACE(why);
        OpenWorldMap(why);
        Press({500, 700});
        MoveTo({300, 700});
        EXPECT_EQ(map->obj_Map->localPosition.x, 0);
        Release({300, 700});
    }
    // Once the guide is gone the map follows again.
    map->obj_Guide->SetActive(false);
    Press({500, 700});
    MoveTo({300, 700});
    EXPECT_FLOAT_EQ(map->obj_Map->localPosition.x, -200);
}

}  // namespace
