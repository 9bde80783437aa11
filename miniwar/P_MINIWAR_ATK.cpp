/*
 * Builds a tab with one scrolling grid that shows one of three lists, and swaps the rows when a
 * sub-list button is tapped. Create makes the widgets and one row template per list. Taps arrive
 * by method name through the Methods table and end in ShowList, which empties the grid, records
 * the choice in listnum and refills it through MakeItem. MakeItem reads listnum to pick the
 * template and row height, so listnum has to be set before it runs. ATKlist records the rows made,
 * and Clear relies on it to remove them.
 */
#include "miniwar/P_MINIWAR_ATK.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/PF_MINIWAR_ID_SEARCH_LIST.h"
#include "miniwar/PF_MINIWAR_RECEIVE_WAR_MARK.h"
#include "miniwar/PF_MINIWAR_SEND_WAR_MARK_LIST.h"
#include "miniwar/P_MINI_WAR_TAP.h"

namespace {

constexpr float kListTop = 440;  // the top edge of the rows' view
constexpr eng::ui::Size kView{660, 1000};

}  // namespace

P_MINIWAR_ATK* P_MINIWAR_ATK::Create(eng::GameObject* parent) {
    // Two builders are needed: the panel has to exist before the component can be added to it, and
    // only then can a builder be bound to the component whose methods the buttons name.
    const eng::ui::WidgetBuilder plain;
    eng::ui::Panel* panel =
        plain.Panel(parent, "P_MINIWAR_ATK", {PopupManager::kClosedX, 0, 0}, P_MINI_WAR_TAP::kLobbyDepth);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_MINIWAR_ATK>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Background(obj);
    // Under its tab in the window's tab bar.
    self->box1 = b.Sprite(obj, "box1", {P_MINI_WAR_TAP::kTabX[3], P_MINI_WAR_TAP::kTabY, 0}, "box01",
                          {P_MINI_WAR_TAP::kTabWidth, P_MINI_WAR_TAP::kTabHeight});
    // These strings must match the keys in Methods(). Their order also decides which mark lands in
    // nofocus1, nofocus2 and nofocus3, which ShowList pairs with kIdSearch, kSent and kReceived.
    const std::array<const char*, 3> methods{"OnID_Search", "Onobj_SEND_war_mark", "OnRECEIVE_war_mark"};
    const std::array<const char*, 3> captions{"아이디 검색", "보낸 선전포고", "받은 선전포고"};
    std::array<eng::ui::Sprite*, 3> marks{};
    // The centres fall at x -245, -45 and 155; with buttons 194 wide, a step of 200 leaves a gap
    // of 6.
    for (size_t i = 0; i < methods.size(); ++i) {
        // Left of the window's guide button.
        const eng::Vec3 at{-245.0f + 200.0f * static_cast<float>(i), 500, 0};
        b.Button(obj, std::string("btn_") + methods[i], at, {194, 70}, "btn_01", methods[i], captions[i],
                 {.fontSize = 22});
        // Above the button and its caption; it takes no taps.
        marks[i] = b.Sprite(obj, "nofocus" + std::to_string(i + 1), at, "nofocus", {194, 70},
                            eng::ui::WidgetBuilder::kCaptionDepth + 1);
        marks[i]->color = {0, 0, 0, 0.5f};
    }
    self->nofocus1 = marks[0];
    self->nofocus2 = marks[1];
    self->nofocus3 = marks[2];
    // Positions are centres, so the view sits at 440 - 500 = -60 for its top edge to be at
    // kListTop.
    self->SV = b.ScrollView(obj, "SV", {0, kListTop - kView.height / 2.0f, 0}, kView);
    // The rows above the tab's own panel.
    if (eng::ui::Panel* lines = self->SV->panel()) lines->depth = P_MINI_WAR_TAP::kLobbyDepth + 1;
    // The grid's origin is the centre of its first cell: 500 - 31.5 = 468.5 puts the upper edge of
    // a 63-high row on the view's top edge. MakeItem recomputes this for the taller rows.
    self->Grid1 = b.Grid(self->SV->gameObject(), "Grid1", {0, kView.height / 2.0f - kIdRowHeight / 2.0f, 0},
                         {PF_MINIWAR_ID_SEARCH_LIST::kWidth, kIdRowHeight});
    self->listobj1 = PF_MINIWAR_ID_SEARCH_LIST::CreateTemplate(obj);
    self->listobj2 = PF_MINIWAR_SEND_WAR_MARK_LIST::CreateTemplate(obj);
    self->listobj3 = PF_MINIWAR_RECEIVE_WAR_MARK::CreateTemplate(obj);
    return self;
}

void P_MINIWAR_ATK::Awake() {
    g_Instance = this;
}

// Clears the shared pointer only while it still names this object, so a later instance that has
// taken over stays registered.
void P_MINIWAR_ATK::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MINIWAR_ATK::Start() {
    // listnum still has its default unless a list was chosen earlier, so the first fill normally
    // uses the id-search template.
    for (int i = 0; i < kRows; ++i)
        MakeItem(kSampleLevel, kSampleLord, kSampleStrength, 0);
}

