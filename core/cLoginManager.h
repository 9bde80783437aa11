#pragma once

#include <string>

#include "engine/object/Behaviour.h"

// The controller of the "Login" scene. For now only what the login and registration requests read.
class cLoginManager : public eng::Behaviour {
  public:
    static inline cLoginManager* g_Instance = nullptr;

    // The device's phone number, normalised before use, and its Android id.
    std::string strPhoneNumber;
    std::string strPhoneID;

    void Awake() override { g_Instance = this; }
    void OnDestroy() override {
        if (g_Instance == this) g_Instance = nullptr;
    }
};
