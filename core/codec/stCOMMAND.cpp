/*
 * Takes the result byte, then the two-byte count: kSize bytes in all.
 */
#include "core/codec/stCOMMAND.h"

#include "core/codec/PKMAKER.h"

void stCOMMAND::set(ByteBuffer* bBuffer) {
    usnCommand = PKMAKER::get_Byte(bBuffer);
    usnCount = PKMAKER::get_short(bBuffer);
}
