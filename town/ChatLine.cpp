/*
 * Builds a chat line's coloured markup from escaped parts, and strips each typed backslash and n
 * from a text.
 */
#include "town/ChatLine.h"

#include "engine/ui/Label.h"

std::string ChatLine::Markup() const {
    if (id.empty() && text.empty()) return {};
    return "[ede096]" + eng::ui::Label::Escape(id) + " : [-][ffffff]" + eng::ui::Label::Escape(text) + "[-]";
}

std::string WithoutTypedBreaks(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
        text.erase(at, 2);
    return text;
}
