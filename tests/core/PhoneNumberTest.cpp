/*
 * Checks how the login screen learns the phone number, the device id and the mail address, and how
 * a phone is asked for its permissions. FakePhone stands in for the global device, answers from
 * preset fields and records what it was asked; without it the desktop device answers from the
 * settings. Scene tests put the device in place before they load Login, let time run, and then
 * read the login manager, the global infos and the pop-ups through their static members.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "core/PermissionCheck.h"
#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cLoginManager.h"
#include "core/cPhoneNumber.h"
#include "core/cPopMsg.h"
#include "core/cPopRegister.h"
#include "engine/app/Settings.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "support/TestClient.h"

namespace {

using eng::platform::PermissionAnswer;

// A phone whose answers the test chooses.
class FakePhone : public eng::platform::Device {
  public:
    std::string os = "Android OS 11 / API-30 (RP1A.200720.012)";
    bool identity = true;
    std::set<std::string> granted;
    std::map<std::string, PermissionAnswer> answers;  // missing: granted
    std::vector<std::string> requested;
    std::vector<std::string> asked;

    std::string OperatingSystem() const override { return os; }
    bool IsAndroid() const override { return true; }
    bool HasIdentity() const override { return identity; }
    bool HasPermission(const std::string& p) const override { return granted.count(p) > 0; }
    // Answers inside the call, so the caller's callback has run before this returns. A permission
    // without a preset answer is granted, and a granted one joins the set that HasPermission looks
    // in.
    void RequestPermission(const std::string& p, std::function<void(PermissionAnswer)> answer) override {
        requested.push_back(p);
        const auto it = answers.find(p);
        const PermissionAnswer a = it == answers.end() ? PermissionAnswer::Granted : it->second;
        if (a == PermissionAnswer::Granted) granted.insert(p);
        answer(a);
    }
    // Records the request as method@receiver and reports success, but sends nothing back to the
    // receiver. A phone without identity refuses and leaves no record.
    bool AskActivity(const std::string& method, const std::string& receiver) override {
        if (!identity) return false;
        asked.push_back(method + "@" + receiver);
        return true;
    }
    std::string DeviceId() override { return "phone-id-77"; }
    float ScreenDpi() const override { return 320; }
    void OpenURL(const std::string&) override {}
};

// Runs one number through a login manager of its own, outside any scene. The result is copied
// before Destroy, because the field belongs to the object being destroyed.
std::string Normalised(const std::string& number) {
    auto* login = eng::GameObject::Create("cLoginManager")->AddComponent<cLoginManager>();
    login->strPhoneNumber = number;
    login->CheckPhoneNumber();
    std::string out = login->strPhoneNumber;
    eng::GameObject::Destroy(login->gameObject());
    return out;
}

TEST(PhoneNumber, CheckPhoneNumberRewritesCountryPrefixes) {
    testsupport::TestClient app;
    // The rows show +82 and 82 turning into 0, +853 into 9, +84 into 8 and +63 into 2. The prefix
    // need not stand at the front and may occur twice: 010+631234 gives 010, 2 and 1234, and
    // +63+63 gives 22. A lone 8 matches nothing and stays.
    const struct {
        const char* in;
        const char* out;
    } rows[] = {
        {"+821012345678", "01012345678"},
        {"821012345678", "01012345678"},
        {"+85312345678", "912345678"},
        {"01012345678", "01012345678"},
        {"010+631234", "01021234"},
        {"+84901234567", "8901234567"},
        {"+63+63", "22"},
        {"82", "0"},
        {"8", "8"},
        {"", ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Normalised(r.in), r.out) << r.in;
}

class PhoneNumberTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterScenes();
        cGlobalInfos::m_MainIP = "127.0.0.1";  // no look-up: these tests are about the device
    }
    // Takes the fake out again, so that a desktop test does not meet the phone of an earlier one.
    void TearDown() override { eng::platform::Device::Set(nullptr); }

    // Reads g_Instance after the load, since the scene brings its own manager; a test that loads
    // in a loop gets the pointer renewed on each pass. A failed ASSERT in here leaves this helper
    // but not the calling test.
    void OpenLogin() {
        ASSERT_TRUE(eng::SceneManager::LoadScene("Login"));
        login = cLoginManager::g_Instance;
        ASSERT_NE(login, nullptr);
    }

    testsupport::TestClient app;
    cLoginManager* login = nullptr;
};

TEST_F(PhoneNumberTest, DesktopSaysWhoItIsOneSecondAfterTheScreenStarts) {
    eng::Settings::Current().phone_number = "+821055556666";
    eng::Settings::Current().email = "lord@example.com";
    OpenLogin();
    // 0.9 s and then 1.1 s in total bracket the one-second delay: nothing is known before it, the
    // id is there right after it.
    app.RunSeconds(0.9f);
    EXPECT_TRUE(login->strPhoneID.empty());
    EXPECT_TRUE(login->strPhoneNumber.empty());
    EXPECT_TRUE(cGlobalInfos::strGmail.empty());

    app.RunSeconds(0.2f);
    const std::string id = eng::platform::Device::Current().DeviceId();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(login->strPhoneID, id);
    EXPECT_EQ(login->lb_AndroidID->text, id);
    // The answers come in a later frame, as a phone's would; the number is kept as reported.
    app.RunFrames(2);
    // cLoginManager::CheckPhoneNumber would have made this 01055556666.
    EXPECT_EQ(login->strPhoneNumber, "+821055556666");
    EXPECT_EQ(cGlobalInfos::strGmail, "lord@example.com");
    EXPECT_EQ(cPopRegister::g_Instance->input_Email.value(), "lord@example.com");
}

TEST_F(PhoneNumberTest, PhoneIsAskedOnlyWhileTheScreenHasNoDeviceId) {
    const struct {
        const char* name;
        bool identity;
        const char* knownId;
        std::vector<std::string> asked;
        const char* idAfter;
    } rows[] = {
        {"phone", true, "", {"GetPhoneNumber@cPhoneNumber", "getAccount@cPhoneNumber"}, "phone-id-77"},
        {"id already known", true, "earlier", {}, "earlier"},
        {"no identity", false, "", {}, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto phone = std::make_unique<FakePhone>();
        phone->identity = r.identity;
        phone->granted = {"android.permission.READ_PHONE_STATE"};
        // Ownership moves to Device on the next line; this pointer keeps the records readable and
        // is good until the next Set.
        FakePhone* device = phone.get();
        eng::platform::Device::Set(std::move(phone));
        OpenLogin();
        // Set after the load but before any time passes, so the id is in place when the one-second
        // wait ends.
        login->strPhoneID = r.knownId;
        // Long enough for the one-second delay to run out, so an empty list means that nothing was
        // asked, not that it was too early.
        app.RunSeconds(1.5f);
        EXPECT_EQ(device->asked, r.asked);
        EXPECT_EQ(login->strPhoneID, r.idAfter);
    }
}

TEST_F(PhoneNumberTest, CallbacksByNameFillTheScreens) {
    OpenLogin();
    eng::GameObject* receiver = eng::GameObject::Find("cPhoneNumber");
    ASSERT_NE(receiver, nullptr);
    // The object name is the receiver that AskActivity is given (GetPhoneNumber@cPhoneNumber), and
    // the methods are found by name. Renaming the object or one of the methods would cut the
    // answers off.
    EXPECT_TRUE(receiver->SendMessage("CheckPhoneNumber", "8210 1234"));
    EXPECT_TRUE(receiver->SendMessage("CheckEmail", "a@b.c"));
    // The text arrives untouched, with its 82 and its blank.
    EXPECT_EQ(login->strPhoneNumber, "8210 1234");
    EXPECT_EQ(cGlobalInfos::strGmail, "a@b.c");
    EXPECT_EQ(cPopRegister::g_Instance->input_Email.value(), "a@b.c");
}

// The diagonal is the root of 2.25 squared plus 4 squared: the root of 21.0625, about 4.589.
TEST_F(PhoneNumberTest, DiagonalComesFromTheScreenAndTheDensity) {
    eng::platform::Device::Set(std::make_unique<FakePhone>());
    auto* phone = eng::GameObject::Create("cPhoneNumber")->AddComponent<cPhoneNumber>();
    // 720 x 1280 pixels at 320 dpi: 2.25 by 4 inches.
    EXPECT_NEAR(phone->DeviceDiagonalSizeInInches(), 4.589f, 0.001f);
    EXPECT_TRUE(app.LoggedContaining("Getting device inches: 4.58"));
}

TEST(PermissionCheck, ApiLevelFromTheSystemDescriptionPicksTheList) {
    // The level is the number after "API-", with a blank before it allowed. Where no digit
    // follows, or the marker is absent, there is no level, which is different from a level of 0.
    const struct {
        const char* os;
        std::optional<int> level;
    } rows[] = {
        {"Android OS 11 / API-30 (RP1A.200720.012)", 30},
        {"Android OS 10 / API-29 (QP1A)", 29},
        {"Android OS / API- 28 (x)", 28},
        {"Linux", std::nullopt},
        {"Android OS / API-x1", std::nullopt},
        {"Android OS / API-", std::nullopt},
    };
    for (const auto& r : rows)
        EXPECT_EQ(PermissionCheck::ApiLevel(r.os), r.level) << r.os;

    const std::vector<std::string> at30 = PermissionCheck::PermissionsFor(30);
    const std::vector<std::string> at29 = PermissionCheck::PermissionsFor(29);
    ASSERT_EQ(at30.size(), 8u);
    ASSERT_EQ(at29.size(), 7u);
    EXPECT_EQ(at30[1], "android.permission.READ_PHONE_NUMBERS");
    std::vector<std::string> without = at30;
    // Taking entry 1 out of the list for 30 has to give the list for 29, which also pins the order
    // of the other seven.
    without.erase(without.begin() + 1);
    EXPECT_EQ(at29, without);
}

TEST_F(PhoneNumberTest, MissingPermissionsAreAskedOneByOneAndARefusalEndsTheGame) {
    const struct {
        const char* name;
        std::string os;
        bool allGranted;
        std::map<std::string, PermissionAnswer> answers;
        // How many permissions get requested. The refused ones stand third and fourth in the list,
        // so asking stops after 3 and 4 requests; a phone whose level cannot be read is asked for
        // none.
        size_t requests;
        const char* message;  // null: none
    } rows[] = {
        {"all granted", "Android OS 11 / API-30 (x)", true, {}, 0, nullptr},
        {"none granted", "Android OS 11 / API-30 (x)", false, {}, 8, nullptr},
        {"below 30", "Android OS 10 / API-29 (x)", false, {}, 7, nullptr},
        {"refused",
         "Android OS 11 / API-30 (x)",
         false,
         {{"android.permission.READ_EXTERNAL_STORAGE", PermissionAnswer::Denied}},
         3,
         PermissionCheck::kDeniedText},
        {"refused for good",
         "Android OS 11 / API-30 (x)",
         false,
         {{"android.permission.INTERNET", PermissionAnswer::DeniedForGood}},
         4,
         PermissionCheck::kDeniedForGoodText},
        {"no level", "Android", false, {}, 0, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto phone = std::make_unique<FakePhone>();
        phone->os = r.os;
        phone->answers = r.answers;
        if (r.allGranted)
            for (const std::string& p : PermissionCheck::PermissionsFor(30))
                phone->granted.insert(p);
        FakePhone* device = phone.get();
        eng::platform::Device::Set(std::move(phone));
        OpenLogin();
        app.RunFrames(2);
        // In the order of the list, each once, up to the first refusal.
        std::vector<std::string> expected;
        if (const auto level = PermissionCheck::ApiLevel(r.os))
            expected = PermissionCheck::PermissionsFor(*level);
        // Cut to the expected count, so that one comparison covers both order and number. A list
        // shorter than the count would be padded with empty names and fail the comparison.
        expected.resize(r.requests);
        EXPECT_EQ(device->requested, expected);
        cPopMsg* box = cPopMsg::g_Instance;
        const bool shown = box->p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
        // The box has to be open in exactly the rows that carry a message, so a box opened without
        // cause fails as well.
        EXPECT_EQ(shown, r.message != nullptr);
        if (r.message) {
            EXPECT_EQ(box->lb_Msg->text, r.message);
            // Confirming the message leads to OnQuit, which is how a refusal ends the game.
            EXPECT_EQ(box->Callback(), "OnQuit");
        }
    }
}

TEST_F(PhoneNumberTest, DesktopAsksForNoPermission) {
    OpenLogin();
    app.RunFrames(2);
    auto* check = eng::GameObject::Find("PermissionCheck")->GetComponent<PermissionCheck>();
    EXPECT_TRUE(check->WantedPermissions.empty());
    // On the desktop a permission counts as given without having been asked for.
    EXPECT_TRUE(check->CheckPermissions("android.permission.READ_PHONE_STATE"));
    EXPECT_NE(cPopMsg::g_Instance->p_Pop->gameObject()->localPosition.x, PopupManager::kShownX);
}

}  // namespace
