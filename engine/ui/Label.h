#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Widget.h"

namespace eng::ui {

// A piece of text in one colour.
struct TextRun {
    std::string text;
    Color color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// One printed line after line breaks and wrapping, markup removed.
struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};

// A text widget. Markup: "[rrggbb]" (six hex digits) starts a colour, "[-]" returns to the one
// before, "[[]" prints a literal "["; any other bracketed text prints as typed. Escape() turns
// every "[" of untrusted text into "[[]", so nothing a player types can change colours.
//
// Measures are a headless approximation that the window renderer lays text out by as well:
// an ASCII (or other narrow) character advances fontSize / 2, a wide (Hangul, CJK) one fontSize;
// lines are fontSize high plus spacingY between them.
class Label : public Cloneable<Label, Widget> {
  public:
    enum class Alignment { Left, Center, Right };

    const Label* AsLabel() const override { return this; }

    std::string text;  // UTF-8
    int fontSize = 24;
    int spacingY = 0;
    Alignment alignment = Alignment::Left;
    int maxWidth = 0;             // 0: lines are as long as their text
    bool wrap = true;             // past maxWidth a line breaks (at the last space if any); off: it is cut
    bool supportEncoding = true;  // off: markup prints as typed
    // A colour gradient from the top of the glyphs to their bottom, multiplied with the text's colour.
    bool applyGradient = false;
    Color gradientTop{};
    Color gradientBottom{};
    // A drawn effect around the glyphs. The window prints the text without it for now.
    enum class Effect { None, Shadow, Outline };
    Effect effectStyle = Effect::None;
    Color effectColor{0, 0, 0, 1};

    // The printed lines, laid out again only when an input above changed.
    const std::vector<TextLine>& Lines() const;
    // Width of the longest line and height of all lines; zero for empty text.
    Vec2 printedSize() const;
    float PrintedWidth() const { return printedSize().x; }
    // The printed text: markup removed, one '\n' between lines (wrapping breaks included).
    std::string processedText() const;

    static std::string Escape(std::string_view untrusted);
    static std::string StripMarkup(std::string_view text);
    // Splits markup into runs; text without a colour tag takes base. Line breaks stay in the text.
    static std::vector<TextRun> Parse(std::string_view text, Color base);
    // Where the piece of markup starting at byte i ends: after a colour tag, "[-]", "[[]" or one
    // whole character. Cutting text only at these ends never splits a character or a tag.
    static size_t UnitEnd(std::string_view text, size_t i);
    static float CharAdvance(char32_t c, int fontSize);

  private:
    void Layout() const;

    // Inputs of the last layout.
    mutable bool laidOut_ = false;
    mutable std::string laidText_;
    mutable int laidFontSize_ = 0, laidSpacingY_ = 0, laidMaxWidth_ = 0;
    mutable bool laidWrap_ = false, laidEncoding_ = false;
    mutable Color laidColor_;
    mutable std::vector<TextLine> lines_;
};

}  // namespace eng::ui
