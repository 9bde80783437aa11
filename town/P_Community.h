#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class stLevelRanking;

namespace eng::ui {
class Grid;
class Label;
class Panel;
class ScrollView;
class Sprite;
class TweenAlpha;
class TweenColor;
}  // namespace eng::ui

// The community pop-up of the town: four tabs (the notice, update and guide boards, and the level
// ranking), and the top-three login banner, which shows whether or not the pop-up is open. A board
// lists post titles from the web notice server, 20 to a page, and asks for the next page when the
// lord pulls the list up past its end; a title opens its post in P_Community_notice.
class P_Community : public eng::Behaviour {
  public:
    static inline P_Community* g_Instance = nullptr;

    // How long one login banner stays up, and how many may wait behind it.
    static constexpr float kBannerSeconds = 5;
    static constexpr size_t kMaxWaitingBanners = 16;

    eng::ui::Panel* P_community = nullptr;  // object "P_COMMUNITY"

    // Tab visuals: the alpha tween dims a tab that is not chosen (played forward), the colour
    // tween lights the caption of the chosen one (played forward).
    eng::ui::TweenAlpha* apnotice = nullptr;
    eng::ui::TweenAlpha* apupdate = nullptr;
    eng::ui::TweenAlpha* apguide = nullptr;
    eng::ui::TweenAlpha* aprank = nullptr;
    eng::ui::TweenColor* tcnotice = nullptr;
    eng::ui::TweenColor* tcupdate = nullptr;
    eng::ui::TweenColor* tcguide = nullptr;
    eng::ui::TweenColor* tcprank = nullptr;

    eng::GameObject* objSv = nullptr;       // the board page
    eng::GameObject* objRanking = nullptr;  // the ranking page

    // The board list.
    static constexpr size_t kRowsPerPage = 20;
    // Far more than any board holds; a server that never stops sending rows cannot grow it for ever.
    static constexpr size_t kMaxRows = 1000;
    eng::ui::ScrollView* sv = nullptr;
    eng::ui::Grid* grid = nullptr;
    eng::GameObject* objlist = nullptr;              // the board row template, inactive
    std::vector<eng::Ref<eng::GameObject>> counity;  // board rows in arrival order
    int32_t colcod = 0;    // background of the last row made; flipped before each new one, never reset
    int32_t numboard = 0;  // the board shown: 0 notices, 1 updates, 2 game guide
    int32_t numpage = 0;   // the last page asked of it, from 0

    eng::ui::ScrollView* ranksv = nullptr;
    eng::ui::Grid* rankgrid = nullptr;
    eng::GameObject* objrank = nullptr;           // the ranking row template, inactive
    std::vector<eng::Ref<eng::GameObject>> rank;  // ranking rows in arrival order

    eng::GameObject* obj_LoginMent = nullptr;    // the banner, a layer of its own
    std::array<eng::GameObject*, 3> objlogin{};  // title sprite, text label, bar sprite
    bool logt = false;                           // a banner is up
    float logtimer = 0;                          // seconds it has been up

    // Builds the pop-up under parent, parked where the stack parks a closed pop-up, so that the
    // banner's two placements meet on screen.
    static P_Community* Create(eng::GameObject* parent);

    // true: on top of the pop-up stack with the list one depth above; false: taken off it. The tab
    // and rows shown stay as they were left, and so does the page count, so that no row repeats;
    // a board shown with no rows yet (the first opening, or a fetch that failed) is asked for again.
    void EnablePOP(bool OnOff);
    void Ons();
    void Cancel();

    void OnNotice();
    void OnUpdate();
    void OnEvent();
    void OnRanking();

    // Adds one board row; the web notice client calls it for each row of a page.
    void MakeItem(int32_t numboard, const std::string& cod, const std::string& title);
    // Destroys every board row.
    void clear();
    // The board list back at its start.
    void ResetSC();
    // Both open the post pop-up as it was left.
    void OnNoticeDetail();
    void OnNoticeDetail1();
    // The end of a drag of the board list: the next page when the list was pulled up past its end
    // and every page so far was full; nothing while a page is loading.
    void OnDragFinished();

    // Destroys every ranking row.
    void rankclear();
    // Adds the next ranking row; its rank is its place in arrival order.
    void rankMakeItem(const stLevelRanking& item);

    // Announces a top-three lord's login: type 1, 2 or 3 is the rank. Banners show one at a time,
    // five seconds each, in the order they came.
    void SetRankingLogin(int32_t type, const std::string& name);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Banner {
        int32_t type;
        std::string name;
    };

    // The pop-up on top of the stack, the lists one depth above it.
    void Open();
    void SelectTab(size_t tab);
    void ChooseBoard(int32_t board);
    void ShowBanner(const Banner& banner);
    void HideBanner();

    std::deque<Banner> waiting_;
};
