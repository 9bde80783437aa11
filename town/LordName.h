#pragma once

#include <string>
#include <string_view>

namespace eng::ui {
class InputField;
}

// The client's check of a lord's name, shared by lord creation and renaming.
namespace lordname {

inline constexpr const char* kReservedText = "군주명의 금칙어가 포함되어있습니다.";
// The most UTF-16 units a name input takes.
inline constexpr size_t kMaxUnits = 16;

// True when the name holds one of the 35 reserved words anywhere (exact substring): two names
// and the single Hangul consonant and vowel letters; complete syllables pass.
bool HasReservedWord(std::string_view name);

// Nothing left once every space is removed: the login would send such a lord back to creation.
bool IsBlank(std::string_view name);

// The refusal to show for a typed name, or "" when it may be sent: emptyText for a blank name,
// the reserved-word text for a reserved word or for text the request could not carry.
std::string Refusal(std::string_view name, const char* emptyText);

// Refusal's text in the scene's message box (OK closes it); true when there was none to show.
bool Accept(std::string_view name, const char* emptyText);

// A name input: at most kMaxUnits UTF-16 units, '|' refused as it is typed.
void SetUpInput(eng::ui::InputField* input);

}  // namespace lordname
