/*
 * Reads the client's JSON settings into one shared object. Load picks the path, reads the file
 * under a size cap, lets Parse fill a fresh Settings, completes empty directories and then
 * replaces what Current returns. Parse looks keys up in tables of member pointers and skips, with
 * a warning, those it does not know or whose type is wrong. SetDefaultResourcesDir must come
 * before Load, which uses that directory both to find the file and as a fallback.
 */
#include "engine/app/Settings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/log/Log.h"
#include "engine/store/StoreFile.h"

namespace eng {
namespace {

constexpr const char* kProgramName = "client";
// A settings file is a few hundred bytes; anything far larger is not ours.
constexpr size_t kMaxSettingsBytes = 1 << 20;

// The static is built on first use, so the order in which source files are initialised does not
// matter. It is returned by reference so that the setter can replace it.
std::string& DefaultResources() {
#ifdef CLIENT_RESOURCES_DIR
    static std::string dir = CLIENT_RESOURCES_DIR;
#else
    static std::string dir;
#endif
    return dir;
}

// An unset variable and an empty one look the same to the callers.
std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

using TextField = std::string Settings::*;

struct TextKey {
    const char* name;
    // Points to a member of Settings rather than to one object's field, so Parse can write any
    // Settings through it. A new text setting needs the member and one table row.
    TextField field;
};

constexpr TextKey kTextKeys[] = {
    {"gateway_host", &Settings::gateway_host},
    {"notice_host", &Settings::notice_host},
    {"account_web_host", &Settings::account_web_host},
    {"store_page", &Settings::store_page},
    {"developer_account_id", &Settings::developer_account_id},
    {"phone_number", &Settings::phone_number},
    {"email", &Settings::email},
    {"data_dir", &Settings::data_dir},
    {"resources_dir", &Settings::resources_dir},
};

using SwitchField = bool Settings::*;

struct SwitchKey {
    const char* name;
    SwitchField field;
};

constexpr SwitchKey kSwitchKeys[] = {
    {"desktop_rewarded_video", &Settings::desktop_rewarded_video},
};

// Values are never logged: the file holds a phone number, an e-mail and account ids.
void ReadAdvertIds(const nlohmann::json& value, Settings& out) {
    if (!value.is_object()) {
        Log::Warning("settings: \"advert_ids\" is not an object; skipped");
        return;
    }
    for (const auto& [name, id] : value.items()) {
        if (!id.is_string()) {
            Log::Warning("settings: advert id \"", name, "\" is not text; skipped");
            continue;
        }
        out.advert_ids[name] = id.get<std::string>();
    }
}

}  // namespace

Settings& Settings::Current() {
    static Settings current;
    return current;
}

void Settings::SetDefaultResourcesDir(std::string dir) {
    DefaultResources() = std::move(dir);
}

std::string Settings::DefaultResourcesDir() {
    return DefaultResources();
}

std::string Settings::DefaultDataDir() {
    // XDG requires an absolute path; a relative one is to be ignored.
    const std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
    // "/data" gives "/data/client"; "data" is skipped and HOME is tried. With neither usable, the
    // result is "./client-data", relative to the working directory.
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/" + kProgramName;
    const std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) return home + "/.local/share/" + kProgramName;
    return std::string(".") + "/" + kProgramName + "-data";
}

std::string Settings::SettingsPath() {
    const std::string env = EnvOrEmpty("CLIENT_SETTINGS");
    if (!env.empty()) return env;
    const std::string res = DefaultResources();
    // Without a resources directory this is "resources/client.json", relative to the working
    // directory.
    return (res.empty() ? std::string("resources") : res) + "/client.json";
}

Settings Settings::Parse(const std::string& json, bool* ok) {
    Settings out;
    if (ok != nullptr) *ok = false;
    // With exceptions off, bad JSON comes back as a discarded value, tested next. Valid JSON whose
    // top level is an array or a number is refused there too.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("settings: malformed file; using the defaults");
        return out;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key == "advert_ids") {
            ReadAdvertIds(value, out);
            continue;
        }
        const SwitchKey* on = nullptr;
        for (const SwitchKey& k : kSwitchKeys) {
            if (key == k.name) on = &k;
        }
        // A known switch ends here even when its value has the wrong type, so it is not reported
        // as an unknown key as well.
        if (on != nullptr) {
            if (value.is_boolean())
                out.*(on->field) = value.get<bool>();
            else
                Log::Warning("settings: \"", key, "\" is not true or false; skipped");
            continue;
        }
        const TextKey* match = nullptr;
        for (const TextKey& k : kTextKeys) {
            if (key == k.name) match = &k;
        }
        if (match == nullptr) {
            Log::Warning("settings: unknown key \"", key, "\" ignored");
            continue;
        }
        if (!value.is_string()) {
            Log::Warning("settings: \"", key, "\" is not text; skipped");
            continue;
        }
        out.*(match->field) = value.get<std::string>();
    }
    // Skipped keys do not count as failure; ok only says that the file held a JSON object.
    if (ok != nullptr) *ok = true;
    return out;
}

bool Settings::Load(const std::string& path) {
    const std::string file = path.empty() ? SettingsPath() : path;
    bool ok = false;
    Settings loaded;
    const store::ReadOutcome read = store::ReadFileCapped(file, kMaxSettingsBytes);
    if (read.bytes) {
        loaded = Parse(*read.bytes, &ok);
    } else {
        Log::Warning("settings: cannot read ", file, " (", read.missing ? "missing" : read.why,
                     "); using the defaults");
    }
    // Done after parsing, so a file that sets data_dir to empty text gets the default just like
    // one that leaves it out.
    if (loaded.data_dir.empty()) loaded.data_dir = DefaultDataDir();
    if (loaded.resources_dir.empty()) loaded.resources_dir = DefaultResources();
    // Replaces the whole object even when reading failed, so nothing from an earlier Load
    // survives. References taken from Current stay valid and see the new values.
    Current() = std::move(loaded);
    return ok;
}

}  // namespace eng
