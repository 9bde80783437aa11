#include "core/LTEXTUI.h"

#include <array>

#include "core/Config.h"
#include "engine/resources/Resources.h"

namespace {

// Indexed by the stored COUNTRY value, which the options screen writes as 0 Korea, 1 USA, 2 China
// and 3 Japan; each number must open its own country's table.
constexpr std::array<std::string_view, 4> kTablePaths = {
    "Text/L_TEXT_UI_KOREA",
    "Text/L_TEXT_UI_ENGLISH",
    "Text/L_TEXT_UI_CHINA",
    "Text/L_TEXT_UI_JAPAN",
};

bool IsSeparator(char c) {
    return c == ',' || c == '\t';
}

// Length of the blank at the front of `s`: ASCII white space, no-break space or ideographic space.
size_t BlankAt(std::string_view s) {
    if (s.empty()) return 0;
    const char c = s.front();
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return 1;
    if (s.starts_with("\xC2\xA0")) return 2;
    if (s.starts_with("\xE3\x80\x80")) return 3;
    return 0;
}

size_t BlankBefore(std::string_view s) {
    if (s.empty()) return 0;
    for (size_t n : {size_t{1}, size_t{2}, size_t{3}}) {
        if (s.size() >= n && BlankAt(s.substr(s.size() - n)) == n) return n;
    }
    return 0;
}

std::string_view Trim(std::string_view s) {
    while (size_t n = BlankAt(s))
        s.remove_prefix(n);
    while (size_t n = BlankBefore(s))
        s.remove_suffix(n);
    return s;
}

std::string ExpandLineBreaks(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(line[i]);
        }
    }
    return out;
}

// Key, separator, caption; the key only holds the line's place. A line without a separator or
// with no key or no caption around it reads "null", so the lines after it keep their positions.
std::string CaptionOf(std::string_view piece) {
    const std::string line = ExpandLineBreaks(piece);
    const std::string_view view(line);
    const size_t sep = view.find_first_of(",\t");
    if (sep == std::string_view::npos) return "null";
    if (Trim(view.substr(0, sep)).empty()) return "null";
    const std::string_view rest = view.substr(sep + 1);
    std::string_view content = rest;
    while (!content.empty()) {
        if (IsSeparator(content.front())) {
            content.remove_prefix(1);
        } else if (size_t n = BlankAt(content)) {
            content.remove_prefix(n);
        } else {
            break;
        }
    }
    if (content.empty()) return "null";
    return std::string(Trim(rest));
}

}  // namespace

std::string LTEXTUI::get(LTEXTUIIDX textidx) {
    return get(static_cast<int32_t>(textidx));
}

std::string LTEXTUI::get(int32_t textidx) {
    if (!bInit) Reset(0);
    if (!ltext || textidx < 0 || static_cast<size_t>(textidx) >= ltext->size()) return {};
    return (*ltext)[static_cast<size_t>(textidx)];
}

void LTEXTUI::Reset(int32_t nLanguage) {
    const auto path = ResourcePath(nLanguage);
    if (!path) return;
    bInit = Init(std::string(*path));
    nLoaded = bInit ? nLanguage : -1;
}

void LTEXTUI::ResetFromConfig() {
    Reset(Config::getInt(CONFIGIDX::COUNTRY));
}

bool LTEXTUI::Init(const std::string& szFile) {
    const auto text = eng::Resources::LoadText(szFile);
    if (ltext) ltext->clear();
    if (!text) return false;
    if (!ltext) ltext.emplace();
    *ltext = Parse(*text);
    return true;
}

std::vector<std::string> LTEXTUI::Parse(std::string_view text) {
    std::vector<std::string> captions;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) captions.push_back(CaptionOf(text.substr(start, end - start)));
        start = end + 1;
    }
    return captions;
}

std::optional<std::string_view> LTEXTUI::ResourcePath(int32_t nLanguage) {
    if (nLanguage < 0 || static_cast<size_t>(nLanguage) >= kTablePaths.size()) return std::nullopt;
    return kTablePaths[static_cast<size_t>(nLanguage)];
}
