#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The one rule every main-server request follows: refuse unsafe text, clear what the row names,
// show the busy overlay, hand code and body to the main link, then the row's after-steps.
namespace requests {

// False for a text that must not reach the wire: it holds the field separator '|' (it would shift
// every later field) or its UTF-16LE bytes hold "<End>" (the server would cut the frame there).
bool IsSendableText(std::string_view text);

// A request body: every field followed by '|', numbers in decimal, text as it is.
class Body {
  public:
    Body& Add(int32_t v);
    Body& Add(int64_t v);
    Body& Add(const std::string& text);
    // Only the three field kinds above; anything else (bool, char, double) is a mistake here.
    template <class T>
    Body& Add(T) = delete;

    template <class... Fields>
    static Body Of(const Fields&... fields) {
        Body b;
        (b.Add(fields), ...);
        return b;
    }

    const std::string& text() const { return text_; }
    bool sendable() const { return sendable_; }

  private:
    std::string text_;
    bool sendable_ = true;
};

// A body that starts with the lord's id, as nearly every request does.
template <class... Fields>
Body Lord(const Fields&... fields);

struct Steps {
    bool overlay = true;
    std::function<void()> before = {};
    std::function<void()> after = {};
};

// Runs the rule. False, with nothing done at all, when the body holds unsendable text; false also
// when there is no main link to hand it to (logged like a link that is down). True once the link
// has it; the link itself drops it, logging, when it is not connected.
bool Send(std::string_view code, const Body& body, const Steps& steps = {});

// The lord's id of the session, the first field of nearly every body.
int32_t LordId();

template <class... Fields>
Body Lord(const Fields&... fields) {
    return Body::Of(LordId(), fields...);
}

}  // namespace requests
