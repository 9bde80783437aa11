/*
 * Asks the device for its identity and hands the answers on: the phone number and device id go to
 * the login manager, the e-mail to the global state and the registration pop-up. Start launches a
 * routine that waits, then sends two questions naming this game object as receiver. Their answers
 * come back later through the method table, while the device id is read on the spot.
 */
#include "core/cPhoneNumber.h"

#include <cmath>

#include "core/cGlobalInfos.h"
#include "core/cLoginManager.h"
#include "core/cPopRegister.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Label.h"

const eng::MethodTable& cPhoneNumber::Methods() const {
    static const auto table =
        eng::MethodTable::Of<cPhoneNumber>({{"CheckPhoneNumber", &cPhoneNumber::CheckPhoneNumber},
                                            {"CheckEmail", &cPhoneNumber::CheckEmail},
                                            {"AskIdentity", &cPhoneNumber::AskIdentity}},
                                           &Behaviour::Methods());
    return table;
}

void cPhoneNumber::Start() {
    StartRoutine(AskIdentity(), "AskIdentity");
}

eng::Routine cPhoneNumber::AskIdentity() {
    co_await eng::Seconds(kAskAfterSeconds);
    // Read after the wait, so a login manager that appeared during it is still found. An id
    // already stored there ends the routine before anything is asked.
    cLoginManager* login = cLoginManager::g_Instance;
    eng::platform::Device& device = eng::platform::Device::Current();
    // The device answers for itself whether it can say who it is (a phone can, a bare PC cannot).
    if (!login || !login->strPhoneID.empty() || !device.HasIdentity()) co_return;
    currentActivity = &device;
    const std::string& receiver = gameObject()->name;
    // A refusal here also skips the e-mail question and leaves strPhoneID empty.
    if (!currentActivity->AskActivity("GetPhoneNumber", receiver)) {
        currentActivity = nullptr;
        co_return;
    }
    currentActivity->AskActivity("getAccount", receiver);
    login->strPhoneID = GetDeviceID();
    if (login->lb_AndroidID) login->lb_AndroidID->text = eng::ui::Label::Escape(login->strPhoneID);
}

void cPhoneNumber::CheckPhoneNumber(const std::string& arg) {
    if (cLoginManager* login = cLoginManager::g_Instance) login->strPhoneNumber = arg;
}

void cPhoneNumber::CheckEmail(const std::string& arg) {
    // Kept globally as well, so the address is not lost when no registration pop-up exists.
    cGlobalInfos::strGmail = arg;
    if (cPopRegister* pop = cPopRegister::g_Instance) pop->input_Email = arg;
}

std::string cPhoneNumber::GetDeviceID() {
    eng::platform::Device& device = eng::platform::Device::Current();
    if (!device.HasIdentity()) return "";
    return device.DeviceId();
}

float cPhoneNumber::DeviceDiagonalSizeInInches() {
    const float dpi = eng::platform::Device::Current().ScreenDpi();
    // Written as a negated test so that NaN, like zero or a negative density, returns 0 before the
    // divisions.
    if (!(dpi > 0)) return 0;
    // For example, 1080 x 1920 at 480 dpi is 2.25 by 4 inches, a diagonal of about 4.59.
    const float w = static_cast<float>(eng::Screen::width) / dpi;
    const float h = static_cast<float>(eng::Screen::height) / dpi;
    const float inches = std::sqrt(w * w + h * h);
    eng::Log::Line("Getting device inches: ", inches);
    return inches;
}
