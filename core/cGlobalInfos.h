#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/app/Settings.h"

// Session state of one run: built-in versions and server groups, the gateway endpoint, the server
// addresses learned from the gateway, the lord's identity and stats from the login reply and a few
// run-wide flags. Nothing here is stored; every field starts over with the process.
class cGlobalInfos {
  public:
    // Fixed values of this build.
    static inline std::string m_strMainVersion = "103";
    static inline std::string m_strChatVersion = "100";
    static inline std::string m_ClinetVersion = "20211013";

    static inline int16_t m_GameServerLocate = -1;
    static inline int16_t m_ChatServerLocate = -1;

    // The gateway host is a deployment setting, taken again by ApplySettings once the file is read;
    // the port is fixed.
    static inline std::string m_GateWay = eng::Settings::Current().gateway_host;
    static inline int32_t m_GateWayPort = 16008;

    // The web notice server: its host is a deployment setting, taken like the gateway's; the port is
    // fixed (tests point it at a fake).
    static inline std::string m_NoticeWeb = eng::Settings::Current().notice_host;
    static inline int32_t m_NoticeWebPort = 3030;

    static inline std::string m_MainIP;
    static inline int32_t m_MainPort = 0;
    static inline std::string m_ChatIP;
    static inline int32_t m_ChatPort = 0;

    static inline int32_t _TestCount = 0;
    static inline int32_t m_MainGateWay = _TestCount + 80;
    static inline int32_t m_ChatGateWay = _TestCount + 10;

    static inline int32_t nUniqueID = 0;
    static inline int32_t m_StartAllMap = 0;
    static inline std::string m_Town;

    static inline bool bFistLoadAd = true;
    static inline bool bFirstBanner = false;
    static inline bool bFirstChatSeverData = false;

    static inline std::string strGmail;
    static inline std::string strPhoneNumber;
    static inline int32_t nCastleType = 0;
    static inline int32_t nProfile = 0;
    static inline std::string strNickname;
    static inline int32_t nSTR = 0;
    static inline int32_t nLEAD = 0;
    static inline int32_t nINT = 0;
    static inline int32_t nATR = 0;
    static inline bool nMyLogOut = false;

    // Set by the links when they are created; ApplicationQuit closes the main link, then the chat link.
    static inline std::function<void()> onCloseMainLink;
    static inline std::function<void()> onCloseChatLink;

    static bool IsPlatformAndroid();
    static bool IsPlatformIOS();
    static bool IsPlatformMobile();
    static bool IsPlatformPC();

    static void ApplicationQuit();

    // UTF-8 of every non-zero UTF-16 unit, in order; a 0 unit is skipped, not a terminator.
    static std::string ConvertString(std::u16string_view units);
    static std::string ConvertString(const char16_t* units, size_t count);

    // Copies the deployment settings in force (eng::Settings::Current) into the session; called after
    // Settings::Load.
    static void ApplySettings();

    // Boot helper: tells the settings where this build's resources are, loads the settings file
    // (CLIENT_SETTINGS or resources/client.json) and applies it. Returns Settings::Load's result.
    static bool LoadSettings();

    // Puts every field back to its start value (the gateway host from the settings). Tests only.
    static void ResetSession();

    // The developer test account id of the deployment; empty means no account is the developer's.
    static std::string DeveloperAccountId();
    // True when the stored login id is the (non-empty) developer test account id.
    static bool IsDeveloperAccount();
};
