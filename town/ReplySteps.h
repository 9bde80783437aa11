#pragma once

// Steps the town's reply handlers share.

#include <cstdint>

#include "core/ReplyCommon.h"

class ByteBuffer;

namespace town {

// Reads the reply's nCount records in order, each a new Record, and hands each to take.
template <class Record, class Take>
void ReadRecords(int32_t nCount, ByteBuffer* _bytebuffer, Take take) {
    for (int32_t i = 0; i < nCount; ++i) {
        Record record;
        record.set(_bytebuffer);
        take(record);
    }
}

// The message box with the database text; OK closes it.
inline void ShowDatabaseMessage() {
    reply::ShowMessage(reply::kDatabaseText, "OnExit");
}

// After a list reply's records: the last reply (result 2) lifts the busy overlay, a database
// refusal lifts it and says so, and anything else waits for the replies still to come.
inline void EndListReply(int32_t nCommend2) {
    if (nCommend2 == 2) {
        reply::HideOverlay();
    } else if (nCommend2 == reply::kDatabaseError) {
        reply::HideOverlay();
        ShowDatabaseMessage();
    }
}

}  // namespace town
