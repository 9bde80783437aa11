// The label layer over any UTF-8 (server text reaches labels): markup, the escape, wrapping, the fit
// to a box and the printed width. Lines keep to the width unless one glyph alone is wider or a word
// two of whose characters do not fit stays whole; each line's width is its glyphs' advances at the
// printed size, which lies between the floor and the label's size; the printed lines are the text,
// markup removed, cut only at line breaks and at the spaces a wrap eats; escaped text prints
// exactly as typed, in the base colour.

#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"

namespace {

using eng::ui::Label;

std::string LineText(const eng::ui::TextLine& line) {
    std::string s;
    for (const eng::ui::TextRun& r : line.runs)
        s += r.text;
    return s;
}

std::string Without(std::string s, std::string_view chars) {
    std::erase_if(s, [&](char c) { return chars.find(c) != std::string_view::npos; });
    return s;
}

// The first two characters of a line (zero-width ones aside) are wider than the limit.
bool TwoWiderThan(const std::string& text, int size, float limit) {
    float width = 0;
    int seen = 0;
    for (size_t i = 0; i < text.size() && seen < 2;) {
        const float a = Label::CharAdvance(eng::ui::utf8::Next(text, i), size);
        width += a;
        seen += a > 0;
    }
    return width > limit;
}

void CheckLines(const Label& label) {
    const std::vector<eng::ui::TextLine>& lines = label.Lines();
    const int px = label.printedFontSize();
    const bool fitting =
        label.minFontSize > 0 && label.maxWidth > 0 && label.height > 0 && label.fontSize > 1;
    if (fitting)
        fuzz::Check(px <= label.fontSize && px >= std::clamp(label.minFontSize, 1, label.fontSize),
                    "the printed size is outside the floor and the size");
    else
        fuzz::Check(px == label.fontSize, "a label without a box changed its size");
    std::string source = label.supportEncoding ? Label::StripMarkup(label.text) : label.text;
    std::erase(source, '\r');
    float widest = 0;
    std::string printed;
    for (const eng::ui::TextLine& line : lines) {
        const std::string text = LineText(line);
        float width = 0;
        size_t visible = 0;
        for (size_t i = 0; i < text.size();) {
            const float a = Label::CharAdvance(eng::ui::utf8::Next(text, i), px);
            width += a;
            visible += a > 0;
        }
        fuzz::Check(width == line.width, "a line's width is not its glyphs' advances");
        widest = std::max(widest, width);
        if (label.maxWidth > 0 && width > static_cast<float>(label.maxWidth)) {
            // One word kept whole, after the spaces the line may start with.
            const std::string word = text.substr(std::min(text.size(), text.find_first_not_of(' ')));
            fuzz::Check(visible <= 1 || (word.find(' ') == std::string::npos &&
                                         TwoWiderThan(text, px, static_cast<float>(label.maxWidth))),
                        "a line is wider than the label");
        }
        printed += text;
    }
    const eng::Vec2 size = label.printedSize();
    fuzz::Check(size.x == widest, "the printed width is not the widest line's");
    if (source.empty()) return;
    const size_t hardLines = static_cast<size_t>(std::count(source.begin(), source.end(), '\n')) + 1;
    if (label.maxWidth > 0 && !label.wrap) {
        // Each line is cut at the width, none is broken.
        fuzz::Check(lines.size() == hardLines, "a label that does not wrap broke a line");
        return;
    }
    // Breaks eat line feeds and, where a wrap falls on one, a space; nothing else is lost.
    fuzz::Check(printed.find('\n') == std::string::npos, "a printed line holds a line feed");
    fuzz::Check(Without(printed, " ") == Without(source, " \n"), "the printed lines are not the text");
    const auto spaces = [](const std::string& t) { return std::count(t.begin(), t.end(), ' '); };
    const auto eaten = spaces(source) - spaces(printed);
    fuzz::Check(eaten >= 0 && static_cast<size_t>(eaten) <= lines.size(), "more spaces eaten than breaks");
    fuzz::Check(lines.size() >= hardLines, "a line feed did not break the line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return -1;
    static const bool once = [] {
        fuzz::QuietEngine();
        return true;
    }();
    (void)once;
    static Label* label = eng::GameObject::Create("label")->AddComponent<Label>();

    fuzz::Input in(data, size);
    label->fontSize = in.ConsumeIntegral<uint8_t>();
    label->maxWidth = in.ConsumeIntegral<uint8_t>();
    const uint8_t flags = in.ConsumeIntegral<uint8_t>();
    label->wrap = !(flags & 1);
    label->supportEncoding = !(flags & 2);
    label->spacingY = in.ConsumeIntegral<uint8_t>() % 16;
    // A box to fit: its floor and height.
    label->minFontSize = flags & 4 ? in.ConsumeIntegral<uint8_t>() : 0;
    label->height = flags & 4 ? in.ConsumeIntegral<uint8_t>() : 0;
    const std::string raw = in.ConsumeRemainingBytesAsString();
    // Bytes that are no UTF-8 at all must not break the layout either; the checks need text
    // (every label's text is UTF-8 made from the wire's UTF-16), so they read it made valid.
    label->text = raw;
    (void)label->printedSize();
    (void)label->processedText();
    std::string text;
    for (size_t i = 0; i < raw.size();)
        eng::ui::utf8::Append(text, eng::ui::utf8::Next(raw, i));
    label->text = text;
    CheckLines(*label);

    // Escaped, any text prints exactly as it came, in one colour.
    label->supportEncoding = true;
    label->text = Label::Escape(text);
    fuzz::Check(Label::StripMarkup(label->text) == text, "escaped text does not print as typed");
    for (const eng::ui::TextRun& r : Label::Parse(label->text, eng::Color{}))
        fuzz::Check(r.color == eng::Color{}, "escaped text changed colour");
    CheckLines(*label);
    return 0;
}
