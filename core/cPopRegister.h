#pragma once

#include <string>

#include "engine/object/Behaviour.h"

// The account registration pop-up of the "Login" scene. For now only what req_Register reads: the
// typed id, password and e-mail, kept as text until the pop-up's input fields exist.
class cPopRegister : public eng::Behaviour {
  public:
    static inline cPopRegister* g_Instance = nullptr;

    std::string input_ID;
    std::string input_PWD;
    std::string input_Email;

    // What the player typed; the registration request reads the fields only through these.
    const std::string& TypedID() const { return input_ID; }
    const std::string& TypedPWD() const { return input_PWD; }
    const std::string& TypedEmail() const { return input_Email; }

    void Awake() override { g_Instance = this; }
    void OnDestroy() override {
        if (g_Instance == this) g_Instance = nullptr;
    }
};
