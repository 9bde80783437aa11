#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace eng::store {

// Encrypted key-value settings: the values are sealed with libsodium's secretbox (a fresh random nonce
// on every write) under a per-install key, 32 random bytes in "<name>.key" beside "<name>.dat", created
// with mode 0600 on the first write. No key is built into the program.
//
// Key file trouble, and what is done about it:
// - missing while a store file is there: the old values cannot be read; the store reads as empty and the
//   next write makes a new key and replaces the store.
// - present but unsafe (a link or anything but a regular file, another owner, group or world access
//   bits, wrong size): it is not used, so no value is sealed under a key others may have read. The store
//   reads as empty; the next write renames the key file and the store to "<name>.key.rejected" and
//   "<name>.dat.rejected" (nothing is deleted, the old values can still be recovered by hand) and starts
//   over with a new key.
class SecureStore : public KeyValueStore {
  public:
    explicit SecureStore(std::filesystem::path folder, std::string name = "settings");
    ~SecureStore() override;

    const std::filesystem::path& KeyPath() const { return keyPath_; }

  protected:
    std::optional<std::string> Decode(std::string_view fileBytes, std::string* why) override;
    std::optional<std::string> Encode(const std::string& serialized, std::string* why) override;

  private:
    enum class KeyState { Missing, Ready, Rejected, Unavailable };

    void LoadKey();
    bool MakeKey(std::string* why);
    bool SetAsideRejected(std::string* why);

    std::filesystem::path keyPath_;
    std::array<unsigned char, 32> key_{};
    KeyState keyState_ = KeyState::Missing;
};

}  // namespace eng::store
