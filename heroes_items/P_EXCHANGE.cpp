/*
 * Builds the market pop-up and turns its tabs, filter lists, search and scrolling into list
 * requests. A filter handler first stores its code in nItemType, nGrade or nPart, then goes
 * through RequestPage, which sends the three codes with the search text of that moment. Listings
 * arrive through MakeItem, which hands EXlilst to the row builder. The length of EXlilst is also
 * the paging state: OnDragMarketFinished works out the next row to ask for from it. Rows of an
 * earlier filter therefore have to go through ClearItem before new ones are added, or the next
 * request starts at the wrong row.
 */
#include "heroes_items/P_EXCHANGE.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/ListRows.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "core/cSocketProcess.h"
#include "core/records/stMarketItem.h"
#include "engine/text/Parse.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/EXCHANGEITEM.h"
#include "heroes_items/P_ITEM_SALE.h"

namespace ui = eng::ui;

namespace {

// Pairs the text a list shows with the code a request sends. Choose searches by text, so a text
// must be unique within its table.
struct Choice {
    const char* text;
    int32_t code;
};
constexpr std::array<Choice, 6> kGrades{{
    {"전체", 0},
    {"일반", 1},
    {"고급", 2},
    {"명품", 3},
    {"유물", 4},
    {"신화", 5},
}};
// The equipment part codes; the potion's 5 has no entry.
constexpr std::array<Choice, 7> kParts{{
    {"전체", 0},
    {"무기", 1},
    {"머리", 2},
    {"상의", 3},
    {"하의", 4},
    {"반지", 6},
    {"목걸이", 7},
}};

// SetType stores these values in nItemType and RequestPage sends them unchanged, so renumbering
// them changes what is asked for.
enum ItemType : int32_t { kAll = 0, kMEquipment = 1, kLEquipment = 2, kExpendables = 3, kMaterial = 4 };

// The code of the chosen text; any other text leaves the code as it was.
template <size_t N>
void Choose(const std::array<Choice, N>& table, const ui::PopupList* list, int32_t& code) {
    if (!list) return;
    for (const Choice& c : table) {
        // The code comes from the entry, not from its position: "반지" is at index 5 of kParts but
        // yields 6.
        if (list->value != c.text) continue;
        code = c.code;
        return;
    }
}

template <size_t N>
std::vector<std::string> Texts(const std::array<Choice, N>& table) {
    std::vector<std::string> texts;
    for (const Choice& c : table)
        texts.emplace_back(c.text);
    return texts;
}

// Sees one character at a time, so a '-' passes at any position; ClearNotPositive deals with the
// negative numbers this lets in.
bool IsDigitOrMinus(char32_t c) {
    return (c >= '0' && c <= '9') || c == '-';
}

ui::InputField* NumberInput(const ui::WidgetBuilder& b, eng::GameObject* parent, std::string_view name,
                            eng::Vec3 pos, std::string_view hint, std::string_view method) {
    ui::InputField* input = b.Input(parent, name, pos, {140, 56}, hint);
    input->onValidate = IsDigitOrMinus;
    // The limit counts characters, so a leading '-' leaves room for only eight digits.
    input->characterLimit = P_EXCHANGE::kDigits;
    ui::SetCall(input->onChange, b.screen(), method);
    return input;
}

// Six rows of 116 take 696 of the 700 units, so a page of 18 rows is about three viewports long.
constexpr ui::Size kViewport{660, 700};
constexpr ui::Size kCell{640, 116};
constexpr ui::TextStyle kTab{.fontSize = 22};

}  // namespace

