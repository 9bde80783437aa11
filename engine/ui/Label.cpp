/*
 * Parses bracket markup into coloured runs and lays text out in lines, counting half or a whole
 * font size as each printing character's width. Readers such as printedSize go through Lines,
 * which calls Layout only when an input differs from the copy kept by the last layout. Layout
 * flattens the runs into glyphs, lets Break split them into spans, trying smaller sizes when the
 * text must fit a box, and joins the final spans into lines. The results are cached in the label,
 * so a reference from Lines shows the new content after the next layout.
 */
#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace eng::ui {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "[rrggbb]" at text[i]: the colour, keeping base's alpha.
bool ColorTag(std::string_view text, size_t i, Color base, Color& out) {
    // A tag takes exactly 8 bytes; with anything else the bracket prints as an ordinary character.
    if (i + 8 > text.size() || text[i] != '[' || text[i + 7] != ']') return false;
    int v[6];
    for (int k = 0; k < 6; ++k)
        if ((v[k] = HexDigit(text[i + 1 + k])) < 0) return false;
    // Two hex digits make one channel: "ff" is 15 * 16 + 15 = 255, which gives 1.0.
    out = {(v[0] * 16 + v[1]) / 255.0f, (v[2] * 16 + v[3]) / 255.0f, (v[4] * 16 + v[5]) / 255.0f, base.a};
    return true;
}

void AddPiece(std::vector<TextRun>& runs, std::string_view piece, Color c) {
    if (piece.empty()) return;
    // Neighbours of one colour join, so "[ff0000]a[-][ff0000]b" yields a single run "ab".
    if (!runs.empty() && runs.back().color == c) {
        runs.back().text += piece;
        return;
    }
    runs.push_back(TextRun{std::string(piece), c});
}

// One piece of markup: a colour tag, "[-]", the escape "[[]", or one character (a whole UTF-8
// sequence; malformed bytes are taken as utf8::Next steps over them).
struct Unit {
    enum class Kind { Char, Escape, Pop, Colour };
    Kind kind;
    size_t size;
    Color colour;
};

Unit UnitAt(std::string_view text, size_t i, Color base) {
    if (text[i] == '[') {
        // Near the end substr returns fewer bytes, so the comparison fails instead of reading past
        // the text.
        if (text.substr(i, 3) == "[[]") return {Unit::Kind::Escape, 3, {}};
        if (text.substr(i, 3) == "[-]") return {Unit::Kind::Pop, 3, {}};
        Color tagged;
        if (ColorTag(text, i, base, tagged)) return {Unit::Kind::Colour, 8, tagged};
    }
    size_t next = i;
    utf8::Next(text, next);
    return {Unit::Kind::Char, next - i, {}};
}

}  // namespace

std::string Label::Escape(std::string_view untrusted) {
    std::string out;
    out.reserve(untrusted.size());
    for (char c : untrusted) {
        // Only the opening bracket can start markup, so "a[b]" becomes "a[[]b]" and Parse turns it
        // back into "a[b]".
        if (c == '[')
            out += "[[]";
        else
            out += c;
    }
    return out;
}

std::vector<TextRun> Label::Parse(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    Color current = base;
    std::string piece;
    for (size_t i = 0; i < text.size();) {
        const Unit u = UnitAt(text, i, base);
        switch (u.kind) {
            case Unit::Kind::Char:
                piece.append(text.substr(i, u.size));
                break;
            case Unit::Kind::Escape:
                piece += '[';
                break;
            case Unit::Kind::Pop:
                AddPiece(runs, piece, current);
                piece.clear();
                // A "[-]" with no open tag is dropped and leaves the colour as it is.
                if (!stack.empty()) {
                    current = stack.back();
                    stack.pop_back();
                }
                break;
            case Unit::Kind::Colour:
                AddPiece(runs, piece, current);
                piece.clear();
                // Stacks the colour in force, not the new one, so closing blue inside red returns
                // to red.
                stack.push_back(current);
                current = u.colour;
                break;
        }
        i += u.size;
    }
    AddPiece(runs, piece, current);
    return runs;
}

size_t Label::UnitEnd(std::string_view text, size_t i) {
    if (i >= text.size()) return text.size();
    return i + UnitAt(text, i, Color{}).size;
}

std::string Label::StripMarkup(std::string_view text) {
    std::string out;
    for (const TextRun& r : Parse(text, Color{}))
        out += r.text;
    return out;
}

float Label::CharAdvance(char32_t c, int fontSize) {
    // Controls take no width, which BreakHardLine relies on to tell them from printing characters.
    if (c < 0x20 || c == 0x7F) return 0;
    const float size = static_cast<float>(std::max(0, fontSize));
    return utf8::IsWide(c) ? size : size * 0.5f;
}

