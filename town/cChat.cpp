#include "town/cChat.h"

#include <cstddef>
#include <cstdio>

#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/cChatZone.h"
#include "town/cItemChat.h"

namespace {

// The service family's own name; its lines show sky blue.
constexpr const char* kServiceName = "타브렐";

constexpr eng::ui::Size kViewport{680, 880};
constexpr int kMargin = 16;
constexpr int kRowWidth = static_cast<int>(cChat::kWrapWidth);
constexpr int kRowHeight = 36;
constexpr eng::ui::TextStyle kRowText{
    .fontSize = 22, .alignment = eng::ui::Label::Alignment::Left, .wrap = false};

std::string White(const std::string& markup) {
    return "[ffffff]" + markup + "[-]";
}

}  // namespace

cChat* cChat::Create(eng::GameObject* parent) {
    const eng::ui::WidgetBuilder b;
    eng::ui::ScrollView* scroll = b.ScrollView(parent, "cChat", {}, kViewport);
    eng::GameObject* obj = scroll->gameObject();
    auto* self = obj->AddComponent<cChat>();
    self->scrollview = scroll;
    // The first row's centre is half a row below the top, its label starting at the left.
    const eng::Vec3 first{-kViewport.width / 2.0f + kMargin, kViewport.height / 2.0f - kRowHeight / 2.0f, 0};
    self->grid = b.Grid(obj, "Grid", first, {kRowWidth, kRowHeight});

    // The row template: a label measured at its whole width, so that a long line can be wrapped.
    eng::ui::Label* label = b.Label(obj, "pf_Item", {}, {kRowWidth, kRowHeight}, {}, kRowText);
    label->maxWidth = 0;
    self->pf_Item = label->gameObject();
    self->pf_Item->AddComponent<cItemChat>()->lb_Chat = label;
    self->pf_Item->SetActive(false);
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
    const std::string text = WithoutTypedBreaks(strChat);
    if (ID == kServiceName)
        AddRows(
            "[09d4ff]" + eng::ui::Label::Escape(ID) + " : [-][09d4ff]" + eng::ui::Label::Escape(text) + "[-]",
            true, false);
    else if (!ID.empty())
        AddRows(ChatLine{ID, text}.Markup(), true, false);
    else
        AddRows(White(eng::ui::Label::Escape(text)), true, false);
}

void cChat::SetWhisperList(const std::string& whisper) {
    AddRows(whisper, false, true);
}

void cChat::AddRows(std::string markup, bool white, bool resetWhenShort) {
    for (;;) {
        cItemChat* row = MakeRow();
        if (row == nullptr) return;
        const size_t rest = FitRow(*row->lb_Chat, markup);
        lChat.emplace_back(row->gameObject());
        while (lChat.size() > kMaxRows) {
            if (eng::GameObject* oldest = lChat.front().get()) eng::GameObject::Destroy(oldest);
            lChat.erase(lChat.begin());
        }
        // A burst of lines is laid out once, at the end of the frame; a short list that returns to
        // its start is measured at once.
        const bool reset = resetWhenShort && lChat.size() <= 9;
        if (grid && reset)
            grid->Reposition();
        else if (grid)
            grid->repositionNow = true;
        if (reset) ResetScrollView();
        if (rest >= markup.size()) return;
        // The rest is markup already: it goes on as it is, never escaped a second time.
        markup = white ? White(markup.substr(rest)) : markup.substr(rest);
    }
}

cItemChat* cChat::MakeRow() {
    if (pf_Item == nullptr) return nullptr;
    eng::GameObject* obj = eng::GameObject::Instantiate(pf_Item, grid ? grid->gameObject() : gameObject());
    char name[16];
    std::snprintf(name, sizeof name, "%05d", nRowName_++ % 100000);
    obj->name = name;
    obj->localPosition = {};
    obj->localScale = {1, 1, 1};
    obj->SetActive(true);
    cItemChat* row = obj->GetComponent<cItemChat>();
    if (row == nullptr || row->lb_Chat == nullptr) {
        eng::GameObject::Destroy(obj);
        return nullptr;
    }
    return row;
}

size_t cChat::FitRow(eng::ui::Label& label, const std::string& markup) {
    label.text = markup;
    if (label.PrintedWidth() <= kWrapWidth) return markup.size();

    // Printed width only grows with a longer start, so the longest start that fits is found by
    // halving over the ends of the markup's whole pieces.
    std::vector<size_t> ends;
    for (size_t i = 0; i < markup.size();) {
        i = eng::ui::Label::UnitEnd(markup, i);
        ends.push_back(i);
    }
    size_t lo = 0, hi = ends.size();
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        label.text = markup.substr(0, ends[mid - 1]);
        if (label.PrintedWidth() < kWrapWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    size_t keep = lo ? ends[lo - 1] : 0;
    // A row always takes at least one character, so that every row shortens what is left.
    while (keep < markup.size() && eng::ui::Label::StripMarkup(markup.substr(0, keep)).empty())
        keep = eng::ui::Label::UnitEnd(markup, keep);
    label.text = markup.substr(0, keep);
    return keep;
}

void cChat::ClearItem() {
    for (auto& row : lChat)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    lChat.clear();
    Invoke("ResetScrollView", 0.05f);
}

void cChat::ResetScrollView() {
    if (scrollview == nullptr) return;
    if (lChat.empty()) {
        // Nothing to measure the start by: the content goes back where it was built, so that the
        // rows of the next history start at the top.
        const eng::Vec2 moved = scrollview->contentOffset();
        scrollview->MoveRelative({-moved.x, -moved.y});
        return;
    }
    scrollview->ResetPosition();
}

std::vector<ChatLine>* cChat::KeptLines(uint8_t nChatType) {
    if (nChatType == cChatZone::kWhisperChat) return &lWhisperChat;
    if (nChatType == cChatZone::kCastleChat) return &lCastleChat;
    return nullptr;
}

void cChat::Keep(std::vector<ChatLine>& lines, ChatLine line) {
    lines.push_back(std::move(line));
    if (lines.size() > kMaxKeptLines)
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(kMaxKeptLines));
}
