/*
 * Both functions report failure through an empty optional rather than an exception, so a caller
 * can parse a text and then pull members out of it with plain checks.
 */
#include "engine/web/Json.h"

namespace eng::web {

std::optional<nlohmann::json> ParseJson(std::string_view text) {
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

std::optional<std::string> TextMember(const nlohmann::json& object, std::string_view name,
                                      std::string_view fallback) {
    if (!object.is_object()) return std::string(fallback);
    const auto it = object.find(name);
    if (it == object.end()) return std::string(fallback);
    // A member that is present but null ends here, so it gives nullopt and not the fallback.
    if (!it->is_string()) return std::nullopt;
    return it->get_ref<const std::string&>();
}

}  // namespace eng::web
