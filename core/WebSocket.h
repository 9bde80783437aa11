#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/time/Routine.h"

namespace eng {
class GameObject;
}

// One page of a board's list, as the web server sends it; every member is text.
struct Socket_NoticeList {
    struct row {
        std::string id;  // the post id
        std::string title;
    };
    std::string count;  // the board's number of posts, in decimal
    std::vector<row> rows;
};

// One post; prevId and nextId are decimal, 0 or absent where there is no neighbour.
struct Socket_NoticeView {
    std::string title;
    std::string content;
    std::string prevId;
    std::string nextId;
};

// The web notice client (a plain HTTP client despite its name): fetches a page of a board's list
// or one post from the notice web server and writes the result into the community screens.
//
// List pages go one at a time: a new page is asked only once the last one is in, and a board
// change (NewBoard) makes an answer still on its way count for nothing, so a late page never
// lands on another board and a pull while loading asks no second copy of the same page.
class WebSocket : public eng::Behaviour {
  public:
    static inline WebSocket* g_Instance = nullptr;

    // The community screens, which take what arrives. The town fills these as it builds them (core
    // reaches no further into the town); an unset one drops its part.
    struct Screens {
        std::function<void(int32_t count)> setMaxnum;  // P_Community_notice.maxnum
        std::function<void(int32_t numboard, const std::string& cod, const std::string& title)> MakeItem;
        std::function<void(int32_t nboard, int32_t pre, int32_t next, const std::string& title,
                           const std::string& text)>
            SetBorder;
        std::function<void(bool OnOff)> EnablePOP;  // of the post pop-up
    };
    static inline Screens screens;

    // Board 0 notices, 1 update notes, any other value the game guide.
    static std::string ListPath(int32_t board);
    static std::string PostPath(int32_t board);

    // Both start their request and return at once.
    void WebCoroutineNoticeList(int32_t Page, int32_t boardnum);
    void WebCoroutineNoticeView(const std::string& ID, int32_t board);

    // A board tab was chosen: answers to list requests made before count for nothing.
    void NewBoard();
    // A list page of the current board is on its way.
    bool ListLoading() const { return bListLoading_; }

    // The bodies as the web server sends them; nullopt (with why) for one that is not a JSON
    // object of text members.
    static std::optional<Socket_NoticeList> ReadNoticeList(std::string_view body, std::string& why);
    static std::optional<Socket_NoticeView> ReadNoticeView(std::string_view body, std::string& why);
    // A decimal member as an integer; anything else (absent, signed, not a number, too large) is 0.
    static int32_t DecimalOrZero(std::string_view text);
    // Digits only, and no more than an id can have.
    static bool IsPostId(std::string_view id);
    static constexpr size_t kMaxIdDigits = 19;

    static WebSocket* Create(eng::GameObject* parent);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    eng::Routine NoticeList(int32_t Page, int32_t boardnum, uint32_t generation);
    eng::Routine NoticeView(std::string ID, int32_t board);

    uint32_t nListGeneration_ = 0;
    bool bListLoading_ = false;
};
