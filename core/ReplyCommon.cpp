/*
 * Turns the raw bytes of one message into a code, a view of its body and a parsed head, and gives
 * the handlers shared ways to show a result. Read comes first and consumes the head, so ReadFields
 * on the same buffer goes on from the cursor it left. The overlay and the message box are looked
 * up at each call, and a scene without them is tolerated.
 */
#include "core/ReplyCommon.h"

#include <algorithm>

#include "core/PANEL_Loading.h"
#include "core/cPopMsg.h"
#include "core/codec/NETWORK_DEFINE.h"
#include "core/codec/R_STRING.h"
#include "engine/log/Log.h"

namespace reply {
namespace {

constexpr int32_t kHeadSize = 7;  // six code digits and the body flag

}  // namespace

std::optional<Message> Read(const uint8_t* Data, int32_t nDataLength, std::string_view logPrefix,
                            std::string_view kind) {
    // Exactly 7 bytes pass, with an empty body; this check also keeps bodySize below from going
    // negative.
    if (Data == nullptr || nDataLength < kHeadSize) {
        eng::Log::Warning(kind, " of ", std::max(nDataLength, 0), " bytes has no code, dropped");
        return std::nullopt;
    }
    std::string code(reinterpret_cast<const char*>(Data), 6);
    eng::Log::Line(logPrefix, code);

    const int32_t bodySize = nDataLength - kHeadSize;
    if (bodySize > NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH) {
        eng::Log::Warning(kind, " ", code, " body of ", bodySize, " bytes is over ",
                          NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH, ", dropped");
        return std::nullopt;
    }
    std::optional<Message> m(
        std::in_place,
        Message{std::move(code), ByteBuffer::View(Data + kHeadSize, static_cast<size_t>(bodySize)),
                stCOMMAND{}});
    // The head is read through the stored buffer, not a copy, so the cursor handed to the handler
    // already stands after the head.
    m->head.set(&m->buffer);
    return m;
}

ReplyFields ReadFields(ByteBuffer* _bytebuffer) {
    R_STRING text;
    text.recv(_bytebuffer);
    return ReplyFields(text.strMsg);
}

void ShowLoading() {
    if (PANEL_Loading* loading = PANEL_Loading::GetInstance())
        loading->EnableShow(LOADING_TYPE::LOADING, true, "");
}

void HideOverlay() {
    if (PANEL_Loading* loading = PANEL_Loading::GetInstance()) loading->StopLoading();
}

void ShowMessage(const std::string& Msg, const std::string& strBtnEvnet) {
    if (cPopMsg* box = cPopMsg::g_Instance) {
        box->EnablePOP(true, Msg, strBtnEvnet);
    } else {
        eng::Log::Warning("No message box for: " + Msg);
    }
}

// The first match wins if a result is listed twice. The pointer leads into the caller's table and
// is good only while that table lives.
const ResultText* FindResult(std::span<const ResultText> table, int32_t result) {
    for (const ResultText& row : table)
        if (row.result == result) return &row;
    return nullptr;
}

bool ShowResult(std::span<const ResultText> table, int32_t result) {
    const ResultText* row = FindResult(table, result);
    if (row == nullptr) return false;
    ShowMessage(row->text, "OnExit");
    return true;
}

}  // namespace reply
