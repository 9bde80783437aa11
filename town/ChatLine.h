#pragma once

#include <string>

// One chat line as the chat server sent it: the sender's id and the text, both as received. The
// markup of the chat labels is made from it only when a label is written, so another player's
// text never gets a say in the colours.
struct ChatLine {
    std::string id;
    std::string text;

    // The line as the chat labels print it: the id pale yellow, the text white, both shown
    // literally. A line with neither id nor text (nothing received yet) prints nothing.
    std::string Markup() const;

    friend bool operator==(const ChatLine&, const ChatLine&) = default;
};

// Players type a backslash and an n to force a line break; chat sends and shows neither.
std::string WithoutTypedBreaks(std::string text);
