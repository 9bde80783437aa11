// Replies of the gateway look-up, the login and the registration.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/LoadingSceneManager.h"
#include "core/PANEL_Loading.h"
#include "core/ReplyCommon.h"
#include "core/cGlobalInfos.h"
#include "core/cLoginManager.h"
#include "core/cPopMsg.h"
#include "core/cPopRegister.h"
#include "core/cSceneManager.h"
#include "core/cSocketProcess.h"
#include "core/codec/R_STRING.h"
#include "core/codec/ReplyFields.h"
#include "core/net/IPWORKSSOCKET.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {

using reply::HideOverlay;
using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ReadFields;
using reply::ShowMessage;

constexpr int32_t kMaxCastleType = 42;
constexpr int32_t kMaxProfile = 3;

void CloseMainLink() {
    if (IPWORKSSOCKET* link = IPWORKSSOCKET::g_Instance) link->ServerDisConnect();
}

// Gives one empty result for a missing number and for one outside lo to hi, both ends included, so
// callers need a single test. With 1 to 65535 for a port, 0 and 65536 are refused.
std::optional<int32_t> IntIn(const ReplyFields& f, size_t i, int32_t lo, int32_t hi) {
    const std::optional<int32_t> v = f.Int(i);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

// A login that ends here: with the login screen its own path, else just the link and the box.
void RefuseLogin(const std::string& Msg, const std::string& strBtnEvnet) {
    if (cLoginManager* login = cLoginManager::g_Instance) {
        login->LoginRefused(Msg, strBtnEvnet);
        return;
    }
    CloseMainLink();
    ShowMessage(Msg, strBtnEvnet);
}

// Holds a login reply's fields apart from cGlobalInfos until the whole reply has been read, so a
// malformed one leaves the globals as they were.
struct LordFields {
    int32_t nUniqueID;
    std::string strGmail;
    std::string strPhoneNumber;
    int32_t nCastleType;
    int32_t nProfile;
    std::string strNickname;
    int32_t nSTR;
    int32_t nLEAD;
    int32_t nINT;
    int32_t nATR;
};

// Fields are read by position and one bad number refuses the whole reply. The texts aren't
// checked: an empty nickname passes and is dealt with by NextScene, as is castle type 0. The
// initializer below follows the member order of LordFields, so both must change together, or
// integers would swap places without a compile error.
std::optional<LordFields> ReadLord(const ReplyFields& f) {
    const auto id = f.Int(0);
    const auto castle = IntIn(f, 3, 0, kMaxCastleType);
    const auto profile = IntIn(f, 4, 0, kMaxProfile);
    const auto str = f.Int(6);
    const auto lead = f.Int(7);
    const auto intel = f.Int(8);
    const auto atr = f.Int(9);
    if (!id || !castle || !profile || !str || !lead || !intel || !atr) return std::nullopt;
    return LordFields{*id,         f.String(1), f.String(2), *castle, *profile,
                      f.String(5), *str,        *lead,       *intel,  *atr};
}

// The world map while the lord lacks a name, strength or castle (which one, in m_StartAllMap),
// else the town.
const char* NextScene() {
    // Works on a copy, because erasing the spaces would otherwise alter the stored nickname. A
    // name made only of spaces counts as no name.
    std::string name = cGlobalInfos::strNickname;
    std::erase(name, ' ');
    if (name.empty()) {
        cGlobalInfos::m_StartAllMap = 1;
        return "AllMap";
    }
    // The order of the tests decides the step: a lord without strength and without a castle gets
    // 2, and reaches 3 only once strength is set.
    if (cGlobalInfos::nSTR == 0) {
        cGlobalInfos::m_StartAllMap = 2;
        return "AllMap";
    }
    if (cGlobalInfos::nCastleType == 0) {
        cGlobalInfos::m_StartAllMap = 3;
        return "AllMap";
    }
    // Clears a step left by an earlier login.
    cGlobalInfos::m_StartAllMap = 0;
    return "MainGame";
}

// Pairs a result with its fixed message. _rec_Login searches the table twice, to tell known
// results from unknown ones and to pick the text, so a new row serves both.
struct LoginRefusal {
    int32_t result;
    const char* text;
};

constexpr std::array<LoginRefusal, 5> kLoginRefusals{{
    {2, "스마트아이디가 존재하지 않습니다."},
    {3, "비밀번호가 일치하지 않습니다."},
    {4, "중복접속상태입니다."},
    {5, "중복접속상태입니다.(M)"},
    {6, "접속자가 많아 잠시후에 다시 접속해주세요."},
}};

// What _rec_Register does for a result. Only success closes the registration form; the database
// error leaves the link open too.
struct RegisterOutcome {
    int32_t result;
    bool closesLink;
    bool closesPop;
    const char* text;  // null: chosen by the device id (result 3)
};

constexpr std::array<RegisterOutcome, 5> kRegisterOutcomes{{
    {0, true, true, "가입을 진심으로 축하드립니다."},
    {1, true, false, "스마트아이디가 이미 존재합니다."},
    {2, true, false, "이미 가입된 전화번호입니다."},
    {3, true, false, nullptr},
    {kDatabaseError, false, false, kDatabaseText},
}};

// Result 3 stands for two cases, told apart by the device id label of the login screen. An empty
// label, a missing one or no login screen at all gives the text for a device without an id.
std::string DeviceRefusalText() {
    const cLoginManager* login = cLoginManager::g_Instance;
    const bool noDeviceId = !login || !login->lb_AndroidID || login->lb_AndroidID->text.empty();
    return noDeviceId ? "안드로이드ID가 존재하지 않는 기기입니다." : "이미 가입된 기기입니다.";
}

}  // namespace

