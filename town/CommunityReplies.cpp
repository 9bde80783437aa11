// Replies of the town's social views: the top-three login push, the connected lords, another
// lord's figures and the level ranking.
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "core/ReplyCommon.h"
#include "core/ReplySteps.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "core/codec/R_STRING.h"
#include "core/records/stCONNECTUSER.h"
#include "core/records/stLevelRanking.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Label.h"
#include "town/ConnectUserList.h"
#include "town/P_Community.h"
#include "town/P_UserInfo.h"

namespace ui = eng::ui;

namespace {

constexpr float kOwnLoginDelay = 3;

// The login notices are shown only while the town is the active scene.
bool InTown() {
    return eng::SceneManager::GetActiveSceneName() == "MainGame";
}

// The rank and nickname of a top-three login text; nothing for a text that lacks either.
struct TopLogin {
    int32_t rank;
    std::string nickname;
};

// Field 0 is the rank and field 1 the nickname. Both callers get the same check, so a login
// without a whole-number rank or with an empty nickname never reaches the screen.
std::optional<TopLogin> ReadTopLogin(const ReplyFields& fields) {
    const std::optional<int32_t> rank = fields.Int(0);
    std::string nickname = fields.String(1);
    if (!rank || nickname.empty()) return std::nullopt;
    return TopLogin{*rank, std::move(nickname)};
}

// With no community view the notice is dropped.
void ShowTopLogin(const TopLogin& login) {
    if (P_Community* community = P_Community::g_Instance)
        community->SetRankingLogin(login.rank, login.nickname);
}

}  // namespace

// ---- Top-three login (pushed) ----

void cSocketProcess::_rec_LevelRankingLogin(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    // A push: the busy overlay belongs to whatever request is under way.
    if (nCommend2 == reply::kDatabaseError) return reply::ShowDatabaseMessage();
    // Other result codes are ignored without a message, since the player asked for nothing.
    if (nCommend2 != 0) return;
    R_STRING text;
    text.recv(_bytebuffer);
    const std::optional<TopLogin> login = ReadTopLogin(ReplyFields(text.strMsg));
    if (!login) {
        eng::Log::Warning("Top-three login without a rank and a nickname, dropped");
        return;
    }
    // The player's own login is kept as raw text and read again after 3 seconds. The scene is
    // checked then and not now, so a town that becomes active in the meantime still shows it. A
    // second own login before that replaces the text.
    if (login->nickname == cGlobalInfos::strNickname) {
        strLoginMent = text.strMsg;
        Invoke("DelayLoginMent", kOwnLoginDelay);
        return;
    }
    // Anyone else's login is shown at once or not at all.
    if (InTown()) ShowTopLogin(*login);
}

void cSocketProcess::DelayLoginMent() {
    if (!InTown()) return;
    if (const std::optional<TopLogin> login = ReadTopLogin(ReplyFields(strLoginMent))) ShowTopLogin(*login);
}

// ---- Connected lords ----

void cSocketProcess::_rec_ConnectUserList(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer) {
    ConnectUserList* list = ConnectUserList::g_Instance;
    // The records are read even when no list exists; they are then simply not shown.
    reply::ReadRecords<stCONNECTUSER>(nCount, _bytebuffer, [&](const stCONNECTUSER& user) {
        if (list) list->Setitem(user);
    });
    // Rows are added whatever the code, but only code 2 brings the list into view, after its rows
    // have been read.
    if (nCommend2 == 2 && list) {
        if (list->obj_User_List) list->obj_User_List->SetActive(true);
        list->CheckUserConnect();
        list->gameObject()->localPosition = ConnectUserList::kShown;
        if (list->lb_Title) list->lb_Title->gameObject()->localPosition = ConnectUserList::kTitleShown;
    }
    // Runs for every code, with or without a list.
    reply::EndListReply(nCommend2);
}

// ---- Another lord's figures ----

namespace {

// Attack, defence, HP, strength, leadership, intellect and charm: fields 1 to 7.
constexpr std::array<ui::Label * P_UserInfo::*, 7> kFigureLabels = {
    &P_UserInfo::lb_Value_Attack, &P_UserInfo::lb_Value_Defense,    &P_UserInfo::lb_Value_HP,
    &P_UserInfo::lb_Value_Force,  &P_UserInfo::lb_Value_LeaderShip, &P_UserInfo::lb_Value_Intellect,
    &P_UserInfo::lb_Value_Charm,
};

}  // namespace

// Checks the whole reply before it touches a label, so a short or malformed one leaves the view as
// it was. The overlay is hidden first, so every early return releases the screen.
void cSocketProcess::_rec_ConnectUserInfo(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    reply::HideOverlay();
    if (nCommend2 == reply::kDatabaseError) return reply::ShowDatabaseMessage();
    // Code 1 means that the lord wasn't found.
    if (nCommend2 == 1) return reply::ShowMessage("대상을 찾을 수가 없습니다.", "OnExit");
    if (nCommend2 != 0) return;

    const ReplyFields fields = reply::ReadFields(_bytebuffer);
    std::array<int32_t, kFigureLabels.size()> figures{};
    for (size_t i = 0; i < figures.size(); ++i) {
        // Field 0 is the level, so figure 0 (attack) is read from field 1 and figure 6 (charm)
        // from field 7.
        const std::optional<int32_t> figure = fields.Int(i + 1);
        if (!figure) {
            eng::Log::Warning("Lord info without a whole figure ", i + 1, ", dropped");
            return;
        }
        figures[i] = *figure;
    }
    // The level only has to be present; it is shown as text and needn't be a number.
    if (!fields.Has(0)) {
        eng::Log::Warning("Lord info without a level, dropped");
        return;
    }
    P_UserInfo* info = P_UserInfo::g_Instance;
    if (!info) return;
    // The level as the server wrote it.
    if (info->lb_Level) info->lb_Level->text = ui::Label::Escape(fields.String(0));
    // The order of kFigureLabels decides which label gets which field, so the two must change
    // together.
    for (size_t i = 0; i < figures.size(); ++i)
        if (ui::Label* label = info->*(kFigureLabels[i])) label->text = eng::text::FormatN0(figures[i]);
    // Opened last, so the view never appears with the previous lord's figures.
    info->EnablePOP(true);
}

// ---- Level ranking ----

void cSocketProcess::_rec_LevelRankingList(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer) {
    P_Community* community = P_Community::g_Instance;
    // Each record becomes a row as it is read, in the order the server sent them.
    reply::ReadRecords<stLevelRanking>(nCount, _bytebuffer, [&](const stLevelRanking& row) {
        if (community) community->rankMakeItem(row);
    });
    reply::EndListReply(nCommend2);
}
