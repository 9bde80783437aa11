/*
 * Runs the community pop-up, with three notice boards and a level ranking behind four tabs, and
 * the banner that announces a top-three lord's login. Choosing a board empties the list and asks
 * WebSocket for page 0; rows come back one by one through the MakeItem hook set in Awake, and
 * dragging past the end asks for the next page. Ranking rows are requested from cSocketProcess and
 * added by rankMakeItem. The banner is a child of the pop-up but works while that is closed:
 * SetRankingLogin shows or queues it, and Update times it out.
 */
#include "town/P_Community.h"

#include <array>
#include <utility>

#include "core/ListRows.h"
#include "core/PopupManager.h"
#include "core/WebSocket.h"
#include "core/cSocketProcess.h"
#include "core/records/stLevelRanking.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/Communityitem.h"
#include "town/P_Community_notice.h"
#include "town/RankingItme.h"

namespace ui = eng::ui;

namespace {

// One row ties a tab's button to the fields that hold its two tweens, so Create can store them and
// SelectTab can play them in a loop over the same table.
struct TabRow {
    const char* name;
    const char* caption;
    const char* method;
    ui::TweenAlpha* P_Community::*alpha;
    ui::TweenColor* P_Community::*color;
};

// In the order of the boards (0 notices, 1 updates, 2 guide), then the ranking.
constexpr std::array<TabRow, 4> kTabs = {{
    {"BTN_Notice", "공지사항", "OnNotice", &P_Community::apnotice, &P_Community::tcnotice},
    {"BTN_Update", "업데이트", "OnUpdate", &P_Community::apupdate, &P_Community::tcupdate},
    {"BTN_Guide", "게임가이드", "OnEvent", &P_Community::apguide, &P_Community::tcguide},
    {"BTN_Ranking", "랭킹", "OnRanking", &P_Community::aprank, &P_Community::tcprank},
}};
// Board numbers 0 to 2 double as tab indexes, which ChooseBoard relies on when it casts one to the
// other. Reordering kTabs would break that and this index.
constexpr size_t kRankingTab = 3;

constexpr float kTabSeconds = 0.2f;
constexpr float kDimmedAlpha = 0.45f;
constexpr eng::Color kTabCaption{1, 1, 1, 1};
constexpr eng::Color kChosenCaption{1.0f, 0.85f, 0.30f, 1};

constexpr ui::Size kRankViewport{640, 900};
constexpr int kRankRowHeight = 72;

constexpr ui::Size kBoardViewport{640, 860};
constexpr int kBoardRowHeight = 72;

void CloseNoticeDetail() {
    if (P_Community_notice* notice = P_Community_notice::g_Instance) notice->EnablePOP(false);
}

// Over every pop-up, under the busy overlay.
constexpr int kBannerDepth = 290;
constexpr float kBannerHiddenX = 1500;
constexpr float kBannerBehindClosedX = -1500;  // inside the closed pop-up, parked at x 1500

struct BannerRow {
    const char* title;
    const char* prefix;
    const char* bar;
};

// Indexed by rank minus 1: rank 1 takes the first row, rank 3 the last.
constexpr std::array<BannerRow, 3> kBanners = {{
    {"큰명칭1", "패왕 ", "큰랭킹바1"},
    {"큰명칭2", "명인 ", "큰랭킹바2"},
    {"큰명칭3", "고수 ", "큰랭킹바3"},
}};

// A tween that waits, switched off, at one end.
template <class Tween>
void Park(Tween* t, bool atEnd) {
    // Sampling applies the chosen end at once, so the tab looks right before any tween has run;
    // switched off, the tween then stays there.
    t->tweenFactor = atEnd ? 1 : 0;
    t->Sample(t->tweenFactor);
    t->enabled = false;
}

}  // namespace

