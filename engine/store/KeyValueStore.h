#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng::store {

// A small key-value file of integers and UTF-16 texts under one key namespace (each value carries its
// kind: reading a text key as an integer gives nothing). The whole file is read once when the store is
// opened and rewritten atomically on every change. A file that cannot be read as a store reads as
// empty, is reported with one log line and is replaced on the next write. Values are never logged.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::optional<int32_t> GetInt(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t fallback) const;
    // Texts keep every UTF-16 unit, U+0000 included.
    std::optional<std::u16string> GetString(std::string_view key) const;
    std::u16string GetString(std::string_view key, std::u16string_view fallback) const;
    bool Has(std::string_view key) const;

    // Return false when the key is not a valid key (1 to 128 printable ASCII characters) or the file
    // could not be written; a value whose write failed stays in memory for this run.
    bool SetInt(std::string_view key, int32_t value);
    bool SetString(std::string_view key, std::u16string value);
    // Returns true when the key was there.
    bool Remove(std::string_view key);

    const std::filesystem::path& FilePath() const { return file_; }
    // The file was there but could not be read as a store when it was opened; cleared by the next
    // successful write, which replaces it.
    bool WasDamaged() const { return damaged_; }

  protected:
    KeyValueStore(std::filesystem::path file, std::string label);

    // Reads the file; derived constructors call it once they can decode.
    void Load();

    // File bytes to the serialized values, or nothing (with a reason for the log line; an empty
    // reason means the cause was reported already).
    virtual std::optional<std::string> Decode(std::string_view fileBytes, std::string* why) = 0;
    // Serialized values to file bytes, or nothing (with a reason) when they cannot be sealed.
    virtual std::optional<std::string> Encode(const std::string& serialized, std::string* why) = 0;

    const std::string& Label() const { return label_; }

  private:
    using Value = std::variant<int32_t, std::u16string>;
    using Values = std::map<std::string, Value, std::less<>>;

    static bool ValidKey(std::string_view key);
    static std::string Serialize(const Values& values);
    static std::optional<Values> Deserialize(std::string_view text);

    bool Put(std::string_view key, Value value);
    bool CommitLocked();

    std::filesystem::path file_;
    std::string label_;
    mutable std::mutex mutex_;
    Values values_;
    bool damaged_ = false;
};

}  // namespace eng::store
