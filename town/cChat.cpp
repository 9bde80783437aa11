#include "town/cChat.h"

#include <cstddef>
#include <cstdio>

#include "engine/ui/Label.h"

namespace {

// The service family's own name; its lines show sky blue.
constexpr const char* kServiceName = "타브렐";

// Players type a backslash and an n to force a line break; the list shows neither.
std::string WithoutTypedBreaks(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
        text.erase(at, 2);
    return text;
}

}  // namespace

cChat* cChat::Create(eng::GameObject* parent) {
    return eng::GameObject::Create("cChat", parent)->AddComponent<cChat>();
}

const eng::MethodTable& cChat::Methods() const {
    static const auto table =
        eng::MethodTable::Of<cChat>({{"ResetScrollView", &cChat::ResetScrollView}}, &Behaviour::Methods());
    return table;
}

void cChat::Awake() {
    g_Instance = this;
}

void cChat::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void cChat::SetList(const std::string& ID, const std::string& strChat) {
    const std::string text = eng::ui::Label::Escape(WithoutTypedBreaks(strChat));
    const std::string id = eng::ui::Label::Escape(ID);
    if (ID == kServiceName)
        AddRow("[09d4ff]" + id + " : [-][09d4ff]" + text + "[-]");
    else if (!ID.empty())
        AddRow("[ede096]" + id + " : [-][ffffff]" + text + "[-]");
    else
        AddRow("[ffffff]" + text + "[-]");
}

void cChat::SetWhisperList(const std::string& whisper) {
    AddRow(whisper);
    if (lChat.size() <= 9) ResetScrollView();
}

void cChat::AddRow(const std::string& text) {
    char name[16];
    std::snprintf(name, sizeof name, "%05d", nRowName_++ % 100000);
    eng::GameObject* row = eng::GameObject::Create(name, gameObject());
    row->AddComponent<eng::ui::Label>()->text = text;
    lChat.emplace_back(row);
    while (lChat.size() > kMaxRows) {
        if (eng::GameObject* oldest = lChat.front().get()) eng::GameObject::Destroy(oldest);
        lChat.erase(lChat.begin());
    }
}

void cChat::ClearItem() {
    for (auto& row : lChat)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    lChat.clear();
    Invoke("ResetScrollView", 0.05f);
}

void cChat::ResetScrollView() {
    // The scroll view arrives with the screen's widgets; until then there is no offset to reset.
}

void cChat::Keep(std::vector<std::string>& lines, std::string line) {
    lines.push_back(std::move(line));
    if (lines.size() > kMaxKeptLines)
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(kMaxKeptLines));
}
