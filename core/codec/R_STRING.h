#pragma once

#include <string>

class ByteBuffer;

// The rest of a reply body as text; handlers split it on '|' with ReplyFields.
class R_STRING {
  public:
    std::string strMsg;

    void recv(ByteBuffer* bBuffer);
    void clear() { strMsg.clear(); }
};