P_Community* P_Community::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_COMMUNITY", parent);
    eng::GameObject* obj = panel->gameObject();
    obj->localPosition.x = PopupManager::kClosedX;
    auto* self = obj->AddComponent<P_Community>();
    self->P_community = panel;
    const ui::WidgetBuilder b(self);
    b.Label(obj, "lb_Title", {0, 575, 0}, {300, 44}, "커뮤니티", {.fontSize = 30});
    b.Button(obj, "BTN_Close", {310, 575, 0}, {70, 60}, "btn_01", "Cancel", "X", {.fontSize = 26});

    // The tabs: the notices tab starts chosen.
    for (size_t i = 0; i < kTabs.size(); ++i) {
        const TabRow& r = kTabs[i];
        // Four tabs 170 apart, centred on the pop-up: x is -255, -85, 85 and 255.
        const eng::Vec3 pos{-255.0f + 170.0f * static_cast<float>(i), 500, 0};
        ui::Button* tab =
            b.Button(obj, r.name, pos, {164, 66}, "탭버튼", r.method, r.caption, {.fontSize = 20});
        auto* alpha = tab->gameObject()->AddComponent<ui::TweenAlpha>();
        alpha->from = 1;
        alpha->to = kDimmedAlpha;
        alpha->duration = kTabSeconds;
        auto* color = ui::WidgetBuilder::Caption(tab)->gameObject()->AddComponent<ui::TweenColor>();
        color->from = kTabCaption;
        color->to = kChosenCaption;
        color->duration = kTabSeconds;
        // The two tweens rest at opposite ends. The chosen tab has its alpha at the start (1,
        // full) and its colour at the end (kChosenCaption); the others are dimmed to 0.45 with a
        // white caption. SelectTab keeps the same rule.
        Park(alpha, i != 0);
        Park(color, i == 0);
        self->*(r.alpha) = alpha;
        self->*(r.color) = color;
    }

    // The board page.
    self->objSv = b.Group(obj, "objSv");
    eng::GameObject* board = self->objSv;
    self->sv = b.ScrollView(board, "sv", {0, -10, 0}, kBoardViewport);
    // The first row's centre lies half a row below the viewport's top edge: 860 / 2 - 72 / 2 =
    // 394. The ranking grid follows the same sum with its own height, giving 414.
    self->grid =
        b.Grid(self->sv->gameObject(), "grid", {0, kBoardViewport.height / 2.0f - kBoardRowHeight / 2.0f, 0},
               {kBoardViewport.width, kBoardRowHeight});
    self->grid->sorted = true;
    self->objlist = Communityitem::CreateTemplate(board)->gameObject();
    ui::SetCall(self->sv->onDragFinished, self, "OnDragFinished");
    b.Button(board, "BTN_Top", {230, -500, 0}, {180, 60}, "btn_01", "ResetSC", "맨 위로", {.fontSize = 20});

    // The ranking page.
    self->objRanking = b.Group(obj, "objRanking");
    eng::GameObject* page = self->objRanking;
    b.Label(page, "lb_Rank", {-250, 420, 0}, {100, 36}, "순위", {.fontSize = 22});
    b.Label(page, "lb_Name", {-30, 420, 0}, {320, 36}, "군주", {.fontSize = 22});
    b.Label(page, "lb_Level", {230, 420, 0}, {120, 36}, "레벨", {.fontSize = 22});
    self->ranksv = b.ScrollView(page, "ranksv", {0, -60, 0}, kRankViewport);
    self->rankgrid = b.Grid(self->ranksv->gameObject(), "rankgrid",
                            {0, kRankViewport.height / 2.0f - kRankRowHeight / 2.0f, 0},
                            {kRankViewport.width, kRankRowHeight});
    self->rankgrid->sorted = true;
    self->objrank = RankingItme::CreateTemplate(page)->gameObject();
    page->SetActive(false);

    // The login banner, down until a top-three lord logs in.
    self->obj_LoginMent = b.Panel(obj, "obj_LoginMent", {kBannerHiddenX, 0, 0}, kBannerDepth)->gameObject();
    // The slots of objlogin have fixed meanings that ShowBanner depends on: 0 is the title
    // picture, 1 the text, 2 the bar. Text and bar share y 290, so the words lie on the bar.
    eng::GameObject* banner = self->obj_LoginMent;
    self->objlogin[0] =
        b.Sprite(banner, "spr_Title", {0, 352, 0}, kBanners[0].title, {260, 64}, 4)->gameObject();
    self->objlogin[2] = b.Sprite(banner, "spr_Bar", {0, 290, 0}, kBanners[0].bar, {700, 72})->gameObject();
    self->objlogin[1] =
        b.Label(banner, "lb_Ment", {0, 290, 0}, {660, 40}, {}, {.fontSize = 24, .wrap = false})->gameObject();
    for (eng::GameObject* part : self->objlogin)
        part->SetActive(false);
    return self;
}

const eng::MethodTable& P_Community::Methods() const {
    static const auto table = eng::MethodTable::Of<P_Community>(
        {
            {"Ons", &P_Community::Ons},
            {"Cancel", &P_Community::Cancel},
            {"OnNotice", &P_Community::OnNotice},
            {"OnUpdate", &P_Community::OnUpdate},
            {"OnEvent", &P_Community::OnEvent},
            {"OnRanking", &P_Community::OnRanking},
            {"ResetSC", &P_Community::ResetSC},
            {"OnNoticeDetail", &P_Community::OnNoticeDetail},
            {"OnNoticeDetail1", &P_Community::OnNoticeDetail1},
            {"OnDragFinished", &P_Community::OnDragFinished},
        },
        &Behaviour::Methods());
    return table;
}

