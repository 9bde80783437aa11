#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng::ui {

// Short names of the things some sprites stand for (an item's icon, a hero's portrait, a troop's
// badge), set by the code that knows them. Where a sprite has no image, the window draws a
// placeholder box and prints its caption small on it, so that a screen without its pictures still
// tells its icons apart. Nothing else reads them: what a sprite shows stays its name.
class SpriteCaptions {
  public:
    // Set under an empty atlas, a caption holds for the sprite name in every atlas that has no
    // caption of its own for it. An empty caption removes one.
    static void Set(std::string_view atlas, std::string_view sprite, std::string_view caption);
    // Null for none; valid until the caption changes.
    static const std::string* Find(std::string_view atlas, std::string_view sprite);
    static void Clear();
    // Moves on whenever a caption changes, for whoever keeps found ones.
    static uint64_t Generation();
};

}  // namespace eng::ui