const std::vector<TextLine>& Label::Lines() const {
    // The colour is compared too, since layout copies it into the runs.
    if (!laidOut_ || laidText_ != text || laidFontSize_ != fontSize || laidSpacingY_ != spacingY ||
        laidMaxWidth_ != maxWidth || laidHeight_ != height || laidMinFontSize_ != minFontSize ||
        laidWrap_ != wrap || laidEncoding_ != supportEncoding || !(laidColor_ == color))
        Layout();
    return lines_;
}

int Label::printedFontSize() const {
    // Called for its effect: printedFontSize_ is up to date only after a layout with the present
    // inputs.
    Lines();
    return printedFontSize_;
}

bool Label::Fitting() const {
    return minFontSize > 0 && maxWidth > 0 && height > 0 && fontSize > 1;
}

size_t Label::LinesRoom(int size) const {
    const float s = static_cast<float>(size);
    const float free = static_cast<float>(height) - s * (1 + kGlyphRoom);
    const float step = s + static_cast<float>(spacingY);
    // A negative spacingY can bring the step to zero or below, which must not reach the division.
    // One line is granted even when the box is too low for it.
    if (!(free > 0) || !(step > 0)) return 1;
    // The first line's height is already taken off, so free 50 and step 20 give 1 + 2 = 3 lines.
    // The cap keeps the conversion in range when the step is tiny.
    return 1 + static_cast<size_t>(std::min(free / step, 1e6f));
}

void Label::Layout() const {
    // Recorded before the early return below, so an empty text is not laid out again on every
    // call.
    laidOut_ = true;
    laidText_ = text;
    laidFontSize_ = fontSize;
    laidSpacingY_ = spacingY;
    laidMaxWidth_ = maxWidth;
    laidHeight_ = height;
    laidMinFontSize_ = minFontSize;
    laidWrap_ = wrap;
    laidEncoding_ = supportEncoding;
    laidColor_ = color;
    lines_.clear();
    printedFontSize_ = fontSize;
    if (text.empty()) return;

    runs_ = supportEncoding ? Parse(text, color) : std::vector<TextRun>{TextRun{text, color}};
    glyphs_.clear();
    for (uint32_t r = 0; r < runs_.size(); ++r) {
        const std::string& s = runs_[r].text;
        for (size_t i = 0; i < s.size();) {
            const size_t start = i;
            const char32_t cp = utf8::Next(s, i);
            // Dropped, so that a CR LF pair breaks the line just once.
            if (cp == '\r') continue;
            // The advance is stored for size 1 and scaled while breaking, so trying another size
            // needs no new decoding.
            glyphs_.push_back(Glyph{cp, r, static_cast<uint32_t>(start), static_cast<uint32_t>(i - start),
                                    CharAdvance(cp, 1)});
        }
    }

    const Breaking asked = maxWidth <= 0 ? Breaking::None : wrap ? Breaking::Wrap : Breaking::Cut;
    if (!Fitting()) {
        Break(fontSize, asked);
    } else {
        // Fitting has established that fontSize is above 1, so the bounds of std::clamp are in
        // order.
        const int floor = std::clamp(minFontSize, 1, fontSize);
        const auto limit = static_cast<float>(maxWidth);
        bool fits = false;
        // Words kept whole at any size first, then broken inside them.
        for (const Breaking inWords : {Breaking::Words, Breaking::Wrap}) {
            // Sizes go downwards, so the first that fits is the largest: from 30 to a floor of 20
            // that is at most 11 tries.
            for (int size = fontSize; size >= floor && !fits; --size) {
                // A box with room for one line only shrinks its text; one with more wraps it too.
                const size_t room = LinesRoom(size);
                Break(size, wrap && room > 1 ? inWords : Breaking::None);
                // Words mode leaves an overlong word wider than the box; the width test rejects it
                // here and so leads to a smaller size.
                fits =
                    spans_.size() <= room && std::all_of(spans_.begin(), spans_.end(),
                                                         [&](const Span& sp) { return sp.width <= limit; });
                if (fits) printedFontSize_ = size;
            }
            // Without wrap the second pass would only repeat the first.
            if (fits || !wrap) break;
        }
        if (!fits) {
            printedFontSize_ = floor;
            // The last try may have left its lines unbroken, so the spans are rebuilt in the mode
            // asked for.
            Break(floor, asked);
        }
    }

    for (const Span& sp : spans_) {
        TextLine line;
        for (size_t g = sp.begin; g < sp.end; ++g) {
            const Glyph& gl = glyphs_[g];
            const TextRun& run = runs_[gl.run];
            const std::string_view bytes = std::string_view(run.text).substr(gl.begin, gl.size);
            if (!line.runs.empty() && line.runs.back().color == run.color)
                line.runs.back().text += bytes;
            else
                line.runs.push_back(TextRun{std::string(bytes), run.color});
        }
        line.width = sp.width;
        lines_.push_back(std::move(line));
    }
}