void P_Community::Awake() {
    g_Instance = this;
    // The hook captures no object and looks up g_Instance on each call, so a row that arrives when
    // there is no community pop-up is dropped.
    WebSocket::screens.MakeItem = [](int32_t board, const std::string& cod, const std::string& title) {
        if (P_Community* community = g_Instance) community->MakeItem(board, cod, title);
    };
}

void P_Community::OnDestroy() {
    // When a newer instance has taken over, both g_Instance and the hook belong to it, and this
    // one must leave them alone.
    if (g_Instance != this) return;
    g_Instance = nullptr;
    WebSocket::screens.MakeItem = nullptr;
}

// ---- The pop-up and its tabs ----

void P_Community::EnablePOP(bool OnOff) {
    if (!OnOff) {
        if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(false, P_community);
        return;
    }
    Open();
    // Reopening keeps the tab and rows of the last visit. A load starts only if the board page is
    // showing and has no rows, and then for the board last chosen.
    if (objSv && objSv->activeSelf() && counity.empty()) ChooseBoard(numboard);
}

void P_Community::Open() {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(true, P_community);
    if (!P_community) return;
    // The row lists have panels of their own, which must lie one above the pop-up to be seen. This
    // runs after the stack call so that it uses the depth the pop-up has once shown.
    for (ui::ScrollView* list : {sv, ranksv})
        if (list)
            if (ui::Panel* rows = list->panel()) rows->depth = P_community->depth + 1;
}

// Unlike EnablePOP(true), this entry goes to the notices tab and reloads it, whatever was open
// before.
void P_Community::Ons() {
    Open();
    OnNotice();
}

void P_Community::Cancel() {
    EnablePOP(false);
}

void P_Community::SelectTab(size_t tab) {
    for (size_t i = 0; i < kTabs.size(); ++i) {
        ui::TweenAlpha* alpha = this->*(kTabs[i].alpha);
        ui::TweenColor* color = this->*(kTabs[i].color);
        // Forward play leads to the dimmed alpha or the highlighted colour, so the two conditions
        // are opposites: for the chosen tab alpha plays back and colour plays forward.
        if (alpha) alpha->Play(i != tab);
        if (color) color->Play(i == tab);
    }
    const bool ranking = tab == kRankingTab;
    if (objRanking) objRanking->SetActive(ranking);
    if (objSv) objSv->SetActive(!ranking);
}

void P_Community::OnNotice() {
    ChooseBoard(0);
}

void P_Community::OnUpdate() {
    ChooseBoard(1);
}

void P_Community::OnEvent() {
    ChooseBoard(2);
}

void P_Community::ChooseBoard(int32_t board) {
    SelectTab(static_cast<size_t>(board));
    clear();
    ResetSC();
    CloseNoticeDetail();
    // A page of the board left behind that is still on its way must not land on this one.
    if (WebSocket* web = WebSocket::g_Instance) {
        web->NewBoard();
        web->WebCoroutineNoticeList(0, board);
    }
    // OnDragFinished counts on from here, so the first drag past the end asks for page 1 of this
    // board.
    numpage = 0;
    numboard = board;
}

void P_Community::OnRanking() {
    SelectTab(kRankingTab);
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_LevelRanking();
    CloseNoticeDetail();
    // Emptying the list also restarts the numbering, since rankMakeItem takes each place from the
    // number of rows already there.
    rankclear();
}

// ---- Boards ----

void P_Community::MakeItem(int32_t numboard, const std::string& cod, const std::string& title) {
    if (!objlist || !grid) return;
    if (counity.size() >= kMaxRows) {
        eng::Log::Warning("P_Community: the board list holds ", kMaxRows, " rows; one more dropped");
        return;
    }
    colcod = colcod == 0 ? 1 : 0;
    grid->Reposition();
    eng::GameObject* row = rows::CopyRow(objlist, grid->gameObject(), counity.size());
    if (auto* item = row->GetComponent<Communityitem>()) {
        item->cod = cod;
        item->color = colcod;
        item->title = title;
        item->nboder = numboard;
    }
    counity.emplace_back(row);
    grid->Reposition();
    // Only the first row puts the list back to the top; rows of later pages must not move the
    // reader away from where he has scrolled.
    if (counity.size() == 1) ResetSC();
}