// Takes the game server's address from the gateway's reply and lets the login screen go on with
// it. The overlay is hidden first, whatever the result; an unknown result does nothing more and
// leaves the link open.
void cSocketProcess::_rec_GetIP(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 == kDatabaseError) {
        ShowMessage(kDatabaseText, "OnExit");
        return;
    }
    if (nCommend2 == 1) {
        CloseMainLink();
        ShowMessage("서버를 찾을 수 없습니다.", "OnQuit");
        return;
    }
    if (nCommend2 != 0) return;

    const ReplyFields f = ReadFields(_bytebuffer);
    const std::string ip = f.String(1);
    const std::optional<int32_t> port = IntIn(f, 2, 1, 65535);
    // The look-up link is finished with whether or not the address is usable, and it is closed
    // before AutoLogin runs.
    CloseMainLink();
    // Checked before the globals are written, so a refused reply keeps the previous address and
    // port.
    if (ip.empty() || !port) {
        eng::Log::Warning("Gateway reply without a usable address, refused");
        ShowMessage(cLoginManager::kBadReplyText, "OnExit");
        return;
    }
    cGlobalInfos::m_MainIP = ip;
    cGlobalInfos::m_MainPort = *port;
    if (cLoginManager* login = cLoginManager::g_Instance) login->AutoLogin();
    eng::Log::Line(f.String(0), "  ", ip, "   ", *port);
}

// Result 0 stores the lord and picks the next scene, 1 reports a version mismatch, and the rest go
// through the refusal table or the database error.
void cSocketProcess::_rec_Login(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    cLoginManager* login = cLoginManager::g_Instance;
    // An unknown result leaves the wait running, so the time-out still gives the button back.
    const bool known = nCommend2 == 0 || nCommend2 == 1 || nCommend2 == kDatabaseError ||
                       std::any_of(kLoginRefusals.begin(), kLoginRefusals.end(),
                                   [&](const LoginRefusal& r) { return r.result == nCommend2; });
    // Comes before the branches, so a result 0 whose fields prove malformed also counts as
    // answered and then ends in RefuseLogin.
    if (known && login) login->LoginAnswered();

    if (nCommend2 == 0) {
        const std::optional<LordFields> lord = ReadLord(ReadFields(_bytebuffer));
        if (!lord) {
            eng::Log::Warning("Login reply with missing or malformed fields, refused");
            RefuseLogin(cLoginManager::kBadReplyText, "OnExit");
            return;
        }
        // LogOut sets bLogout on its way to the login scene; a new session has to start with it
        // cleared.
        bLogout = false;
        bOneServerOut = false;
        cGlobalInfos::nUniqueID = lord->nUniqueID;
        cGlobalInfos::strGmail = lord->strGmail;
        cGlobalInfos::strPhoneNumber = lord->strPhoneNumber;
        cGlobalInfos::nCastleType = lord->nCastleType;
        cGlobalInfos::nProfile = lord->nProfile;
        cGlobalInfos::strNickname = lord->strNickname;
        cGlobalInfos::nSTR = lord->nSTR;
        cGlobalInfos::nLEAD = lord->nLEAD;
        cGlobalInfos::nINT = lord->nINT;
        cGlobalInfos::nATR = lord->nATR;

        // Must follow the assignments above, since NextScene judges by the values in cGlobalInfos.
        // When the lord is already in the town or on the world map, nextScene and m_StartAllMap
        // are still updated, but no scene is loaded.
        LoadingSceneManager::nextScene = NextScene();
        const std::string& scene = eng::SceneManager::GetActiveSceneName();
        // The main link stays up: from here on it is the game's link.
        if (scene != "MainGame" && scene != "AllMap") cSceneManager::LoadLevel("Loading", 0.3f);
        return;
    }
    if (nCommend2 == 1) {
        // The version comes from the reply and is escaped before it joins the label text. The
        // button event is "OnDownload" here, where the other refusals use "OnExit".
        RefuseLogin("버전이 일치하지 않습니다.\n현재 버전 : " +
                        eng::ui::Label::Escape(ReadFields(_bytebuffer).String(0)),
                    "OnDownload");
        return;
    }
    for (const LoginRefusal& r : kLoginRefusals) {
        if (r.result == nCommend2) {
            RefuseLogin(r.text, "OnExit");
            return;
        }
    }
    // The database message alone would leave the button off for good: the link is closed and the
    // button given back, as for a refusal.
    if (nCommend2 == kDatabaseError) RefuseLogin(kDatabaseText, "OnExit");
}

// Acts on the first matching row: result 1, for example, closes the link, leaves the form open and
// reports the id as taken. A result without a row only hides the overlay.
void cSocketProcess::_rec_Register(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    for (const RegisterOutcome& o : kRegisterOutcomes) {
        if (o.result != nCommend2) continue;
        if (o.closesLink) CloseMainLink();
        if (o.closesPop)
            if (cPopRegister* pop = cPopRegister::g_Instance) pop->EnablePOP(false);
        // The null text of result 3 must be caught before a std::string is built from it, as
        // constructing one from a null pointer is undefined.
        ShowMessage(o.text ? std::string(o.text) : DeviceRefusalText(), "OnExit");
        return;
    }
}
