#include "core/Config.h"

#include <memory>

#include "engine/app/Settings.h"
#include "engine/store/SecureStore.h"
#include "engine/text/Utf16.h"

namespace {

// Part of the stored format: passwords already saved were scrambled with it, so it never changes. It
// is no secret and guards nothing by itself; the store around it is encrypted under the install's key.
constexpr char16_t kPasswordMask = 0x5A;

constexpr const char* kKeyNames[] = {
    "AUTO_LOGIN",
    "COUNTRY",
    "BGSOUND",
    "EFFECT",
    "VIBE",
    "AUTO_POTION",
    "PUSH_NOTICE",
    "PROMOTION_NOTICE",
    "HARVESTING_NOTICE",
    "SIEGE_NOTICE",
    "INTTYPE_MAX",
    "LOGIN_ID",
    "LOGIN_PWD",
    "C_MAX",
};

// Defaults of the integer settings, AUTO_LOGIN to SIEGE_NOTICE.
constexpr int32_t kIntDefaults[] = {1, 0, 0, 0, 0, 50, 1, 1, 1, 1};

std::unique_ptr<eng::store::SecureStore>& Store() {
    static std::unique_ptr<eng::store::SecureStore> store;
    return store;
}

std::string& Folder() {
    static std::string folder;
    return folder;
}

bool IsIntSetting(CONFIGIDX idx) {
    const auto i = static_cast<int32_t>(idx);
    return i >= 0 && i < static_cast<int32_t>(CONFIGIDX::INTTYPE_MAX);
}

bool IsTextSetting(CONFIGIDX idx) {
    return idx == CONFIGIDX::LOGIN_ID || idx == CONFIGIDX::LOGIN_PWD;
}

eng::store::SecureStore& ReadyStore() {
    if (!Config::chkInit || !Store()) Config::Init();
    return *Store();
}

}  // namespace

const char* ConfigKeyName(CONFIGIDX idx) {
    const auto i = static_cast<int32_t>(idx);
    if (i < 0 || i > static_cast<int32_t>(CONFIGIDX::C_MAX)) return "";
    return kKeyNames[i];
}

// No key is built into the program: the store seals under a random key made per
// install, so there is nothing to hand over but the folder.
void Config::Init() {
    std::string folder = Folder();
    if (folder.empty()) folder = eng::Settings::Current().data_dir;
    if (folder.empty()) folder = eng::Settings::DefaultDataDir();
    Store() = std::make_unique<eng::store::SecureStore>(folder);
    chkInit = true;
}

// Indexes outside AUTO_LOGIN..SIEGE_NOTICE are refused, negative ones too.
int32_t Config::getInt(CONFIGIDX Idx) {
    if (!IsIntSetting(Idx)) return 0;
    return ReadyStore().GetInt(ConfigKeyName(Idx), kIntDefaults[static_cast<int32_t>(Idx)]);
}

void Config::setInt(CONFIGIDX Idx, int32_t nValue) {
    if (!IsIntSetting(Idx)) return;
    ReadyStore().SetInt(ConfigKeyName(Idx), nValue);
}

std::string Config::getString(CONFIGIDX Idx) {
    if (!IsTextSetting(Idx)) return {};
    std::u16string units = ReadyStore().GetString(ConfigKeyName(Idx), u"");
    if (Idx == CONFIGIDX::LOGIN_PWD) units = codedingAppString(units);
    return eng::text::Utf16ToUtf8(units);
}

void Config::setString(CONFIGIDX Idx, const std::string& szValue) {
    if (!IsTextSetting(Idx)) return;
    std::u16string units = eng::text::Utf8ToUtf16(szValue);
    if (Idx == CONFIGIDX::LOGIN_PWD) units = codedingAppString(units);
    ReadyStore().SetString(ConfigKeyName(Idx), std::move(units));
}

std::u16string Config::codedingAppString(std::u16string_view szValue) {
    std::u16string out(szValue);
    for (char16_t& u : out)
        u ^= kPasswordMask;
    return out;
}

std::string Config::codedingAppString(const std::string& szValue) {
    return eng::text::Utf16ToUtf8(codedingAppString(std::u16string_view(eng::text::Utf8ToUtf16(szValue))));
}

void Config::ResetForTests(std::string folder) {
    Store().reset();
    Folder() = std::move(folder);
    chkInit = false;
}