// Hiding only moves the panel aside, so the chosen list and its rows are still there when the tab
// is shown again.
void P_MINIWAR_ATK::EnablePOP(bool OnOff) {
    if (p_Pop)
        p_Pop->gameObject()->localPosition = {OnOff ? PopupManager::kShownX : PopupManager::kClosedX, 0, 0};
    if (box1) box1->spriteName = OnOff ? "btn_03" : "box01";
}

std::string P_MINIWAR_ATK::Grouped(int64_t v) {
    // The formatter takes a double, which holds whole numbers exactly up to 2^53, far beyond the
    // int32_t strengths passed by WriteLord. 1500000 becomes "1,500,000".
    return eng::text::FormatHash(static_cast<double>(v), "###,###");
}

void P_MINIWAR_ATK::WriteLord(eng::ui::Label* level, eng::ui::Label* name, eng::ui::Label* strength,
                              int32_t lv, const std::string& names, int32_t war) {
    if (level) level->text = "레벨" + std::to_string(lv);
    if (name) name->text = eng::ui::Label::Escape(names);
    if (strength) strength->text = Grouped(war);
}

void P_MINIWAR_ATK::Clear() {
    // The objects are destroyed before the list is emptied, because ATKlist is the record used to
    // find them. Empty references are skipped.
    for (const eng::Ref<eng::GameObject>& row : ATKlist)
        if (row) eng::GameObject::Destroy(row.get());
    ATKlist.clear();
    if (Grid1) Grid1->Reposition();
}

// Clears first, so choosing the list already shown rebuilds it instead of doubling it. The scroll
// is a relative move of target minus present offset: from 300 to a springY of 2 it is -298.
void P_MINIWAR_ATK::ShowList(int32_t list, float springY, int32_t strength, float countdown) {
    Clear();
    if (nofocus1) nofocus1->gameObject()->SetActive(list != kIdSearch);
    if (nofocus2) nofocus2->gameObject()->SetActive(list != kSent);
    if (nofocus3) nofocus3->gameObject()->SetActive(list != kReceived);
    listnum = list;
    // The view back to the list's top, at once.
    if (SV) SV->MoveRelative({0, springY - SV->contentOffset().y});
    for (int i = 0; i < kRows; ++i)
        MakeItem(kSampleLevel, kSampleLord, strength, countdown);
}

void P_MINIWAR_ATK::OnID_Search() {
    ShowList(kIdSearch, 0, kSampleStrength, 0);
}

void P_MINIWAR_ATK::Onobj_SEND_war_mark() {
    ShowList(kSent, 2, kSampleStrength, kSentCountdown);
}

void P_MINIWAR_ATK::OnRECEIVE_war_mark() {
    // Received rows get neither a strength nor a countdown; both are passed as 0.
    ShowList(kReceived, 2, 0, 0);
}

void P_MINIWAR_ATK::MakeItem(int32_t level, const std::string& names, int32_t war, float time) {
    Onoff = false;
    if (!Grid1) return;
    eng::GameObject* original = nullptr;
    // Both war-mark lists share one height; only id search uses the lower rows.
    const int height = listnum == kIdSearch ? kIdRowHeight : kMarkRowHeight;
    if (listnum == kIdSearch)
        original = listobj1 ? listobj1->gameObject() : nullptr;
    else if (listnum == kSent)
        original = listobj2 ? listobj2->gameObject() : nullptr;
    else
        original = listobj3 ? listobj3->gameObject() : nullptr;
    // Leaves before the grid is touched, so a missing template adds no row and keeps the current
    // cell size.
    if (!original) return;
    // Cell height and origin change together, or the first row would not meet the view's top. For
    // a 145-high row the origin is 500 - 72.5 = 427.5.
    Grid1->cellHeight = static_cast<float>(height);
    Grid1->gameObject()->localPosition.y = kView.height / 2.0f - height / 2.0f;
    eng::GameObject* obj = eng::GameObject::Instantiate(original, Grid1->gameObject());
    obj->localScale = {1, 1, 1};
    obj->localPosition = {0, 0, 0};
    obj->SetActive(true);
    if (listnum == kIdSearch) {
        // Id-search rows take Onoff and no time. The other two kinds are reached through their
        // common type MiniwarWarMarkRow, so one call serves both.
        if (auto* row = obj->GetComponent<PF_MINIWAR_ID_SEARCH_LIST>())
            row->SetItem(Onoff, level, names, war);
    } else if (auto* row = obj->GetComponent<MiniwarWarMarkRow>()) {
        row->SetItem(level, names, war, time);
    }
    // Recorded even if no row component was found, so that Clear still removes the object.
    ATKlist.emplace_back(obj);
    Grid1->Reposition();
}

const eng::MethodTable& P_MINIWAR_ATK::Methods() const {
    using P = P_MINIWAR_ATK;
    // Built once, on the first call. Passing the base table keeps the inherited methods reachable
    // by name.
    static const auto table = eng::MethodTable::Of<P>({{"OnID_Search", &P::OnID_Search},
                                                       {"Onobj_SEND_war_mark", &P::Onobj_SEND_war_mark},
                                                       {"OnRECEIVE_war_mark", &P::OnRECEIVE_war_mark}},
                                                      &Behaviour::Methods());
    return table;
}
