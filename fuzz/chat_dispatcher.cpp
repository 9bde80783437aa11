// The chat dispatcher with any code and body, in the town after a login.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::DispatchInTown(data, size, fuzz::Dispatcher::Chat);
}
