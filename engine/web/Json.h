#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng::web {

// JSON text read without exceptions: nullopt for anything that is not one whole JSON document.
std::optional<nlohmann::json> ParseJson(std::string_view text);

// A member of an object read as text: the fallback when the object lacks it (or is no object),
// its text when it is a string, nullopt when it is anything else.
std::optional<std::string> TextMember(const nlohmann::json& object, std::string_view name,
                                      std::string_view fallback = {});

}  // namespace eng::web
