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
    if (i + 8 > text.size() || text[i] != '[' || text[i + 7] != ']') return false;
    int v[6];
    for (int k = 0; k < 6; ++k)
        if ((v[k] = HexDigit(text[i + 1 + k])) < 0) return false;
    out = {(v[0] * 16 + v[1]) / 255.0f, (v[2] * 16 + v[3]) / 255.0f, (v[4] * 16 + v[5]) / 255.0f, base.a};
    return true;
}

void AddPiece(std::vector<TextRun>& runs, std::string_view piece, Color c) {
    if (piece.empty()) return;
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
        if (text.substr(i, 3) == "[[]") return {Unit::Kind::Escape, 3, {}};
        if (text.substr(i, 3) == "[-]") return {Unit::Kind::Pop, 3, {}};
        Color tagged;
        if (ColorTag(text, i, base, tagged)) return {Unit::Kind::Colour, 8, tagged};
    }
    size_t next = i;
    utf8::Next(text, next);
    return {Unit::Kind::Char, next - i, {}};
}

struct Glyph {
    char32_t cp;
    uint32_t run;    // index into the parsed runs
    uint32_t begin;  // bytes in that run's text
    uint32_t size;
    float advance;
};

}  // namespace

std::string Label::Escape(std::string_view untrusted) {
    std::string out;
    out.reserve(untrusted.size());
    for (char c : untrusted) {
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
                if (!stack.empty()) {
                    current = stack.back();
                    stack.pop_back();
                }
                break;
            case Unit::Kind::Colour:
                AddPiece(runs, piece, current);
                piece.clear();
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
    if (c < 0x20 || c == 0x7F) return 0;
    const float size = static_cast<float>(std::max(0, fontSize));
    return utf8::IsWide(c) ? size : size * 0.5f;
}

const std::vector<TextLine>& Label::Lines() const {
    if (!laidOut_ || laidText_ != text || laidFontSize_ != fontSize || laidSpacingY_ != spacingY ||
        laidMaxWidth_ != maxWidth || laidWrap_ != wrap || laidEncoding_ != supportEncoding ||
        !(laidColor_ == color))
        Layout();
    return lines_;
}

void Label::Layout() const {
    laidOut_ = true;
    laidText_ = text;
    laidFontSize_ = fontSize;
    laidSpacingY_ = spacingY;
    laidMaxWidth_ = maxWidth;
    laidWrap_ = wrap;
    laidEncoding_ = supportEncoding;
    laidColor_ = color;
    lines_.clear();
    if (text.empty()) return;

    const std::vector<TextRun> runs =
        supportEncoding ? Parse(text, color) : std::vector<TextRun>{TextRun{text, color}};
    std::vector<Glyph> glyphs;
    for (uint32_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        for (size_t i = 0; i < s.size();) {
            const size_t start = i;
            const char32_t cp = utf8::Next(s, i);
            if (cp == '\r') continue;
            glyphs.push_back(Glyph{cp, r, static_cast<uint32_t>(start), static_cast<uint32_t>(i - start),
                                   CharAdvance(cp, fontSize)});
        }
    }

    const float limit = static_cast<float>(maxWidth);
    auto emit = [&](size_t begin, size_t end) {
        TextLine line;
        for (size_t g = begin; g < end; ++g) {
            const Glyph& gl = glyphs[g];
            const std::string_view bytes = std::string_view(runs[gl.run].text).substr(gl.begin, gl.size);
            if (!line.runs.empty() && line.runs.back().color == runs[gl.run].color)
                line.runs.back().text += bytes;
            else
                line.runs.push_back(TextRun{std::string(bytes), runs[gl.run].color});
            line.width += gl.advance;
        }
        lines_.push_back(std::move(line));
    };

    // One hard line (no '\n' inside) becomes one or more printed lines.
    auto layoutHardLine = [&](size_t begin, size_t end) {
        if (maxWidth <= 0) {
            emit(begin, end);
            return;
        }
        constexpr size_t kNone = SIZE_MAX;
        size_t start = begin;
        size_t lastSpace = kNone;
        float width = 0;
        for (size_t i = begin; i < end; ++i) {
            const Glyph& gl = glyphs[i];
            if (width + gl.advance > limit && i > start) {
                if (!wrap) {
                    emit(start, i);
                    return;
                }
                if (gl.cp == ' ') {  // the break eats the space
                    emit(start, i);
                    start = i + 1, width = 0, lastSpace = kNone;
                    continue;
                }
                if (lastSpace != kNone && lastSpace > start) {
                    emit(start, lastSpace);
                    start = lastSpace + 1;
                } else {
                    emit(start, i);
                    start = i;
                }
                width = 0, lastSpace = kNone;
                for (size_t k = start; k < i; ++k)
                    width += glyphs[k].advance;
                // What stays after the last space may still leave no room for this glyph.
                if (width + gl.advance > limit && i > start) {
                    emit(start, i);
                    start = i, width = 0;
                }
            }
            if (gl.cp == ' ') lastSpace = i;
            width += gl.advance;
        }
        if (start < end || start == begin) emit(start, end);
    };

    for (size_t g = 0;;) {
        size_t end = g;
        while (end < glyphs.size() && glyphs[end].cp != '\n')
            ++end;
        layoutHardLine(g, end);
        if (end == glyphs.size()) break;
        g = end + 1;
    }
}

Vec2 Label::printedSize() const {
    const std::vector<TextLine>& lines = Lines();
    if (lines.empty()) return {};
    float w = 0;
    for (const TextLine& l : lines)
        w = std::max(w, l.width);
    const auto n = static_cast<float>(lines.size());
    return {w, n * static_cast<float>(fontSize) + (n - 1) * static_cast<float>(spacingY)};
}

std::string Label::processedText() const {
    std::string out;
    const std::vector<TextLine>& lines = Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        for (const TextRun& r : lines[i].runs)
            out += r.text;
    }
    return out;
}

}  // namespace eng::ui
