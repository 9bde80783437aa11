#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/codec/ByteBuffer.h"
#include "core/codec/ReplyFields.h"
#include "core/codec/stCOMMAND.h"

// What every reply and its handler do the same way, on both links.
namespace reply {

inline constexpr uint8_t kDatabaseError = 250;
inline constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";

// One complete message of a link: its code, a buffer over its body and the head read from it. The
// buffer reads the message's bytes in place, so it lives no longer than they do (a handler's call).
struct Message {
    std::string code;
    ByteBuffer buffer;
    stCOMMAND head;
};

// Logs the code after `logPrefix` ("Rec = ", "Rec Chat = ") and reads the head; `kind` starts the
// log lines of a dropped message ("Reply", "Chat reply"). The buffer is a view of exactly the body
// (handlers only read it), so a body over the usual capacity reads its own head like any other.
// nullopt, with a log line, for a message without a whole code and flag or with a body over
// MAX_REPLY_BODY_LENGTH.
std::optional<Message> Read(const uint8_t* Data, int32_t nDataLength, std::string_view logPrefix,
                            std::string_view kind = "Reply");

// The rest of the body as '|' fields.
ReplyFields ReadFields(ByteBuffer* _bytebuffer);

void ShowLoading();
void HideOverlay();
// Opens the scene's message box with the text and the OK callback; nothing when the scene has none.
void ShowMessage(const std::string& Msg, const std::string& strBtnEvnet);

// One row of a reply's result table: the message that result shows.
struct ResultText {
    int32_t result;
    const char* text;
};

// The row of `result`; null for a result the table does not list.
const ResultText* FindResult(std::span<const ResultText> table, int32_t result);
// Shows the text of `result` with the OK callback "OnExit"; false, showing nothing, for a result
// the table does not list.
bool ShowResult(std::span<const ResultText> table, int32_t result);

}  // namespace reply