P_EXCHANGE* P_EXCHANGE::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_EXCHANGE", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_EXCHANGE>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Label(obj, "lb_Title", {0, 580, 0}, {300, 50}, "거래소", {.fontSize = 34});
    b.Button(obj, "btn_Close", {320, 600, 0}, {60, 60}, "btn_01", "OnCancel", "X", {.fontSize = 26});

    b.Button(obj, "btn_ALL", {-280, 480, 0}, {130, 60}, "btn_01", "OnALL", "전체", kTab);
    b.Button(obj, "btn_M_Equipment", {-140, 480, 0}, {130, 60}, "btn_01", "OnM_Equipment", "장수장비", kTab);
    b.Button(obj, "btn_L_Equipment", {0, 480, 0}, {130, 60}, "btn_01", "OnL_Equipment", "군주장비", kTab);
    b.Button(obj, "btn_Expendables", {140, 480, 0}, {130, 60}, "btn_01", "OnExpendables", "소모품", kTab);
    b.Button(obj, "btn_Material", {280, 480, 0}, {130, 60}, "btn_01", "OnMaterial", "재료", kTab);

    self->pl_selection = ui::PopupList::Create(b, obj, "pl_selection", {-270, 400, 0}, {150, 56},
                                               Texts(kGrades), "ChangeGrade");
    self->pl_Part =
        ui::PopupList::Create(b, obj, "pl_Part", {-110, 400, 0}, {150, 56}, Texts(kParts), "ChangePart");
    self->ip_Name = b.Input(obj, "ip_Name", {100, 400, 0}, {250, 56}, "아이템 이름");
    // The list request cannot carry a '|'; it is never typed.
    self->ip_Name->onValidate = [](char32_t c) { return c != '|'; };
    b.Button(obj, "btn_Search", {290, 400, 0}, {110, 56}, "btn_01", "OnSearch", "검색", kTab);

    const ui::TextStyle title{.fontSize = 20, .alignment = ui::Label::Alignment::Right};
    b.Label(obj, "lb_LevelTitle", {-280, 325, 0}, {80, 30}, "레벨", title);
    self->iplevel = NumberInput(b, obj, "iplevel", {-190, 325, 0}, "0", "OnvalChange");
    b.Label(obj, "lb_ReinfoTitle", {-50, 325, 0}, {80, 30}, "강화", title);
    self->ipReinfo = NumberInput(b, obj, "ipReinfo", {40, 325, 0}, "0", "OnvalChangeRE");
    b.Label(obj, "lb_NumTitle", {180, 325, 0}, {80, 30}, "수량", title);
    self->ipnumin = NumberInput(b, obj, "ipnumin", {260, 325, 0}, "0", "OnvalChangeip");

    self->SV = b.ScrollView(obj, "SV", {0, -80, 0}, kViewport);
    // Centre of the first row: 700 / 2 - 116 / 2 = 292, which puts the row's upper edge at 350,
    // level with the top of the viewport.
    const eng::Vec3 first{0, kViewport.height / 2.0f - kCell.height / 2.0f, 0};
    self->grid = b.Grid(self->SV->gameObject(), "grid", first, kCell);
    self->objlist = EXCHANGEITEM::CreateTemplate(obj)->gameObject();

    b.Button(obj, "btn_Item_sale", {0, -530, 0}, {260, 80}, "btn_01", "OnItem_sale", "판매등록",
             {.fontSize = 28});
    return self;
}

const eng::MethodTable& P_EXCHANGE::Methods() const {
    // The keys are the strings that Create, Start and ClearItem pass as method names, so a handler
    // renamed here must be renamed there too.
    static const auto table = eng::MethodTable::Of<P_EXCHANGE>(
        {
            {"OpenMarket", &P_EXCHANGE::OpenMarket},
            {"OnCancel", &P_EXCHANGE::OnCancel},
            {"ResetScrollview", &P_EXCHANGE::ResetScrollview},
            {"OnALL", &P_EXCHANGE::OnALL},
            {"OnM_Equipment", &P_EXCHANGE::OnM_Equipment},
            {"OnL_Equipment", &P_EXCHANGE::OnL_Equipment},
            {"OnExpendables", &P_EXCHANGE::OnExpendables},
            {"OnMaterial", &P_EXCHANGE::OnMaterial},
            {"ChangeGrade", &P_EXCHANGE::ChangeGrade},
            {"ChangePart", &P_EXCHANGE::ChangePart},
            {"OnSearch", &P_EXCHANGE::OnSearch},
            {"OnItem_sale", &P_EXCHANGE::OnItem_sale},
            {"OnDragMarketFinished", &P_EXCHANGE::OnDragMarketFinished},
            {"OnvalChange", &P_EXCHANGE::OnvalChange},
            {"OnvalChangeRE", &P_EXCHANGE::OnvalChangeRE},
            {"OnvalChangeip", &P_EXCHANGE::OnvalChangeip},
        },
        &Behaviour::Methods());
    return table;
}

void P_EXCHANGE::Awake() {
    g_Instance = this;
}

void P_EXCHANGE::Start() {
    if (SV) ui::AddCall(SV->onDragFinished, this, "OnDragMarketFinished");
}

void P_EXCHANGE::OnDestroy() {
    // Clears the pointer only while it still names this object, so destroying an old market does
    // not unregister a newer one.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_EXCHANGE::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        if (SOUND01::Instance) SOUND01::Instance->stop();
        return;
    }
    if (SOUND01::Instance) SOUND01::Instance->play(SOUNDIDX01::TOWER_AUCTION, 0, true);
    if (stack) stack->EnablePOP(true, p_Pop);
    // Read after the stack call, so the list is placed one above whatever depth the panel has by
    // then.
    if (p_Pop && SV)
        if (ui::Panel* list = SV->panel()) list->depth = p_Pop->depth + 1;
}

