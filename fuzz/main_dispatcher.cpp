// The main dispatcher with any code and body, in the town after a login, so every handler of the
// code table is reached (the dictionary holds its codes; a handler registered later is fuzzed
// with no change here). Then two frames for what the handler left to run.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "core/cSocketProcess.h"
#include "engine/app/Application.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) return -1;
    fuzz::LoggedInTown();
    cSocketProcess* proto = cSocketProcess::GetInstance();
    fuzz::Check(proto != nullptr, "no protocol object");
    proto->DataProcess(data, static_cast<int32_t>(size));
    eng::Application::RunFrame(1.0f / 60);
    eng::Application::RunFrame(1.0f / 60);
    fuzz::CheckNothingThrew();
    fuzz::CheckLabels();
    return 0;
}
