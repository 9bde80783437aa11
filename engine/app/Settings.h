#pragma once

#include <map>
#include <string>

namespace eng {

// Deployment settings: one JSON file, resources/client.json or the file named by CLIENT_SETTINGS.
// Every key is optional; an unknown key is ignored with a log line and a malformed file leaves the
// defaults in place (reported in the log). Nothing here throws.
struct Settings {
    std::string gateway_host = "127.0.0.1";
    std::string notice_host;
    std::string account_web_host;
    std::string store_page;
    std::string kiv_store_page;        // the 타브렐 app's store page; empty: none to open
    std::string developer_account_id;  // empty: no account is the developer account
    std::string phone_number;
    std::string email;
    std::map<std::string, std::string> advert_ids;
    std::string data_dir;       // where the stores live; empty until resolved by Load
    std::string resources_dir;  // empty: the build's resources folder
    // The desktop plays a stand-in rewarded video (true/false in the file); off, none ever loads.
    bool desktop_rewarded_video = false;

    // The settings in force. Tests may assign fields directly.
    static Settings& Current();

    // Reads the file (path empty: CLIENT_SETTINGS, else <resources>/client.json) into Current(),
    // starting from the defaults, and resolves data_dir to a per-user folder when the file leaves it
    // empty. Returns false when the file was missing or malformed (defaults stay).
    static bool Load(const std::string& path = {});

    // Parses JSON text into a Settings value; unknown keys and wrong types are logged and skipped.
    static Settings Parse(const std::string& json, bool* ok = nullptr);

    // The file Load reads when given no path: CLIENT_SETTINGS, else <default resources>/client.json.
    static std::string SettingsPath();

    // The build's resources folder. The engine has no compile-time default of its own, so the boot
    // code of the game hands it over before Load.
    static void SetDefaultResourcesDir(std::string dir);
    static std::string DefaultResourcesDir();

    // $XDG_DATA_HOME/client, else $HOME/.local/share/client.
    static std::string DefaultDataDir();
};

}  // namespace eng
