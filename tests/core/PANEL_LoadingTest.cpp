/*
 * Drives the loading overlay frame by frame on the test client's clock and checks what a player
 * would see of it. The fixture builds the UI root, the pop-up manager, the message box and the
 * overlay in that order, then runs one frame before a test body starts. Tests show or hide the
 * overlay, advance time and read its public fields back. The message box is the witness for
 * timeouts: a plain request that gets no reply ends without it, a connection attempt ends with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UI.h"
#include "support/TestClient.h"

namespace {

using testsupport::TestClient;

// Click target for the wall test. The button finds OnTap by name through the method table, so the
// handler has to be listed there; count tells how many taps got through.
class Taps : public eng::Behaviour {
  public:
    int count = 0;
    const eng::MethodTable& Methods() const override {
        static const auto table = eng::MethodTable::Of<Taps>({{"OnTap", &Taps::OnTap}});
        return table;
    }
    void OnTap() { ++count; }
};

class PANEL_LoadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = eng::GameObject::Create("UI Root (3D)");
        root->AddComponent<eng::ui::Root>();
        eng::GameObject::Create("PopupManager", root)->AddComponent<PopupManager>();
        box = cPopMsg::Create(root);
        overlay = PANEL_Loading::Create(root);
        app.RunFrames(1);
    }

    // Needs both the overlay's own flag and an active object, so a state in which the two disagree
    // counts as hidden.
    bool Shown() const { return overlay->IsLoadingActive() && overlay->gameObject()->activeSelf(); }
    static bool On(const eng::Component* c) { return c->gameObject()->activeSelf(); }
    // Openness is read from the position, not from the active flag: the box counts as open at x 0.
    bool BoxOpen() const { return box->p_Pop->gameObject()->localPosition.x == 0; }
    float Spin() const { return overlay->m_sprCircle->gameObject()->localEulerAngles.z; }

    TestClient app;
    eng::GameObject* root = nullptr;
    cPopMsg* box = nullptr;
    PANEL_Loading* overlay = nullptr;
};

TEST_F(PANEL_LoadingTest, StartsHiddenAndIsTheScenesOverlay) {
    EXPECT_EQ(PANEL_Loading::GetInstance(), overlay);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(overlay->m_panelMain->gameObject()->localPosition.x, -1500);
}

TEST_F(PANEL_LoadingTest, RequestShowsItAndTheReplyHidesIt) {
    overlay->EnableShow(LOADING_TYPE::LOADING, true, "");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(overlay->m_panelMain->depth, 300);
    EXPECT_EQ(overlay->m_panelMain->gameObject()->localPosition, (eng::Vec3{0, -160, 0}));
    EXPECT_EQ(overlay->m_sprWallScreen->color, (eng::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(overlay->_fTimeout, 15);
    app.RunSeconds(1);

    // Hiding has to undo more than visibility: position, depth and both timer fields go back too,
    // so that the next showing starts from a clean count.
    overlay->EnableShow(LOADING_TYPE::LOADING, false, "");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(overlay->m_panelMain->gameObject()->localPosition, (eng::Vec3{-1500, 0, 0}));
    EXPECT_EQ(overlay->gameObject()->GetComponent<eng::ui::Panel>()->depth, -150);
    EXPECT_EQ(overlay->_fTimeout, 0);
    EXPECT_EQ(overlay->_fPasttime, 0);
}

TEST_F(PANEL_LoadingTest, EachTypeShowsItsParts) {
    const struct {
        LOADING_TYPE type;
        bool circle, label;
        float wall;
    } rows[] = {
        {LOADING_TYPE::BLOCK_INPUT, false, false, 0.5f},
        {LOADING_TYPE::CONNECTING, true, true, 0.5f},
        {LOADING_TYPE::LOADING, true, true, 0.5f},
        {LOADING_TYPE::ONLY_CIRCLE, true, false, 0.01f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        overlay->EnableShow(row.type, true, "");
        EXPECT_TRUE(Shown());
        EXPECT_EQ(On(overlay->m_sprCircle), row.circle);
        EXPECT_EQ(On(overlay->m_lbMsg), row.label);
        EXPECT_FLOAT_EQ(overlay->m_sprWallScreen->color.a, row.wall);
        EXPECT_EQ(overlay->bReConnect, row.type == LOADING_TYPE::CONNECTING);
        overlay->EnableShow(row.type, false, "");
        // Reset by hand, because the CONNECTING row sets the flag and the row after it expects
        // false whether or not hiding clears it.
        overlay->bReConnect = false;
    }

    // The message type writes its text and leaves the circle as the last type left it.
    overlay->EnableShow(LOADING_TYPE::BLOCK_INPUT, true, "");
    // BLOCK_INPUT has just switched the circle off and no hide came between, so a circle seen
    // after this call could come from this call alone.
    overlay->EnableShow(LOADING_TYPE::MESSAGE_CIRCLE, true, "잠시만 기다려 주세요");
    EXPECT_FALSE(On(overlay->m_sprCircle));
    EXPECT_TRUE(On(overlay->m_lbMsg));
    EXPECT_EQ(overlay->m_lbMsg->text, "잠시만 기다려 주세요");
    EXPECT_FLOAT_EQ(overlay->m_sprWallScreen->color.a, 0.5f);
}

TEST_F(PANEL_LoadingTest, SetMessageShowsAHiddenOverlay) {
    overlay->SetMessage("접속중");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(overlay->actionType, LOADING_TYPE::MESSAGE_CIRCLE);
    EXPECT_EQ(overlay->m_lbMsg->text, "접속중");
}

TEST_F(PANEL_LoadingTest, ReplyThatNeverComesHidesItSilentlyAfterFifteenSeconds) {
    overlay->EnableShow(LOADING_TYPE::LOADING, true, "");
    const double shownAt = eng::Time::timeAsDouble;
    app.RunSeconds(14.9f);
    EXPECT_TRUE(Shown());
    ASSERT_TRUE(app.RunUntil([&] { return !Shown(); }, 60));
    // The count advances with the frames, so the hide lands on a frame edge near 15 s; three
    // client steps of slack cover that.
    EXPECT_NEAR(eng::Time::timeAsDouble - shownAt, 15.0, 3 * TestClient::kStep);
    EXPECT_FALSE(BoxOpen());
    // The text is checked as well as the position, which catches a message written into a box that
    // stayed closed.
    EXPECT_TRUE(box->lb_Msg->text.empty());
}

TEST_F(PANEL_LoadingTest, ShowingAgainKeepsTheFifteenSecondCount) {
    overlay->EnableShow(LOADING_TYPE::LOADING, true, "");
    const double shownAt = eng::Time::timeAsDouble;
    app.RunSeconds(10);
    // Arrives at 10 s. The hide is still expected 15 s after the first request, not at 25 s.
    overlay->EnableShow(LOADING_TYPE::LOADING, true, "");  // a second request
    ASSERT_TRUE(app.RunUntil([&] { return !Shown(); }, 600));
    EXPECT_NEAR(eng::Time::timeAsDouble - shownAt, 15.0, 3 * TestClient::kStep);

    overlay->EnableShow(LOADING_TYPE::LOADING, true, "");  // hidden in between: a fresh count
    app.RunSeconds(14);
    EXPECT_TRUE(Shown());
}

TEST_F(PANEL_LoadingTest, FirstOfTwoRepliesHidesIt) {
    overlay->EnableShow(LOADING_TYPE::LOADING, true, "");
    overlay->EnableShow(LOADING_TYPE::LOADING, true, "");
    // Requests are not counted: two shows and one hide leave the overlay hidden, although a second
    // reply is still due.
    overlay->EnableShow(LOADING_TYPE::LOADING, false, "");
    EXPECT_FALSE(Shown());
}

TEST_F(PANEL_LoadingTest, HidingWhenHiddenChangesNothingVisible) {
    const eng::Vec3 before = overlay->m_panelMain->gameObject()->localPosition;
    overlay->EnableShow(LOADING_TYPE::LOADING, false, "");
    overlay->StopLoading();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(overlay->m_panelMain->gameObject()->localPosition, before);
}

// At 35 frames a second a frame lasts 28.6 ms, over the 20 ms a step needs, so each frame turns
// the circle by 5 degrees. At 60 a frame lasts 16.7 ms, so two are needed: six frames make three
// steps, 15 degrees. fmod keeps the sign of its first argument, so a step from 0 is expected to
// read -5, not 355.
TEST_F(PANEL_LoadingTest, SpinnerTurnsFiveDegreesPerStepOfAtLeastTwentyMilliseconds) {
    overlay->EnableShow(LOADING_TYPE::LOADING, true, "");
    float last = Spin();
    for (int i = 0; i < 7; ++i) {  // 35 frames a second: one step every frame
        eng::Application::RunFrame(1.0f / 35);
        EXPECT_FLOAT_EQ(Spin(), std::fmod(last - 5, 360.0f));
        last = Spin();
    }
    for (int i = 0; i < 6; ++i)  // 60 frames a second: a step every other frame
        eng::Application::RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(Spin(), std::fmod(last - 15, 360.0f));
}

TEST_F(PANEL_LoadingTest, ConnectingGivesUpAfterNineSecondsWithTheLostLinkMessage) {
    overlay->EnableShow(LOADING_TYPE::CONNECTING, true, "");
    const double shownAt = eng::Time::timeAsDouble;
    app.RunSeconds(8.9f);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(BoxOpen());
    ASSERT_TRUE(app.RunUntil([&] { return !Shown(); }, 60));
    // Each 3-second step starts from 0 again, so the whole watch may run a few frames over 9 s.
    EXPECT_GE(eng::Time::timeAsDouble - shownAt, 9.0 - 1e-4);
    EXPECT_LT(eng::Time::timeAsDouble - shownAt, 9.0 + 6 * TestClient::kStep);
    EXPECT_TRUE(BoxOpen());
    EXPECT_EQ(box->lb_Msg->text, "통신이 원활하지 않아 재접속하여 주세요.");
    EXPECT_EQ(box->Callback(), "OnGoLogin");
    // Giving up also clears the flag that showing CONNECTING has set.
    EXPECT_FALSE(overlay->bReConnect);
}

TEST_F(PANEL_LoadingTest, WallTakesEveryTapWhileShown) {
    auto* screen = eng::GameObject::Create("Screen", root);
    // 208 lies below the overlay's 300, so the wall is in front of the button.
    screen->AddComponent<eng::ui::Panel>()->depth = 208;
    auto* taps = screen->AddComponent<Taps>();
    auto* buttonObj = eng::GameObject::Create("Button", screen);
    buttonObj->AddComponent<eng::ui::Sprite>()->SetDimensions(200, 200);
    buttonObj->AddComponent<eng::ui::Button>()->SetOnClick(taps, "OnTap");
    // The button is left at the UI origin, so the origin converted to screen coordinates hits it.
    const eng::Vec2 centre = eng::ui::UIToScreen({0, 0});

    overlay->EnableShow(LOADING_TYPE::BLOCK_INPUT, true, "");
    eng::Input::InjectTap(centre);
    app.RunFrames(1);
    EXPECT_EQ(taps->count, 0);

    overlay->EnableShow(LOADING_TYPE::BLOCK_INPUT, false, "");
    // The same tap now counts, which proves that the earlier zero came from the wall and not from
    // a tap beside the button.
    eng::Input::InjectTap(centre);
    app.RunFrames(1);
    EXPECT_EQ(taps->count, 1);
}

TEST_F(PANEL_LoadingTest, AutoHideReplacesThePendingHide) {
    overlay->AutoHide(1);  // hidden: nothing scheduled
    overlay->EnableShow(LOADING_TYPE::LOADING, true, "");
    // Half a second past the moment at which AutoHide(1) would have struck, had the call on the
    // hidden overlay been kept.
    app.RunSeconds(1.5f);
    EXPECT_TRUE(Shown());
    overlay->AutoHide(2);
    // The later call wins: the hide is due at 0.5 s, not 2 s, and is bracketed by looks at 0.45 s
    // and 0.55 s.
    overlay->AutoHide(0.5f);
    app.RunSeconds(0.45f);
    EXPECT_TRUE(Shown());
    app.RunSeconds(0.1f);
    EXPECT_FALSE(Shown());
}

}  // namespace
