#pragma once

#include <cstddef>
#include <cstdint>

class ByteBuffer;

// The head of every reply body: the result byte and the record count that follow the code.
class stCOMMAND {
  public:
    uint8_t usnCommand = 0;  // result: 0 success, 250 database error, others per reply
    int16_t usnCount = 0;    // number of records in the payload

    static constexpr size_t kSize = 3;

    // Reads the head at the cursor, which then stands at the payload.
    void set(ByteBuffer* bBuffer);
    void clear() {}
    void get(ByteBuffer*) {}
};
