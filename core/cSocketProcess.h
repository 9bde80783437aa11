#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"

class ByteBuffer;

// The protocol object of the main link: the request builders, the reply dispatcher with its code
// table, the pause report, closing the links on quit and the watch for a lost main link in the town.
class cSocketProcess : public eng::Behaviour {
  public:
    static inline cSocketProcess* _g_Instance = nullptr;
    static cSocketProcess* GetInstance() { return _g_Instance; }

    bool bLogout = false;
    bool bOneServerOut = false;

    // ---- Dispatcher, pause report, quit (core/cSocketProcess.cpp) ----
    void DataProcess(const uint8_t* Data, int32_t nDataLength);
    void req_Pause(int32_t nType);

    // ---- Request builders (core/requests/) ----
#include "core/requests/RequestBuilders.inc"

    // ---- Reply handlers, each defined beside its feature ----
#include "core/ReplyHandlers.inc"
};
