#include "core/cGlobalInfos.h"

#include "core/Config.h"
#include "engine/app/Application.h"
#include "engine/app/Settings.h"

namespace {

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The engine's text layer was not in place when this was written; a lone surrogate becomes U+FFFD.
std::string NonZeroUnitsToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    char16_t pendingHigh = 0;
    for (char16_t u : units) {
        if (u == 0) continue;
        if (pendingHigh != 0) {
            if (u >= 0xDC00 && u <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((char32_t(pendingHigh) - 0xD800) << 10) + (char32_t(u) - 0xDC00));
                pendingHigh = 0;
                continue;
            }
            AppendUtf8(out, 0xFFFD);
            pendingHigh = 0;
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            pendingHigh = u;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    if (pendingHigh != 0) AppendUtf8(out, 0xFFFD);
    return out;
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
    if (units == nullptr) return {};
    return NonZeroUnitsToUtf8(std::u16string_view(units, count));
}

void cGlobalInfos::ApplySettings() {
    m_GateWay = eng::Settings::Current().gateway_host;
}

void cGlobalInfos::ResetSession() {
    m_strMainVersion = "103";
    m_strChatVersion = "100";
    m_ClinetVersion = "20211013";
    m_GameServerLocate = -1;
    m_ChatServerLocate = -1;
    m_GateWay = eng::Settings::Current().gateway_host;
    m_GateWayPort = 16008;
    m_MainIP.clear();
    m_MainPort = 0;
    m_ChatIP.clear();
    m_ChatPort = 0;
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
    return !id.empty() && id == Config::getString(CONFIGIDX::LOGIN_ID);
}
