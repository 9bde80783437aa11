#pragma once

#include <cstdint>
#include <string>

// Stored settings by index; each member's name is the key its value is stored under.
enum class CONFIGIDX : int32_t {
    AUTO_LOGIN = 0,
    COUNTRY = 1,
    BGSOUND = 2,
    EFFECT = 3,
    VIBE = 4,
    AUTO_POTION = 5,
    PUSH_NOTICE = 6,
    PROMOTION_NOTICE = 7,
    HARVESTING_NOTICE = 8,
    SIEGE_NOTICE = 9,
    INTTYPE_MAX = 10,
    LOGIN_ID = 11,
    LOGIN_PWD = 12,
    C_MAX = 13,
};

// The member's name as stored ("COUNTRY"); "" for a value outside the enumeration.
const char* ConfigKeyName(CONFIGIDX idx);

// The stored settings: ten integers and two texts (login id and scrambled password) kept in the
// encrypted settings store, so they survive restarts.
class Config {
  public:
    static inline bool chkInit = false;

    // Opens the settings store (eng::Settings::Current().data_dir unless a test chose a folder).
    static void Init();

    static int32_t getInt(CONFIGIDX Idx);
    static void setInt(CONFIGIDX Idx, int32_t nValue);

    // Text as UTF-8; the store keeps the UTF-16 units so that the scrambled password survives exactly.
    static std::string getString(CONFIGIDX Idx);
    static void setString(CONFIGIDX Idx, const std::string& szValue);

    // The password scrambler: the low byte of every UTF-16 unit XOR the mask; its own inverse.
    static std::u16string codedingAppString(std::u16string_view szValue);
    static std::string codedingAppString(const std::string& szValue);

    // Drops the open store and chkInit; the next accepted access opens the store in `folder`
    // (empty: the data_dir setting again). Tests only.
    static void ResetForTests(std::string folder);
};