void Label::Break(int size, Breaking breaking) const {
    spans_.clear();
    for (size_t g = 0;;) {
        size_t end = g;
        while (end < glyphs_.size() && glyphs_[end].cp != '\n')
            ++end;
        BreakHardLine(g, end, size, breaking);
        // Tested after the line is emitted, so "a\n" gives two lines, the second one empty.
        if (end == glyphs_.size()) break;
        g = end + 1;
    }
}

void Label::BreakHardLine(size_t begin, size_t end, int size, Breaking breaking) const {
    const auto s = static_cast<float>(std::max(0, size));
    auto advance = [&](size_t g) { return glyphs_[g].unitAdvance * s; };
    auto emit = [&](size_t from, size_t to) {
        float width = 0;
        for (size_t g = from; g < to; ++g)
            width += advance(g);
        spans_.push_back(Span{from, to, width});
    };
    if (breaking == Breaking::None) return emit(begin, end);

    const auto limit = static_cast<float>(maxWidth);
    constexpr size_t kNone = SIZE_MAX;
    size_t pos = begin;
    // The body runs at least once, so an empty line still yields a span of width zero and keeps
    // its place. Each continue goes to the test at the bottom, so a space eaten at the very end
    // adds no further line.
    do {
        // As much as the line holds.
        size_t i = pos, lastSpace = kNone;
        float width = 0;
        for (; i < end; ++i) {
            // The first glyph is taken even if it is wider than the limit; otherwise pos would
            // never move on.
            if (width + advance(i) > limit && i > pos) break;
            if (glyphs_[i].cp == ' ') lastSpace = i;
            width += advance(i);
        }
        if (i == end) return emit(pos, end);
        if (breaking == Breaking::Cut) return emit(pos, i);
        if (glyphs_[i].cp == ' ') {  // the break eats the space
            emit(pos, i);
            pos = i + 1;
            continue;
        }
        // Goes back to the last space that fitted. At size 10 and limit 50, ten narrow characters
        // fit: "hello world foo" overflows at the "d", so "hello" is emitted and "world foo" fills
        // the next line.
        if (lastSpace != kNone && lastSpace > pos) {
            emit(pos, lastSpace);
            pos = lastSpace + 1;
            continue;
        }
        // The line holds only the start of one word.
        size_t wordEnd = i;
        while (wordEnd < end && glyphs_[wordEnd].cp != ' ')
            ++wordEnd;
        if (breaking == Breaking::Words) {
            emit(pos, wordEnd);
            pos = wordEnd < end ? wordEnd + 1 : end;
            continue;
        }
        size_t held = 0;  // characters, not the zero-width controls among them
        for (size_t g = pos; g < i; ++g)
            held += glyphs_[g].unitAdvance > 0;
        if (held < 2) {
            // Broken here, the word would run down one character a line.
            emit(pos, wordEnd);
            pos = wordEnd < end ? wordEnd + 1 : end;
            continue;
        }
        size_t cut = i;
        size_t rest = 0;
        for (size_t g = i; g < wordEnd; ++g)
            rest += glyphs_[g].unitAdvance > 0;
        // At size 10 and limit 50, "abcdefghijk" first breaks after "j" with one letter left over;
        // stepping back gives "abcdefghi" and "jk". Zero-width controls are skipped, so a printing
        // character really moves down.
        if (rest == 1 && held > 2) {
            // Not the word's last character alone on the next line.
            do
                --cut;
            while (cut > pos && glyphs_[cut].unitAdvance <= 0);
        }
        emit(pos, cut);
        pos = cut;
    } while (pos < end);
}

Vec2 Label::printedSize() const {
    const std::vector<TextLine>& lines = Lines();
    if (lines.empty()) return {};
    float w = 0;
    for (const TextLine& l : lines)
        w = std::max(w, l.width);
    const auto n = static_cast<float>(lines.size());
    // Spacing counts only between lines: 3 lines at size 20 with spacing 4 are 3 * 20 + 2 * 4 = 68
    // high.
    return {w, n * static_cast<float>(printedFontSize_) + (n - 1) * static_cast<float>(spacingY)};
}

std::string Label::processedText() const {
    std::string out;
    const std::vector<TextLine>& lines = Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        // Breaks made by wrapping become newlines as well, and the spaces they ate don't come
        // back.
        if (i) out += '\n';
        for (const TextRun& r : lines[i].runs)
            out += r.text;
    }
    return out;
}

}  // namespace eng::ui
