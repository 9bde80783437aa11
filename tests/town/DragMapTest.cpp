/*
 * Drives the opened town scene with injected finger presses, moves and releases and reads back
 * where the view ended up. A finger's movement is added to the view's local position and cut to
 * limits that depend on its scale, while two fingers change the scale itself. One fixture opens
 * the scene and holds the view; the suites build on it for drags, limits, pinches, open screens
 * and the castle map's own draggable map. Screens are reached through g_Instance, so nothing may
 * look them up before the scene is open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "army_battle/P_BARRACKS.h"
#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "army_battle/P_Fight.h"
#include "army_battle/P_Fight_MSG.h"
#include "army_battle/P_Fight_Select.h"
#include "army_battle/P_GiftBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_Event_FindHero.h"
#include "heroes_items/P_Event_SelectHero.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Inventory.h"
#include "heroes_items/P_Shop.h"
#include "heroes_items/P_Smithy.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "support/CaseName.h"
#include "tower_raid/MainClodutower.h"
#include "tower_raid/P_HAOMOON.h"
#include "town/CastleAni.h"
#include "town/CastleInfo.h"
#include "town/ConnectUserList.h"
#include "town/DragMap.h"
#include "town/Item_Button_Map.h"
#include "town/MainGameUIManager.h"
#include "town/MapClient.h"
#include "town/P_Community.h"
#include "town/P_MAP.h"
#include "town/P_Option.h"
#include "town/P_Top.h"
#include "town/P_UserInfo.h"
#include "town/cChatZone.h"

namespace {

using testsupport::Sent;
using SentList = std::vector<Sent>;

// The middle of the 720-pixel width, and high enough to start a drag: touches at heights 200 to
// 310 are ignored below, while drags down to 320 count.
constexpr eng::Vec2 kStart{360, 800};

class DragMapTest : public testsupport::MapClient {
  protected:
    void SetUp() override {
        MapClient::SetUp();
        Open("MainGame");
        town = MainGameUIManager::g_Instance;
        ASSERT_NE(town, nullptr);
        view = town->obj_Move;
        // The start-up requests are no business of these tests.
        SentSinceLast();
    }

    // A press at kStart, a drag through the points, the finger still down.
    void Drag(const std::vector<eng::Vec2>& points) {
        Press(kStart);
        for (eng::Vec2 p : points)
            MoveTo(p);
    }

    eng::Vec3 View() const { return view->localPosition; }

    MainGameUIManager* town = nullptr;
    eng::GameObject* view = nullptr;
};

// The castle map carries a DragMap too. Tests that read the anchor through g_Instance rely on it
// being the town view's and not that one.
TEST_F(DragMapTest, TheTownViewIsTheDragKeptLast) {
    ASSERT_NE(DragMap::g_Instance, nullptr);
    EXPECT_EQ(DragMap::g_Instance->gameObject(), view);
    EXPECT_NE(P_MAP::g_Instance->obj_Map->GetComponent<DragMap>(), nullptr);
    EXPECT_EQ(P_MAP::g_Instance->obj_Map->name, "P_SELECT_MAP");
}

// ---- The view follows the finger ----

struct DragCase {
    const char* name;
    std::vector<eng::Vec2> points;
    // Where the view should stand when it starts from zero: one screen pixel moves it one UI unit,
    // and heights count upwards.
    eng::Vec3 view;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class TownDragTest : public DragMapTest, public ::testing::WithParamInterface<DragCase> {};

// The anchor has to follow the finger. Were the distance from the press added again on every
// frame, a finger held 100 pixels to the right would push the view on to its limit. Releasing at
// the last point keeps the release itself from adding movement.
TEST_P(TownDragTest, TheViewMovesByTheFingersMovementAndHoldsWhenTheFingerDoes) {
    const DragCase c = GetParam();
    Drag(c.points);
    EXPECT_NEAR(View().x, c.view.x, 0.001f);
    EXPECT_NEAR(View().y, c.view.y, 0.001f);
    // Held still: nothing more, frame after frame.
    app.RunFrames(30);
    EXPECT_NEAR(View().x, c.view.x, 0.001f);
    EXPECT_NEAR(View().y, c.view.y, 0.001f);
    Release(c.points.empty() ? kStart : c.points.back());
    EXPECT_NEAR(View().x, c.view.x, 0.001f);
}

// OutAndBack sums to zero: 100 up, 60 left, then 60 right and 100 down. InSteps adds 20, 20 and 40
// across and 20, 20 and 60 up, giving 80 and 100.
INSTANTIATE_TEST_SUITE_P(
    Drags, TownDragTest,
    ::testing::Values(DragCase{"PressOnly", {}, {0, 0, 0}},
                      DragCase{"HundredRight", {{460, 800}}, {100, 0, 0}},
                      DragCase{"HundredDown", {{360, 700}}, {0, -100, 0}},
                      DragCase{"StillAfterAMove", {{460, 800}, {460, 800}, {460, 800}}, {100, 0, 0}},
                      DragCase{"OutAndBack", {{360, 900}, {300, 900}, {360, 800}}, {0, 0, 0}},
                      DragCase{"InSteps", {{380, 820}, {400, 840}, {440, 900}}, {80, 100, 0}}),
    testsupport::CaseName());

struct ClampCase {
    const char* name;
    float scale;
    eng::Vec3 from;
    eng::Vec2 to;
    // At scale 1 the limits are 0.84 to either side, 0.58 up and 0.68 down, which times 640 gives
    // 537.6, 371.2 and 435.2.
    eng::Vec2 view;  // UI units: world units times 640
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.name;
}

class TownClampTest : public DragMapTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(TownClampTest, TheViewStaysWithinTheLimitsOfItsScale) {
    const ClampCase c = GetParam();
    view->localScale = {c.scale, c.scale, 1};
    view->localPosition = c.from;
    Drag({c.to});
    EXPECT_NEAR(View().x, c.view.x, 0.01f);
    EXPECT_NEAR(View().y, c.view.y, 0.01f);
}

// OneInside lands exactly on the limits: from 360 to -177.6 is 537.6 left, from 800 to 1171.2 is
// 371.2 up. HalfAgainBottomLeft starts at -900, -800 because its drag ends at height 320 and so
// moves down by only 480, too little to reach -864 from zero.
INSTANTIATE_TEST_SUITE_P(
    Scales, TownClampTest,
    ::testing::Values(ClampCase{"OneTopRight", 1, {}, {3000, 3000}, {537.6f, 371.2f}},
                      ClampCase{"OneBottomLeft", 1, {}, {-3000, 320}, {-537.6f, -435.2f}},
                      ClampCase{"OneInside", 1, {}, {-177.6f, 1171.2f}, {-537.6f, 371.2f}},
                      ClampCase{"HalfAgainTopRight", 1.5f, {}, {3000, 3000}, {985.6f, 800}},
                      ClampCase{"HalfAgainBottomLeft", 1.5f, {-900, -800, 0}, {-3000, 320}, {-985.6f, -864}}),
    testsupport::CaseName());

TEST_F(DragMapTest, AtEveryLimitOfEveryZoomTheTownsGroundFillsTheScreen) {
    const eng::ui::Widget* ground = view->FindChild("Ground")->GetComponent<eng::ui::Widget>();
    ASSERT_NE(ground, nullptr);
    // The screen in UI units around its middle. The ground may reach past an edge but not fall
    // short of it, or a gap would show.
    const eng::ui::Rect screen{-360, -640, 360, 640};
    for (float scale : {1.0f, 1.5f, 2.0f}) {
        for (eng::Vec2 corner :
             {eng::Vec2{3000, 3000}, eng::Vec2{-3000, 3000}, eng::Vec2{3000, 320}, eng::Vec2{-3000, 320}}) {
            SCOPED_TRACE(testing::Message()
                         << "zoom " << scale << " towards " << corner.x << ", " << corner.y);
            view->localScale = {scale, scale, 1};
            view->localPosition = {};
            Drag({corner});
            Release(corner);
            const eng::ui::Rect r = ground->WorldRect();
            EXPECT_LE(r.xMin, screen.xMin);
            EXPECT_GE(r.xMax, screen.xMax);
            EXPECT_LE(r.yMin, screen.yMin);
            EXPECT_GE(r.yMax, screen.yMax);
        }
    }
}

// The town moves under a finger that starts on a building; only a tap opens it.
TEST_F(DragMapTest, ABuildingOpensOnATapAndNotWhenADragStartsOnIt) {
    struct Case {
        const char* what;
        std::vector<eng::Vec2> moves;  // screen pixels from the press
        bool opens;
    };
    // The cases separate distance from end point: 60 pixels up and back again ends on the press,
    // yet stays a drag, while a move of 4 and 3, five pixels in all, still counts as a tap.
    const std::vector<Case> cases = {
        {"still", {}, true},
        {"a small move", {{4, 3}}, true},
        {"a drag past the threshold", {{40, 0}, {120, 10}}, false},
        {"a drag that comes back", {{0, 60}, {0, 0}}, false},
    };
    const eng::ui::Widget* building =
        view->FindChild("BTN_Top")->FindChild("BTN")->GetComponent<eng::ui::Widget>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pop-up opened by an earlier case would hold the view still and already count as
        // shown, so it is closed first.
        P_Top::g_Instance->EnablePOP(false);
        PANEL_Loading::GetInstance()->StopLoading();  // the start-up requests go unanswered here
        view->localPosition = {};
        app.RunFrames(1);
        const eng::ui::Rect r = building->WorldRect();
        const eng::Vec2 at = eng::ui::UIToScreen({(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2});
        Press(at);
        for (eng::Vec2 d : c.moves)
            MoveTo({at.x + d.x, at.y + d.y});
        const eng::Vec2 last = c.moves.empty() ? eng::Vec2{} : c.moves.back();
        Release({at.x + last.x, at.y + last.y});
        EXPECT_EQ(Shown(P_Top::g_Instance->p_Pop), c.opens);
    }
}

// The strip blocks the anchor as well as the movement. The move to 560, 400 is the first above it
// and only sets the anchor; the next one adds 600 - 560 = 40 and 450 - 400 = 50.
TEST_F(DragMapTest, TheBottomOfTheScreenNeitherDragsNorSetsAnAnchor) {
    Press({360, 310});
    EXPECT_EQ(DragMap::g_Instance->MouseStart, (eng::Vec3{}));
    MoveTo({460, 200});
    MoveTo({560, 300});
    EXPECT_EQ(View(), (eng::Vec3{}));
    // Out of the bottom, the finger takes up the drag from where it is, without a jump.
    MoveTo({560, 400});
    EXPECT_EQ(View(), (eng::Vec3{}));
    MoveTo({600, 450});
    EXPECT_NEAR(View().x, 40, 0.001f);
    EXPECT_NEAR(View().y, 50, 0.001f);
}

TEST_F(DragMapTest, AReleaseClearsTheAnchorAndANewDragStartsAfresh) {
    Drag({{460, 800}});
    Release({460, 800});
    EXPECT_EQ(DragMap::g_Instance->MouseStart, (eng::Vec3{}));
    // This press is 360 pixels left of the last touch: measured against the old anchor, the view
    // would jump left by that much. It stays at 100, and the 50 pixels that follow bring it to
    // 150.
    Press({100, 1000});
    EXPECT_NEAR(View().x, 100, 0.001f);
    MoveTo({150, 1000});
    EXPECT_NEAR(View().x, 150, 0.001f);
}

// ---- Pinch ----

class PinchTest : public DragMapTest {
  protected:
    // Two fingers down at a distance of `apart` pixels across the middle of the screen.
    void Fingers(float apart) {
        // Pointers 0 and 1 go down before one shared frame, so no frame sees a single finger,
        // which could pass for a drag.
        eng::Input::InjectPointer(eng::PointerPhase::Down, {360 - apart / 2, 800}, 0);
        eng::Input::InjectPointer(eng::PointerPhase::Down, {360 + apart / 2, 800}, 1);
        app.RunFrames(1);
    }
    void Spread(float apart) {
        eng::Input::InjectPointer(eng::PointerPhase::Move, {360 - apart / 2, 800}, 0);
        eng::Input::InjectPointer(eng::PointerPhase::Move, {360 + apart / 2, 800}, 1);
        app.RunFrames(1);
    }
    float Scale() const { return view->localScale.x; }
};

// The step is 0.1 per frame whatever the distance gained: ten frames, from 220 to 400 pixels, go
// from 1.1 to 2. One more spread checks that 2 is the ceiling, and z keeps its 1.
TEST_F(PinchTest, EachFrameOfSpreadingZoomsInOneStepUpToTwo) {
    Fingers(200);
    EXPECT_EQ(Scale(), 1);  // the first frame measures only
    for (int step = 1; step <= 10; ++step) {
        Spread(200 + 20 * static_cast<float>(step));
        EXPECT_NEAR(Scale(), 1 + 0.1f * static_cast<float>(step), 1e-5f) << step;
    }
    EXPECT_EQ(Scale(), 2);
    EXPECT_EQ(view->localScale.y, 2);
    EXPECT_EQ(view->localScale.z, 1);
    Spread(500);
    EXPECT_EQ(Scale(), 2);
}

// A scale of 1 is the floor, so closing from 300 to 280 has no effect. The scale is then set to 2
// by hand; 260 is less than the last 280 and takes off one step, while an unchanged distance takes
// none.
TEST_F(PinchTest, ClosingAtOneChangesNothingAndClosingFromTwoZoomsOut) {
    Fingers(300);
    Spread(280);
    EXPECT_EQ(Scale(), 1);
    view->localScale = {2, 2, 1};
    Spread(260);
    EXPECT_NEAR(Scale(), 1.9f, 1e-5f);
    Spread(260);  // same distance: no step
    EXPECT_NEAR(Scale(), 1.9f, 1e-5f);
}

// Gaining 300 pixels in one frame is still a single step. The new pinch starts at 150: compared
// with the last one's 400, that would be closing and would zoom out, so its first frame must only
// store the distance. From 150 to 200 is then a spread.
TEST_F(PinchTest, ANewPinchDoesNotCompareWithTheLastOnesFingers) {
    Fingers(100);
    Spread(400);
    EXPECT_NEAR(Scale(), 1.1f, 1e-5f);
    Release({160, 800}, 0);
    Release({560, 800}, 1);
    // Closer than the last pinch ended, yet spreading from where these fingers went down.
    Fingers(150);
    EXPECT_NEAR(Scale(), 1.1f, 1e-5f);
    Spread(200);
    EXPECT_NEAR(Scale(), 1.2f, 1e-5f);
}

// ---- What holds the view still ----

struct Blocker {
    const char* name;
    std::function<void(bool)> show;
};

void PrintTo(const Blocker& c, std::ostream* os) {
    *os << c.name;
}

// A screen counts as open by its panel's place: x = 0 is on screen and 1500 parks it out of sight.
// A null panel ends the helper with a failure before it is used.
void PanelAt(eng::ui::Panel* p, bool shown) {
    ASSERT_NE(p, nullptr);
    p->gameObject()->localPosition.x = shown ? 0 : 1500;
}

// The table is built at the first call, which comes with the registration of the suite, before a
// test has opened the town. That is why each entry looks up its g_Instance when it runs, not when
// the table is made.
const std::vector<Blocker>& Blockers() {
    static const std::vector<Blocker> all = {
        {"P_Fight", [](bool on) { PanelAt(P_Fight::g_Instance->p_Pop, on); }},
        {"P_Fight_Select", [](bool on) { PanelAt(P_Fight_Select::g_Instance->p_Pop, on); }},
        {"ConnectUserList",
         [](bool on) {
             // The list is not part of the town yet: one of its own stands in.
             if (!ConnectUserList::g_Instance)
                 eng::GameObject::Create("ConnectUserList")->AddComponent<ConnectUserList>();
             ConnectUserList::g_Instance->bDrag = on;
         }},
        {"P_Fight_MSG", [](bool on) { PanelAt(P_Fight_MSG::g_Instance->p_Pop, on); }},
        {"P_Hero", [](bool on) { PanelAt(P_Hero::g_Instance->p_Pop, on); }},
        {"P_Event_FindHero", [](bool on) { PanelAt(P_Event_FindHero::g_Instance->p_Pop, on); }},
        {"P_Event_SelectHero", [](bool on) { PanelAt(P_Event_SelectHero::g_Instance->p_Pop, on); }},
        {"P_GiftBox", [](bool on) { PanelAt(P_GiftBox::g_Instance->p_Pop, on); }},
        {"P_Inventory", [](bool on) { PanelAt(P_Inventory::g_Instance->p_Pop, on); }},
        {"cChatZone", [](bool on) { PanelAt(cChatZone::g_Instance->p_PopMessage, on); }},
        {"P_Option", [](bool on) { PanelAt(P_Option::g_Instance->p_Pop, on); }},
        {"P_UserInfo", [](bool on) { PanelAt(P_UserInfo::g_Instance->p_Pop, on); }},
        {"P_Smithy", [](bool on) { PanelAt(P_Smithy::g_Instance->p_Pop, on); }},
        {"P_Top", [](bool on) { PanelAt(P_Top::g_Instance->p_Pop, on); }},
        {"P_DrugStore", [](bool on) { PanelAt(P_DrugStore::g_Instance->p_Pop, on); }},
        {"P_Shop", [](bool on) { PanelAt(P_Shop::g_Instance->Pop1, on); }},
        {"P_Community", [](bool on) { PanelAt(P_Community::g_Instance->P_community, on); }},
        {"CastleAni", [](bool on) { CastleAni::g_Instance->tex->localPosition.x = on ? 0 : 1500; }},
        {"P_HAOMOON", [](bool on) { PanelAt(P_HAOMOON::g_Instance->p_Pop, on); }},
        {"P_EXCHANGE", [](bool on) { PanelAt(P_EXCHANGE::g_Instance->p_Pop, on); }},
        {"P_BARRACKS", [](bool on) { PanelAt(P_BARRACKS::g_Instance->p_Pop, on); }},
        {"P_BARRACKS_MANAGEMENT",
         [](bool on) {
             // Its screen is not part of the town yet: one with a panel of its own stands in.
             if (!P_BARRACKS_MANAGEMENT::g_Instance) {
                 eng::GameObject* obj = eng::GameObject::Create("P_BARRACKS_MANAGEMENT");
                 obj->AddComponent<P_BARRACKS_MANAGEMENT>()->p_Pop = obj->AddComponent<eng::ui::Panel>();
             }
             PanelAt(P_BARRACKS_MANAGEMENT::g_Instance->p_Pop, on);
         }},
        {"MainClodutower", [](bool on) { PanelAt(MainClodutower::g_Instance->p_Pop, on); }},
        {"P_MINIWAR_ARRANGEMENT", [](bool on) { PanelAt(P_MINIWAR_ARRANGEMENT::g_Instance->p_Pop, on); }},
    };
    return all;
}

class TownBlockerTest : public DragMapTest, public ::testing::WithParamInterface<Blocker> {};

// While a screen is up no anchor is kept, so the first move after it goes only sets one at 500,
// 900 and the second adds 20 both ways. With the anchor of the press, the view would jump by 140
// and 100 at once.
TEST_P(TownBlockerTest, TheViewHoldsStillWhileItIsOnScreen) {
    const Blocker& b = GetParam();
    b.show(true);
    Drag({{460, 900}});
    EXPECT_EQ(View(), (eng::Vec3{}));
    b.show(false);
    MoveTo({500, 900});
    MoveTo({520, 920});
    EXPECT_NEAR(View().x, 20, 0.001f);
    EXPECT_NEAR(View().y, 20, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Screens, TownBlockerTest, ::testing::ValuesIn(Blockers()), testsupport::CaseName());

// Guards the table itself: a blocker added or dropped fails here until the number is changed. With
// none of them shown, a plain drag must move the view.
TEST_F(DragMapTest, TheTwentyFourAreAskedAndNothingElseHoldsTheView) {
    EXPECT_EQ(Blockers().size(), 24u);
    Drag({{400, 820}});
    EXPECT_NEAR(View().x, 40, 0.001f);
}

// ---- The castle map pop-up ----

TEST_F(DragMapTest, WhileTheGuildIsOpenATownOfTheMapBecomesItsTargetAndNothingIsSent) {
    P_Top* guild = P_Top::g_Instance;
    P_MAP* map = P_MAP::g_Instance;
    guild->EnablePOP(true);
    map->EnablePOP(true);
    Drag({{460, 900}});
    EXPECT_EQ(View(), (eng::Vec3{}));
    EXPECT_EQ(map->obj_Map->localPosition.x, 0);
    Release({460, 900});

    // With the guild open, the tapped town goes to the guild as its target: the map closes, the
    // bubble stays away and no request goes out, unlike a tap with the map alone open.
    map->obj_Map->FindChild("Town36")->GetComponent<Item_Button_Map>()->OnMap();
    EXPECT_EQ(guild->nCastleType, 36);
    EXPECT_EQ(guild->lb_CastleName->text, "오사카");
    EXPECT_FALSE(Shown(map->p_Pop));
    EXPECT_TRUE(Shown(guild->p_Pop));
    EXPECT_EQ(CastleInfo::g_Instance->gameObject()->localPosition.y, CastleInfo::kAwayY);
    EXPECT_EQ(SentSinceLast(), SentList{});
}

TEST_F(DragMapTest, TheCastleMapShowsTheBubbleWithoutASelectButton) {
    P_MAP* map = P_MAP::g_Instance;
    map->EnablePOP(true);
    // Depths must rise from pop-up to map to bubble, or the bubble would be drawn beneath the map.
    EXPECT_EQ(map->p_ScrollView->depth, map->p_Pop->depth + 1);
    CastleInfo* bubble = CastleInfo::g_Instance;
    EXPECT_FALSE(bubble->obj_Pop->activeSelf());
    EXPECT_GT(bubble->panel->depth, map->p_ScrollView->depth);
    map->obj_Map->FindChild("Town5")->GetComponent<Item_Button_Map>()->OnMap();
    // The lord's id, then the number of the tapped town. The bubble's content is shown once the
    // 113000 reply has arrived.
    EXPECT_EQ(SentSinceLast(), (SentList{{"1130001", "1234|5|"}}));
    EXPECT_FALSE(bubble->btn_Select->gameObject()->activeSelf());
    Receive("113000", 0, "12|");
    EXPECT_TRUE(bubble->obj_Pop->activeSelf());
    // Opened again, the content waits for its next reply.
    map->OnExit();
    map->EnablePOP(true);
    EXPECT_FALSE(bubble->obj_Pop->activeSelf());
}

TEST_F(DragMapTest, TheMapInsideTheCastleMapDragsOnlyWhileItIsOpenAndWithinTheWorldMapsLimits) {
    P_MAP* map = P_MAP::g_Instance;
    eng::GameObject* inner = map->obj_Map;
    // Parked, it waits: the town's drag leaves it where it is.
    Drag({{200, 800}});
    EXPECT_EQ(inner->localPosition.x, 0);
    EXPECT_NEAR(View().x, -160, 0.001f);
    Release({200, 800});

    map->EnablePOP(true);
    Drag({{160, 600}});
    // The finger goes 200 left and 200 down, yet only x follows: this map has no room to move in
    // height. Its x runs from -1132.8, which is -1.77 times 640, up to 0, so the two long moves
    // below end on those limits.
    EXPECT_NEAR(inner->localPosition.x, -200, 0.001f);
    EXPECT_EQ(inner->localPosition.y, 0);
    MoveTo({-3000, 600});
    EXPECT_NEAR(inner->localPosition.x, -1132.8f, 0.01f);
    MoveTo({3000, 1200});
    EXPECT_EQ(inner->localPosition.x, 0);
    EXPECT_EQ(inner->localPosition.y, 0);
}

}  // namespace
