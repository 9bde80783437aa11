#pragma once

#include "core/net/ServerLink.h"

// The chat link: gateway look-up, then the chat server. Flagged requests are the admin ones.
class IPWORKSSOCKET_CHAT : public ServerLink {
  public:
    static inline IPWORKSSOCKET_CHAT* g_Instance = nullptr;
    static inline Dispatcher dispatcher;  // DataProcess of the link's protocol object

    IPWORKSSOCKET_CHAT();
    void Awake() override;
    void OnDestroy() override;

  protected:
    const Dispatcher& ClassDispatcher() const override { return dispatcher; }
};
