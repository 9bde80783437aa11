// The chat dispatcher with any code and body, in the town after a login, then two frames.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/app/Application.h"
#include "town/cSocketProcess_Chat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) return -1;
    fuzz::LoggedInTown();
    cSocketProcess_Chat* proto = cSocketProcess_Chat::GetInstance();
    fuzz::Check(proto != nullptr, "no chat protocol object");
    proto->DataProcess(data, static_cast<int32_t>(size));
    eng::Application::RunFrame(1.0f / 60);
    eng::Application::RunFrame(1.0f / 60);
    fuzz::CheckNothingThrew();
    fuzz::CheckLabels();
    return 0;
}
