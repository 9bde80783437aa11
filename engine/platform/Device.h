#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng::platform {

enum class PermissionAnswer { Granted, Denied, DeniedForGood };

// What the game asks of the phone: runtime permissions, who the device is, opening pages. The
// phone side answers some questions later by calling a method by name on a receiver object
// (GameObject::SendMessage), as the phone's activity would.
class Device {
  public:
    virtual ~Device() = default;

    // The operating-system description, e.g. "<phone OS> 11 / API-30 (RP1A.200720.012)".
    virtual std::string OperatingSystem() const = 0;
    virtual bool IsAndroid() const = 0;
    // The device can say who it is (phone number, account e-mail, device id).
    virtual bool HasIdentity() const = 0;

    virtual bool HasPermission(const std::string& permission) const = 0;
    virtual void RequestPermission(const std::string& permission,
                                   std::function<void(PermissionAnswer)> answer) = 0;

    // Asks the activity for "GetPhoneNumber" or "getAccount"; the answer arrives later as a call of
    // "CheckPhoneNumber" or "CheckEmail" with the text on the object named receiver. False when
    // there is no activity to ask.
    virtual bool AskActivity(const std::string& method, const std::string& receiver) = 0;
    // The device's secure id ("ANDROID_ID"); "" when there is none.
    virtual std::string DeviceId() = 0;
    virtual float ScreenDpi() const = 0;
    virtual void OpenURL(const std::string& url) = 0;

    static Device& Current();
    static void Set(std::unique_ptr<Device> device);  // null: the desktop device again
};

// The desktop: no runtime permissions (none is missing), the phone number and e-mail from the
// deployment settings, and a device id made once per install and kept in the plain store.
class DesktopDevice : public Device {
  public:
    std::string OperatingSystem() const override { return "Linux"; }
    bool IsAndroid() const override { return false; }
    bool HasIdentity() const override { return true; }
    bool HasPermission(const std::string&) const override { return true; }
    void RequestPermission(const std::string&, std::function<void(PermissionAnswer)> answer) override {
        if (answer) answer(PermissionAnswer::Granted);
    }
    bool AskActivity(const std::string& method, const std::string& receiver) override;
    std::string DeviceId() override;
    float ScreenDpi() const override { return 96.0f; }
    void OpenURL(const std::string& url) override;
};

}  // namespace eng::platform
