#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class ByteBuffer;
class cPopMsg;

// The protocol object of the main link: the request builders, the reply dispatcher with its code
// table, the pause report, closing the links on quit and the watch for a lost main link in the town.
class cSocketProcess : public eng::Behaviour {
  public:
    static inline cSocketProcess* _g_Instance = nullptr;
    static cSocketProcess* GetInstance() { return _g_Instance; }

    bool bLogout = false;
    bool bOneServerOut = false;

    // State of particular reply handlers, described with them.
    std::vector<int32_t> lOpenBox;  // chest boxes whose open request is outstanding, oldest first
    bool bCheckHack = false;
    bool bStartGame = false;
    bool bItemSlotUpgrade = false;
    int32_t nSortCount = 0;
    std::string strLoginMent;

  private:
    eng::Ref<cPopMsg> lossBox_;  // the message box that shows the lost link

  public:
    // The chat link's pause report. The chat dispatcher points it at its own req_Pause; until then
    // it sends the same report on the chat link itself (SendChatPause).
    static inline std::function<void(int32_t nType)> chatPauseReport;
    static void SendChatPause(int32_t nType);

    // ---- Dispatcher, pause report, quit (core/cSocketProcess.cpp) ----
    // Hands the message to its handler; nothing once the main link is lost in the town.
    void DataProcess(const uint8_t* Data, int32_t nDataLength);
    // The town's watch on the main link: the first time it finds the link lost it closes the chat
    // link, drops what the main link still holds and shows the loss in the message box, held, so
    // that its OK (back to the login) is the one way on; a town loaded again meanwhile shows it
    // again. True from then until the player leaves for the login or logs in afresh.
    bool MainLinkLost();
    void req_Pause(int32_t nType);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Update() override;  // the link-loss watch of the town
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // ---- Request builders (core/requests/) ----
#include "core/requests/RequestBuilders.inc"

    // ---- Reply handlers, each defined beside its feature ----
#include "core/ReplyHandlers.inc"
};
