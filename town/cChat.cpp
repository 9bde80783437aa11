#include "town/cChat.h"

#include <cstddef>
#include <cstdio>

#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetBuilder.h"

namespace {

// The service family's own name; its lines show sky blue.
constexpr const char* kServiceName = "타브렐";

constexpr eng::ui::Size kViewport{680, 1000};
constexpr int kMargin = 16;
constexpr int kRowWidth = 648;  // the width a line is wrapped at
constexpr int kRowHeight = 36;
constexpr eng::ui::TextStyle kRowText{
    .fontSize = 22, .alignment = eng::ui::Label::Alignment::Left, .wrap = false};

// Players type a backslash and an n to force a line break; the list shows neither.
std::string WithoutTypedBreaks(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
        text.erase(at, 2);
    return text;
}

}  // namespace

cChat* cChat::Create(eng::GameObject* parent) {
    const eng::ui::WidgetBuilder b;
    eng::ui::ScrollView* scroll = b.ScrollView(parent, "cChat", {}, kViewport);
    auto* self = scroll->gameObject()->AddComponent<cChat>();
    self->scrollview = scroll;
    // The first row's centre is half a row below the top, its label starting at the left.
    const eng::Vec3 first{-kViewport.width / 2.0f + kMargin, kViewport.height / 2.0f - kRowHeight / 2.0f, 0};
    self->grid = b.Grid(scroll->gameObject(), "Grid", first, {kRowWidth, kRowHeight});
    return self;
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
    eng::GameObject* parent = grid ? grid->gameObject() : gameObject();
    eng::ui::Label* row =
        eng::ui::WidgetBuilder().Label(parent, name, {}, {kRowWidth, kRowHeight}, text, kRowText);
    lChat.emplace_back(row->gameObject());
    while (lChat.size() > kMaxRows) {
        if (eng::GameObject* oldest = lChat.front().get()) eng::GameObject::Destroy(oldest);
        lChat.erase(lChat.begin());
    }
    if (grid) grid->Reposition();
}

void cChat::ClearItem() {
    for (auto& row : lChat)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    lChat.clear();
    Invoke("ResetScrollView", 0.05f);
}

void cChat::ResetScrollView() {
    if (scrollview) scrollview->ResetPosition();
}

void cChat::Keep(std::vector<std::string>& lines, std::string line) {
    lines.push_back(std::move(line));
    if (lines.size() > kMaxKeptLines)
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(kMaxKeptLines));
}
