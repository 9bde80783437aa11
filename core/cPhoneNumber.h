#pragma once

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/time/Routine.h"

namespace eng::platform {
class Device;
}

// Finds who the device is for the login and registration requests: one second after the login
// scene starts it asks the device for the phone number and the account e-mail (answered later by
// name, on this object) and reads the device id at once.
class cPhoneNumber : public eng::Behaviour {
  public:
    static constexpr float kAskAfterSeconds = 1.0f;

    // The device bridge, taken when the question is asked; null until then or when there is none.
    eng::platform::Device* currentActivity = nullptr;

    // Called by name by the device with its phone number, stored unchanged on the login screen.
    void CheckPhoneNumber(const std::string& arg);
    // Called by name by the device with the account e-mail.
    void CheckEmail(const std::string& arg);
    // The device id, or "" when the device has none to give.
    std::string GetDeviceID();
    float DeviceDiagonalSizeInInches();

    const eng::MethodTable& Methods() const override;
    void Start() override;

  private:
    eng::Routine AskIdentity();
};
