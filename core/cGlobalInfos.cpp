/*
 * Implements the operations on the session's shared statics: fixed platform answers, shutdown,
 * UTF-16 conversion and the copying of deployment settings. LoadSettings is the boot path: it
 * names the resources directory where the build defines one, loads the file and has ApplySettings
 * copy the two hosts over the earlier values.
 */
#include "core/cGlobalInfos.h"

#include "core/Config.h"
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/text/Utf16.h"

namespace {

// Zeros are dropped before converting, so the units 'A', 0, 'B' give "AB".
std::string NonZeroUnitsToUtf8(std::u16string_view units) {
    std::u16string kept;
    kept.reserve(units.size());
    for (char16_t u : units) {
        if (u != 0) kept.push_back(u);
    }
    return eng::text::Utf16ToUtf8(kept);
}

}  // namespace

// This is the desktop build: it stands in for the PC player, so the phone-only paths (permissions,
// device bridge, adverts on the phone) stay off and the PC paths are taken.
bool cGlobalInfos::IsPlatformAndroid() {
    return false;
}
bool cGlobalInfos::IsPlatformIOS() {
    return false;
}
bool cGlobalInfos::IsPlatformMobile() {
    return IsPlatformAndroid() || IsPlatformIOS();
}
bool cGlobalInfos::IsPlatformPC() {
    return true;
}

void cGlobalInfos::ApplicationQuit() {
    if (onCloseMainLink) onCloseMainLink();
    if (onCloseChatLink) onCloseChatLink();
    eng::Application::Quit();
}

std::string cGlobalInfos::ConvertString(std::u16string_view units) {
    return NonZeroUnitsToUtf8(units);
}

std::string cGlobalInfos::ConvertString(const char16_t* units, size_t count) {
    // A null pointer gives an empty string whatever count says, before any view is built over it.
    if (units == nullptr) return {};
    return NonZeroUnitsToUtf8(std::u16string_view(units, count));
}

void cGlobalInfos::ApplySettings() {
    m_GateWay = eng::Settings::Current().gateway_host;
    m_NoticeWeb = eng::Settings::Current().notice_host;
}

bool cGlobalInfos::LoadSettings() {
#ifdef CLIENT_RESOURCES_DIR
    eng::Settings::SetDefaultResourcesDir(CLIENT_RESOURCES_DIR);
#endif
    const bool ok = eng::Settings::Load();
    // Runs even when the load failed, so the hosts match whatever settings are then current; the
    // caller learns of the failure from the result.
    ApplySettings();
    return ok;
}

// Repeats the initial values in the header, so a default changed there must be changed here too.
void cGlobalInfos::ResetSession() {
    m_strMainVersion = "103";
    m_strChatVersion = "100";
    m_ClinetVersion = "20211013";
    m_GameServerLocate = -1;
    m_ChatServerLocate = -1;
    m_GateWay = eng::Settings::Current().gateway_host;
    m_GateWayPort = 16008;
    m_NoticeWeb = eng::Settings::Current().notice_host;
    m_NoticeWebPort = 3030;
    m_MainIP.clear();
    m_MainPort = 0;
    m_ChatIP.clear();
    m_ChatPort = 0;
    // Zeroed first because the next two derive from it: 0 + 80 and 0 + 10.
    _TestCount = 0;
    m_MainGateWay = _TestCount + 80;
    m_ChatGateWay = _TestCount + 10;
    nUniqueID = 0;
    m_StartAllMap = 0;
    m_Town.clear();
    bFistLoadAd = true;
    bFirstBanner = false;
    bFirstChatSeverData = false;
    strGmail.clear();
    strPhoneNumber.clear();
    nCastleType = 0;
    nProfile = 0;
    strNickname.clear();
    nSTR = 0;
    nLEAD = 0;
    nINT = 0;
    nATR = 0;
    nMyLogOut = false;
}

std::string cGlobalInfos::DeveloperAccountId() {
    return eng::Settings::Current().developer_account_id;
}

bool cGlobalInfos::IsDeveloperAccount() {
    const std::string id = DeveloperAccountId();
    // Without the empty test, an unset id would equal an empty stored login.
    return !id.empty() && id == Config::getString(CONFIGIDX::LOGIN_ID);
}
