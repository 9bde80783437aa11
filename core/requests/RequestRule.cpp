/*
 * Builds '|'-terminated bodies and passes them to the main link. Body remembers whether one of its
 * texts was unsendable, and Send checks that before any step, so a refused request clears no
 * screen and shows no overlay.
 */
#include "core/requests/RequestRule.h"

#include <algorithm>
#include <vector>

#include "core/ReplyCommon.h"
#include "core/cGlobalInfos.h"
#include "core/net/IPWORKSSOCKET.h"
#include "engine/log/Log.h"
#include "engine/text/Utf16.h"

namespace requests {

namespace {

constexpr std::string_view kTerminator = "<End>";

}  // namespace

bool IsSendableText(std::string_view text) {
    if (text.find('|') != std::string_view::npos) return false;
    // The terminator can sit across code units at either alignment, so search the bytes.
    std::vector<uint8_t> bytes;
    eng::text::AppendUtf16Le(text, bytes);
    // U+453C U+646E U+003E encodes as 3C 45 6E 64 3E 00, which contains the terminator's five
    // bytes. Plain "<End>" does not match, as a zero byte follows each letter.
    return std::search(bytes.begin(), bytes.end(), kTerminator.begin(), kTerminator.end()) == bytes.end();
}

Body& Body::Add(int32_t v) {
    text_ += std::to_string(v);
    text_ += '|';
    return *this;
}

Body& Body::Add(int64_t v) {
    text_ += std::to_string(v);
    text_ += '|';
    return *this;
}

Body& Body::Add(const std::string& text) {
    // The flag is never set back, so one bad text spoils the whole body.
    if (!IsSendableText(text)) sendable_ = false;
    text_ += text;
    text_ += '|';
    return *this;
}

int32_t LordId() {
    return cGlobalInfos::nUniqueID;
}

bool Send(std::string_view code, const Body& body, const Steps& steps) {
    if (!body.sendable()) return false;
    if (steps.before) steps.before();
    if (steps.overlay) reply::ShowLoading();
    IPWORKSSOCKET* link = IPWORKSSOCKET::g_Instance;
    if (link)
        link->SendMsg(std::string(code), body.text());
    else
        eng::Log::Warning("Main Server Not Connect");
    if (steps.after) steps.after();
    return link != nullptr;
}

}  // namespace requests
