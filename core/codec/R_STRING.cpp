/*
 * Replaces strMsg with all unread bytes, so binary fields must be read first.
 */
#include "core/codec/R_STRING.h"

#include "core/codec/PKMAKER.h"

void R_STRING::recv(ByteBuffer* bBuffer) {
    strMsg = PKMAKER::get_String(bBuffer);
}