void P_Community::clear() {
    rows::DestroyRows(counity);
}

void P_Community::ResetSC() {
    if (sv) sv->ResetPosition();
}

void P_Community::OnNoticeDetail() {
    if (P_Community_notice* notice = P_Community_notice::g_Instance) notice->EnablePOP(true);
}

void P_Community::OnNoticeDetail1() {
    OnNoticeDetail();
}

void P_Community::OnDragFinished() {
    if (!sv || sv->CalculateConstrainOffset().y >= 0) return;
    // With pages of 10, for example, 17 rows end the board while 20 ask for more. A board that
    // ends on a full page therefore costs one further request.
    if (counity.size() % kRowsPerPage != 0) return;  // the last page was short: the board is all in
    WebSocket* web = WebSocket::g_Instance;
    if (!web || web->ListLoading()) return;
    // Raised only once the request can really go out. Counting before the checks above would skip
    // a page whenever a drag came during loading.
    ++numpage;
    web->WebCoroutineNoticeList(numpage, numboard);
}

// ---- Ranking ----

void P_Community::rankclear() {
    rows::DestroyRows(rank);
}

void P_Community::rankMakeItem(const stLevelRanking& item) {
    if (!objrank || !rankgrid) return;
    eng::GameObject* row = rows::CopyRow(objrank, rankgrid->gameObject(), rank.size());
    // The place is the row's position in the order of arrival, not a value from the record: the
    // first row finds rank empty and gets 1.
    if (auto* line = row->GetComponent<RankingItme>())
        line->setrnak(static_cast<int32_t>(rank.size()) + 1, item.Nickname(), item.nLevel);
    rank.emplace_back(row);
    rankgrid->Reposition();
}

// ---- Login banner ----

void P_Community::SetRankingLogin(int32_t type, const std::string& name) {
    // Shown at once only if no banner is up and none waits, which keeps the logins in order. Once
    // the queue is full the newcomer is dropped and those already waiting keep their turn.
    if (!logt && waiting_.empty()) {
        ShowBanner({type, name});
        return;
    }
    if (waiting_.size() >= kMaxWaitingBanners) {
        eng::Log::Warning("Login banner queue full, dropped the one for rank ", type);
        return;
    }
    waiting_.push_back({type, name});
}

void P_Community::ShowBanner(const Banner& banner) {
    logt = true;
    logtimer = 0;
    const bool popupShown =
        P_community && P_community->gameObject()->localPosition.x == PopupManager::kShownX;
    // The banner moves with its parent, so its local x has to cancel the pop-up's own: 0 while
    // that is shown, and -1500 while it is closed at 1500, which adds up to the middle of the
    // screen in both cases.
    if (obj_LoginMent) obj_LoginMent->localPosition = {popupShown ? 0 : kBannerBehindClosedX, 0, 0};
    for (size_t part : {size_t{0}, size_t{2}, size_t{1}})
        if (objlogin[part]) objlogin[part]->SetActive(true);
    // Any other rank leaves the banner's pictures and text as they were.
    if (banner.type < 1 || banner.type > static_cast<int32_t>(kBanners.size())) return;
    const BannerRow& row = kBanners[static_cast<size_t>(banner.type - 1)];
    if (objlogin[0])
        if (auto* title = objlogin[0]->GetComponent<ui::Sprite>()) title->spriteName = row.title;
    if (objlogin[1])
        if (auto* text = objlogin[1]->GetComponent<ui::Label>())
            text->text = row.prefix + ui::Label::Escape(banner.name) + "님이 접속하였습니다.";
    if (objlogin[2])
        if (auto* bar = objlogin[2]->GetComponent<ui::Sprite>()) bar->spriteName = row.bar;
}

void P_Community::HideBanner() {
    logt = false;
    logtimer = 0;
    for (eng::GameObject* part : objlogin)
        if (part) part->SetActive(false);
    if (obj_LoginMent) obj_LoginMent->localPosition = {kBannerHiddenX, 0, 0};
}

// Shows one banner at a time. When its seconds are up it is hidden, and the next in the queue
// appears in the same frame with the timer back at 0.
void P_Community::Update() {
    if (!logt) return;
    logtimer += eng::Time::deltaTime;
    if (logtimer < kBannerSeconds) return;
    HideBanner();
    if (waiting_.empty()) return;
    // The entry is moved out first because pop_front destroys the element that front refers to.
    const Banner next = std::move(waiting_.front());
    waiting_.pop_front();
    ShowBanner(next);
}
