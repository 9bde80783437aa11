/*
 * Keeps the application's one device service and implements the desktop's answers. Questions to
 * the activity are answered through a short-lived object carrying the receiver, method and text,
 * while the device id is read from the plain store or made and saved there on first request.
 */
#include "engine/platform/Device.h"

#include <sodium.h>

#include "engine/app/Settings.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/store/PlainStore.h"

namespace eng::platform {
namespace {

std::unique_ptr<Device>& Slot() {
    static std::unique_ptr<Device> device = std::make_unique<DesktopDevice>();
    return device;
}

// Delivers an activity's answer in the next frame, as the phone would: never inside the asking call.
class ActivityAnswer : public Behaviour {
  public:
    // Filled in by AskActivity right after the component is added; Update reads them.
    std::string receiver, method, text;
    void Update() override {
        // The receiver is looked up by name only now, so if it has gone since the question the
        // answer is dropped.
        if (GameObject* target = GameObject::Find(receiver)) target->SendMessage(method, text);
        GameObject::Destroy(gameObject());
    }
};

constexpr char kDeviceIdKey[] = "device_id";

}  // namespace

Device& Device::Current() {
    return *Slot();
}

void Device::Set(std::unique_ptr<Device> device) {
    Slot() = device ? std::move(device) : std::make_unique<DesktopDevice>();
}

// An unknown method returns false before any object is made. For a known one the setting is read
// at the time of asking, and an empty setting is still answered, with empty text.
bool DesktopDevice::AskActivity(const std::string& method, const std::string& receiver) {
    std::string answerMethod, text;
    if (method == "GetPhoneNumber") {
        answerMethod = "CheckPhoneNumber";
        text = Settings::Current().phone_number;
    } else if (method == "getAccount") {
        answerMethod = "CheckEmail";
        text = Settings::Current().email;
    } else {
        return false;
    }
    auto* obj = GameObject::Create("ActivityAnswer");
    auto* a = obj->AddComponent<ActivityAnswer>();
    a->receiver = receiver;
    a->method = answerMethod;
    a->text = text;
    return true;
}

// Returns the stored id, or makes one of 16 hex digits from 8 random bytes. Without a data folder,
// or when libsodium cannot start, the result is empty and nothing is stored, so a later call tries
// again.
std::string DesktopDevice::DeviceId() {
    const std::string& folder = Settings::Current().data_dir;
    if (folder.empty()) return "";
    store::PlainStore store(folder, "device");
    std::u16string id = store.GetString(kDeviceIdKey, u"");
    if (!id.empty()) return std::string(id.begin(), id.end());
    // Negative means failure; a repeated call returns 1, which is fine here.
    if (sodium_init() < 0) return "";
    unsigned char raw[8];
    randombytes_buf(raw, sizeof raw);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : raw) {
        // High half first: the byte 0xA7 gives 10 and 7, so "a7".
        hex.push_back(kHex[b >> 4]);
        hex.push_back(kHex[b & 15]);
    }
    store.SetString(kDeviceIdKey, std::u16string(hex.begin(), hex.end()));
    return hex;
}

void DesktopDevice::OpenURL(const std::string& url) {
    Log::Line("Open page: ", url);
}

}  // namespace eng::platform
