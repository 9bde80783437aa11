#pragma once

#include "core/net/ServerLink.h"

// The main link: gateway look-up, then the main game server.
class IPWORKSSOCKET : public ServerLink {
  public:
    static inline IPWORKSSOCKET* g_Instance = nullptr;
    static inline Dispatcher dispatcher;  // DataProcess of the link's protocol object

    IPWORKSSOCKET();
    void Awake() override;
    void OnDestroy() override;

  protected:
    const Dispatcher& ClassDispatcher() const override { return dispatcher; }
};
