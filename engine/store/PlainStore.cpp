/*
 * Both conversions copy the bytes unchanged and never report a failure.
 */
#include "engine/store/PlainStore.h"

namespace eng::store {

PlainStore::PlainStore(std::filesystem::path folder, std::string name)
    : KeyValueStore(folder / (name + ".json"), "plain store") {
    // Virtual calls from the base constructor would not reach this class's overrides.
    Load();
}

std::optional<std::string> PlainStore::Decode(std::string_view fileBytes, std::string*) {
    return std::string(fileBytes);
}

std::optional<std::string> PlainStore::Encode(const std::string& serialized, std::string*) {
    return serialized;
}

}  // namespace eng::store