void P_EXCHANGE::OnCancel() {
    EnablePOP(false);
}

void P_EXCHANGE::MakeItem(const stMarketItem& item) {
    EXCHANGEITEM::Make(item, objlist, grid, EXlilst);
}

// The rows go at once but the scroll position follows 0.2 s later, so rows made in between are
// already there when the view jumps back.
void P_EXCHANGE::ClearItem() {
    rows::DestroyRows(EXlilst);
    Invoke("ResetScrollview", 0.2f);
}

void P_EXCHANGE::ResetScrollview() {
    EXCHANGEITEM::ReturnToStart(SV);
}

std::string P_EXCHANGE::SearchText() const {
    return ip_Name ? ip_Name->value : std::string();
}

// Despite its name, nPage is the number of the first row wanted, counted from 1: with 18 rows a
// page, the pages start at 1, 19 and 37. Without a socket process nothing is sent, and the filters
// keep their new values for the next request.
void P_EXCHANGE::RequestPage(int32_t nPage) const {
    if (cSocketProcess* process = cSocketProcess::GetInstance())
        process->req_MarketList(nPage, nItemType, nGrade, nPart, SearchText());
}

// Changes the item type alone; the grade, part and search text stay in force and narrow the new
// list as well.
void P_EXCHANGE::SetType(int32_t type) {
    nItemType = type;
    RequestPage(1);
}

void P_EXCHANGE::OnALL() {
    SetType(kAll);
}

void P_EXCHANGE::OnM_Equipment() {
    SetType(kMEquipment);
}

void P_EXCHANGE::OnL_Equipment() {
    SetType(kLEquipment);
}

void P_EXCHANGE::OnExpendables() {
    SetType(kExpendables);
}

void P_EXCHANGE::OnMaterial() {
    SetType(kMaterial);
}

// The code has to be stored before the request reads it. A text that kGrades lacks still causes a
// request, with the grade chosen before.
void P_EXCHANGE::ChangeGrade() {
    Choose(kGrades, pl_selection, nGrade);
    RequestPage(1);
}

void P_EXCHANGE::ChangePart() {
    Choose(kParts, pl_Part, nPart);
    RequestPage(1);
}

void P_EXCHANGE::OnSearch() {
    RequestPage(1);
}

// Opens the sale registration first, then asks for the lord's own listings from row 1.
void P_EXCHANGE::OnItem_sale() {
    if (P_ITEM_SALE* sale = P_ITEM_SALE::g_Instance) sale->EnablePOP(true);
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_MyMarketList(1);
}

// Decides whether a finished drag asks for more rows. Both tests must pass: the view was pulled
// beyond the end of the list, and the rows held are a whole number of pages. A short last page
// means that nothing follows it.
void P_EXCHANGE::OnDragMarketFinished() {
    if (!SV) return;
    eng::Vec2 back = SV->CalculateConstrainOffset();
    // With no row to measure, the list's start is also its end.
    if (EXlilst.empty()) back.y = -SV->contentOffset().y;
    // 18 rows pass and lead to a request from row 19; 20 rows leave a remainder of 2 and stop
    // here. An empty list has remainder 0, so the same pull asks for row 1 again.
    if (back.y >= 0 || EXlilst.size() % EXCHANGEITEM::kPageRows != 0) return;
    RequestPage(static_cast<int32_t>(EXlilst.size()) + 1);
}

void P_EXCHANGE::ClearNotPositive(ui::InputField* input) {
    // A single character is left alone, so "0" and a '-' just typed survive.
    if (!input || input->value.size() <= 1) return;
    // Text that does not parse stays as it is, and so does a positive number with leading zeros:
    // "05" reads as 5.
    const std::optional<int64_t> n = eng::text::ParseInt64(input->value);
    if (n && *n <= 0) input->Set("", false);
}

void P_EXCHANGE::OnvalChange() {
    ClearNotPositive(iplevel);
}

void P_EXCHANGE::OnvalChangeRE() {
    ClearNotPositive(ipReinfo);
}

void P_EXCHANGE::OnvalChangeip() {
    ClearNotPositive(ipnumin);
}

// Asks for row 1 even if rows from an earlier visit are still in EXlilst; this method does not
// clear them.
void P_EXCHANGE::OpenMarket() {
    if (cSocketProcess* process = cSocketProcess::GetInstance())
        process->req_MarketList(1, nItemType, nGrade, nPart, ip_Name ? ip_Name->value : std::string());
    EnablePOP(true);
}
