#pragma once

#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace eng::store {

// Unencrypted key-value file "<name>.json" for values that are no secret (a game flag, the device id).
class PlainStore : public KeyValueStore {
  public:
    explicit PlainStore(std::filesystem::path folder, std::string name = "prefs");

  protected:
    std::optional<std::string> Decode(std::string_view fileBytes, std::string* why) override;
    std::optional<std::string> Encode(const std::string& serialized, std::string* why) override;
};

}  // namespace eng::store
