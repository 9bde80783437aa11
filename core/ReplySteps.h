#pragma once

// Steps the list replies of every feature share.

#include <cstdint>
#include <type_traits>

#include "core/ReplyCommon.h"
#include "core/codec/ByteBuffer.h"
#include "engine/log/Log.h"

namespace reply {

// Reads the reply's nCount records in order, each a new Record, and hands each to take; a take
// that returns false ends the reading. A count past the body ends at the last whole record, with a
// log line naming what was read, rather than making records of nothing.
template <class Record, class Take>
void ReadRecords(int32_t nCount, ByteBuffer* _bytebuffer, Take take, const char* what = "List reply") {
    for (int32_t i = 0; i < nCount; ++i) {
        if (_bytebuffer->GetDataSize() < static_cast<int32_t>(Record::kSize)) {
            eng::Log::Warning(what, " holds ", i, " whole records of ", nCount, ", the rest dropped");
            return;
        }
        Record record;
        record.set(_bytebuffer);
        if constexpr (std::is_same_v<std::invoke_result_t<Take&, const Record&>, bool>) {
            if (!take(record)) return;
        } else {
            take(record);
        }
    }
}

// The message box with the database text; OK closes it.
inline void ShowDatabaseMessage() {
    ShowMessage(kDatabaseText, "OnExit");
}

// After a list reply's records: the last reply (result 2) lifts the busy overlay, a database
// refusal lifts it and says so, and anything else waits for the replies still to come.
inline void EndListReply(int32_t nCommend2) {
    if (nCommend2 == 2) {
        HideOverlay();
    } else if (nCommend2 == kDatabaseError) {
        HideOverlay();
        ShowDatabaseMessage();
    }
}

}  // namespace reply
