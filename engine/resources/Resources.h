#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace eng {

// Resource loading by name, relative to one root folder ("Text/L_TEXT_UI_KOREA" is
// <root>/Text/L_TEXT_UI_KOREA.txt). A name can never reach outside the root: absolute names and
// ".." components are refused. Missing resources are logged once per name. Nothing here throws.
class Resources {
  public:
    // Boot and tests choose the root. Until then, or after an empty root, it is the CLIENT_RESOURCES
    // environment variable; with neither set nothing is found.
    static void SetRoot(std::string root);
    static std::string Root();
    // Counts the calls of SetRoot: what was read under one root may be kept while this stays.
    static uint64_t RootChanges();

    // The file's text without a UTF-8 byte order mark. Tries the name as given, then with ".txt",
    // ".json" and ".bytes" appended.
    static std::optional<std::string> LoadText(std::string_view path);

    // Sprite names of "Atlas/<name>.atlas", one per non-empty line; empty when the atlas is missing
    // (logged as information only: no atlas list ships with the client).
    // A name given as "Atlas/Battle" means the same as "Battle".
    static std::vector<std::string> LoadAtlas(std::string_view name);

    // True for a relative name without ".." components (and without NUL or a drive prefix).
    static bool IsSafePath(std::string_view path);

  private:
    // LoadText, logging a missing file at the given level.
    static std::optional<std::string> Load(std::string_view path, Log::Level missing);
};

}  // namespace eng
