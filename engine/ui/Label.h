#pragma once

#include <cstdint>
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
//
// Wrapping breaks a line at its last space; a word wider than the line is broken between its
// characters, never so that a line holds one character of it: a line with room for fewer than two
// keeps the word whole, and a word's last character does not go down alone while the piece before
// can spare one.
//
// Fitting. A label in a fixed box (maxWidth and height set, minFontSize above 0) prints at the
// largest size, from fontSize down to minFontSize, at which its text fits the box: wrapped only
// into as many lines as the box has room for at that size, so a one-line box shrinks its text
// before it wraps. Its words are kept whole while any size keeps them so (a figure or a name is
// shrunk rather than split across lines); failing that, the largest size at which the text fits
// broken inside its words is taken. When even minFontSize does not fit, the text prints at
// minFontSize, wrapped (or cut) as without fitting. The fit is worked out with the rest of the
// layout, when the text, the size or the box changed, not every frame.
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
    int minFontSize = 0;          // above 0: the smallest size the text shrinks to, to fit its box
    // A colour gradient from the top of the glyphs to their bottom, multiplied with the text's colour.
    bool applyGradient = false;
    Color gradientTop{};
    Color gradientBottom{};
    // A drawn effect around the glyphs. The window prints the text without it for now.
    enum class Effect { None, Shadow, Outline };
    Effect effectStyle = Effect::None;
    Color effectColor{0, 0, 0, 1};

    // The smallest size a box's text shrinks to by default, still read at arm's length.
    static constexpr int kFloorFontSize = 12;
    // Of a line, what the glyphs' ascent and descent take beyond the font size.
    static constexpr float kGlyphRoom = 0.2f;

    // The printed lines, laid out again only when an input above changed.
    const std::vector<TextLine>& Lines() const;
    // The size the text prints at: fontSize, or less where it shrank to fit its box.
    int printedFontSize() const;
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
    // One glyph of the text, its advance at a font size of 1.
    struct Glyph {
        char32_t cp;
        uint32_t run;    // index into the parsed runs
        uint32_t begin;  // bytes in that run's text
        uint32_t size;
        float unitAdvance;
    };
    // A printed line: glyphs [begin, end) and their width.
    struct Span {
        size_t begin, end;
        float width;
    };
    // Words: wrapped at spaces only, a word wider than the line kept whole on a line of its own.
    enum class Breaking { None, Words, Wrap, Cut };

    void Layout() const;
    // The spans of the text at a size, each hard line broken as asked at maxWidth.
    void Break(int size, Breaking breaking) const;
    void BreakHardLine(size_t begin, size_t end, int size, Breaking breaking) const;
    // How many lines the box has room for at a size; at least one.
    size_t LinesRoom(int size) const;
    bool Fitting() const;

    // Inputs of the last layout.
    mutable bool laidOut_ = false;
    mutable std::string laidText_;
    mutable int laidFontSize_ = 0, laidSpacingY_ = 0, laidMaxWidth_ = 0, laidHeight_ = 0,
                laidMinFontSize_ = 0;
    mutable bool laidWrap_ = false, laidEncoding_ = false;
    mutable Color laidColor_;
    mutable std::vector<TextLine> lines_;
    mutable int printedFontSize_ = 0;
    // Scratch of the layout, kept for the next one.
    mutable std::vector<TextRun> runs_;
    mutable std::vector<Glyph> glyphs_;
    mutable std::vector<Span> spans_;
};

}  // namespace eng::ui
