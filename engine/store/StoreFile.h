#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng::store {

// File helpers shared by the stores.
struct ReadOutcome {
    std::optional<std::string> bytes;  // set when the file was read whole
    bool missing = false;              // no file at all (a fresh install)
    std::string why;                   // reason when neither
};

// Reads a regular file of at most maxBytes; anything else is refused.
ReadOutcome ReadFileCapped(const std::filesystem::path& path, size_t maxBytes);

// Writes bytes to a temporary file (mode 0600) in the target's folder, syncs it and renames it over the
// target, so a crash leaves either the old file or the new one. Creates the folder when missing.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes, std::string* why);

// Flushes a folder's entries (after a rename or a create) so they survive a power loss.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace eng::store
