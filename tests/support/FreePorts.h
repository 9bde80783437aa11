#pragma once

#include "support/FakeServer.h"
#include "tools/sandbox/Sandbox.h"

namespace testsupport {

// Three ports free at this moment: taken from the system together (so they differ) and given back
// at once, never connected, so the sandbox can listen on them next. Each run gets its own, so
// parallel runs do not meet.
inline sandbox::Ports FreePorts() {
    FakeServer gateway, main, chat;
    return {gateway.port(), main.port(), chat.port()};
}

}  // namespace testsupport
