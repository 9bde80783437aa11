/*
 * Drives a loop of permission requests in which each grant triggers the next step. Start picks the
 * list for the device's API level and calls CallPermission, which starts a pass when something is
 * missing. RequestFrom then works along WantedPermissions, a grant leading to the next index, and
 * past the end it returns to CallPermission to check the result. The loop stops when nothing is
 * missing, on a refusal or when passes_ exceeds its limit.
 */
#include "core/PermissionCheck.h"

#include "engine/text/Parse.h"

#include <cctype>
#include <charconv>

#include "core/cPopMsg.h"
#include "engine/log/Log.h"
#include "engine/object/Ref.h"
#include "engine/platform/Device.h"

namespace {

// A device that reports every permission granted yet still missing would be asked for ever.
constexpr int kMaxPasses = 3;

}  // namespace

std::optional<int> PermissionCheck::ApiLevel(std::string_view operatingSystem) {
    const size_t dash = operatingSystem.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    // In "Android OS 11 / API-30 (X)" the three characters are "30 ", trimmed to "30", giving 30.
    // Trimming is needed because from_chars doesn't skip leading blanks.
    const std::string_view digits = eng::text::Trim(operatingSystem.substr(dash + 1, 3));
    int level = 0;
    const char* end = digits.data() + digits.size();
    const auto [at, ec] = std::from_chars(digits.data(), end, level);
    // Requires the whole piece to be read: "9 /" would stop after the 9 and gives nullopt instead
    // of 9.
    if (digits.empty() || ec != std::errc() || at != end) return std::nullopt;
    return level;
}

std::vector<std::string> PermissionCheck::PermissionsFor(int apiLevel) {
    // From 30 on READ_PHONE_NUMBERS is added in second place; level 29 gets the other seven.
    if (apiLevel >= 30)
        return {"android.permission.READ_PHONE_STATE",       "android.permission.READ_PHONE_NUMBERS",
                "android.permission.READ_EXTERNAL_STORAGE",  "android.permission.INTERNET",
                "android.permission.ACCESS_NETWORK_STATE",   "android.permission.GET_ACCOUNTS",
                "android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.ACCESS_WIFI_STATE"};
    return {"android.permission.READ_PHONE_STATE", "android.permission.READ_EXTERNAL_STORAGE",
            "android.permission.INTERNET",         "android.permission.ACCESS_NETWORK_STATE",
            "android.permission.GET_ACCOUNTS",     "android.permission.WRITE_EXTERNAL_STORAGE",
            "android.permission.ACCESS_WIFI_STATE"};
}

const eng::MethodTable& PermissionCheck::Methods() const {
    static const auto table = eng::MethodTable::Of<PermissionCheck>(
        {{"CallPermission", &PermissionCheck::CallPermission},
         {"OnGrantButtonPress", &PermissionCheck::OnGrantButtonPress},
         {"PressDeniedCanvasButton", &PermissionCheck::PressDeniedCanvasButton}},
        &Behaviour::Methods());
    return table;
}

void PermissionCheck::Start() {
    const std::optional<int> level = ApiLevel(eng::platform::Device::Current().OperatingSystem());
    // Without a level the list isn't filled and no request starts.
    if (!level) return;
    WantedPermissions = PermissionsFor(*level);
    passes_ = 0;
    CallPermission();
}

bool PermissionCheck::CheckPermissions(const std::string& a_permission) {
    eng::platform::Device& device = eng::platform::Device::Current();
    // Off Android every permission counts as held.
    return !device.IsAndroid() || device.HasPermission(a_permission);
}

void PermissionCheck::CallPermission() {
    if (!eng::platform::Device::Current().IsAndroid()) return;
    for (const std::string& permission : WantedPermissions) {
        if (!CheckPermissions(permission)) {
            OnGrantButtonPress();
            return;
        }
    }
}

void PermissionCheck::OnGrantButtonPress() {
    // Passes 1 to 3 go ahead; the fourth ends the loop.
    if (++passes_ > kMaxPasses) {
        eng::Log::Warning("Permissions: still missing after every one was granted; not asking again");
        return;
    }
    RequestFrom(0);
}

void PermissionCheck::RequestFrom(size_t index) {
    // Skips what is already held, so a later pass asks again just for what is still missing.
    while (index < WantedPermissions.size() && CheckPermissions(WantedPermissions[index]))
        ++index;
    if (index >= WantedPermissions.size()) {
        CallPermission();
        return;
    }
    // The answer may come in a later frame, after this screen has gone.
    eng::Ref<PermissionCheck> self(this);
    eng::platform::Device::Current().RequestPermission(
        WantedPermissions[index], [self, index](eng::platform::PermissionAnswer answer) {
            PermissionCheck* check = self.get();
            if (!check) return;
            switch (answer) {
                case eng::platform::PermissionAnswer::Granted:
                    check->RequestFrom(index + 1);
                    break;
                case eng::platform::PermissionAnswer::Denied:
                    // No further request follows a refusal, so the rest of the list isn't asked
                    // for.
                    if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(true, kDeniedText, "OnQuit");
                    break;
                case eng::platform::PermissionAnswer::DeniedForGood:
                    if (cPopMsg* box = cPopMsg::g_Instance)
                        box->EnablePOP(true, kDeniedForGoodText, "OnQuit");
                    break;
            }
        });
}
