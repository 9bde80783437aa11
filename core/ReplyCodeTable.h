#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

class ByteBuffer;
class cSocketProcess;

// Every reply handler: the result byte and the record count of the head, and the body buffer with
// its cursor just after the head.
using ReplyHandler = void (cSocketProcess::*)(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer);

struct ReplyCodeRow {
    std::string_view code;     // the six digits of the frame
    std::string_view handler;  // the handler's name, also for rows whose handler is not built yet
    ReplyHandler fn;           // null until the handler exists
};

// The main server's reply codes, one row each, in a fixed order.
class ReplyCodeTable {
  public:
    static constexpr size_t kRowCount = 124;

    static std::span<const ReplyCodeRow> Rows();
    // The row of a code, or null for a code the main server never sends.
    static const ReplyCodeRow* Find(std::string_view code);

    // Tests only: a stand-in called in place of the row's handler, so the dispatcher can be watched
    // before (or apart from) the real handler. Refused (false) for a code without a row.
    using TestHandler = std::function<void(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer)>;
    static bool SetTestHandler(std::string_view code, TestHandler handler);
    static const TestHandler* FindTestHandler(std::string_view code);
    static void ClearTestHandlers();
};
