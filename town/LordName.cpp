/*
 * Decides whether a typed lord's name may be sent, and limits what the input takes while it is
 * being typed. SetUpInput filters single characters, Accept judges the finished name through
 * Refusal and shows the text it returns. No state is kept between calls.
 */
#include "town/LordName.h"

#include <algorithm>
#include <array>

#include "core/ReplyCommon.h"
#include "core/requests/RequestRule.h"
#include "engine/text/Utf16.h"
#include "engine/ui/InputField.h"

namespace lordname {
namespace {

constexpr std::array<std::string_view, 35> kReservedWords = {
    "로반",
    "휘랑",
    // consonant letters
    "ㅂ",
    "ㅈ",
    "ㄷ",
    "ㄱ",
    "ㅅ",
    "ㅃ",
    "ㅉ",
    "ㄸ",
    "ㄲ",
    "ㅆ",
    "ㅁ",
    "ㄴ",
    "ㅇ",
    "ㄹ",
    "ㅎ",
    "ㅋ",
    "ㅌ",
    "ㅊ",
    "ㅍ",
    // vowel letters
    "ㅛ",
    "ㅕ",
    "ㅑ",
    "ㅐ",
    "ㅔ",
    "ㅒ",
    "ㅖ",
    "ㅗ",
    "ㅓ",
    "ㅏ",
    "ㅣ",
    "ㅠ",
    "ㅜ",
    "ㅡ",
};

// UTF-16 stores a code point above 0xFFFF as a surrogate pair, hence 2 units.
size_t Units(char32_t c) {
    return c > 0xFFFF ? 2 : 1;
}

}  // namespace

bool HasReservedWord(std::string_view name) {
    // Valid UTF-8 matches a whole letter only where a whole letter stands.
    return std::any_of(kReservedWords.begin(), kReservedWords.end(),
                       [&](std::string_view w) { return name.find(w) != std::string_view::npos; });
}

bool IsBlank(std::string_view name) {
    // An empty name counts as blank too, as all_of is true over nothing. A tab or another kind of
    // space does not.
    return std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; });
}

std::string Refusal(std::string_view name, const char* emptyText) {
    if (IsBlank(name)) return emptyText;
    if (HasReservedWord(name) || !requests::IsSendableText(name)) return kReservedText;
    return {};
}

bool Accept(std::string_view name, const char* emptyText) {
    const std::string refusal = Refusal(name, emptyText);
    if (refusal.empty()) return true;
    reply::ShowMessage(refusal, "OnExit");
    return false;
}

void SetUpInput(eng::ui::InputField* input) {
    if (!input) return;
    // With 15 units typed, a Hangul syllable makes 16 and is taken, while an emoji of two units
    // would make 17 and is refused.
    input->onValidate = [input](char32_t c) {
        return c != U'|' && eng::text::Utf16Length(input->value) + Units(c) <= kMaxUnits;
    };
}

}  // namespace lordname
