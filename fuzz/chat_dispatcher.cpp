// The chat dispatcher with any code and body, in the town after a login.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "town/cSocketProcess_Chat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::DispatchInTown(data, size, [](const uint8_t* message, int32_t length) {
        cSocketProcess_Chat* proto = cSocketProcess_Chat::GetInstance();
        fuzz::Check(proto != nullptr, "no chat protocol object");
        proto->DataProcess(message, length);
    });
}
