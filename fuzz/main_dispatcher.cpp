// The main dispatcher with any code and body, in the town after a login, so every handler of the
// code table is reached (the dictionary holds its codes; a handler registered later is fuzzed
// with no change here).
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::DispatchInTown(data, size, fuzz::Dispatcher::Main);
}
