/*
 * Asks for a quantity and passes it on, either to the server as a purchase or to the sale form.
 * Open sets the mode, prompt and limit, and OnbtnOk checks the typed text against that limit
 * before acting on the mode. The two modes end differently: a purchase leaves the dialog up, while
 * a sale closes it together with the item details and the bag picker.
 */
#include "heroes_items/P_EXCHANGE_MSG.h"

#include <optional>
#include <string>

#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/text/Parse.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_EXCHANGE_ITEMINFO.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_ITEM_SALE.h"
#include "heroes_items/P_ItemInfo.h"

namespace {

constexpr const char* kBadCount = "올바른 수량을 입력해주세요.";
constexpr const char* kMoreThanOwned = "판매하려는 아이템의 개수가 소지하신 아이템의 개수보다 많습니다.";
constexpr const char* kMoreThanListed = "구매하려는 아이템의 개수가 판매중인 아이템의 개수보다 많습니다.";

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

// The typed count; nullopt for an empty text, one holding '-', 0 or no whole number.
std::optional<int32_t> TypedCount(const std::string& text) {
    // Tested here as well as in the input's filter, so the result does not depend on how the text
    // got into the field.
    if (text.empty() || text.find('-') != std::string::npos) return std::nullopt;
    // Nine digits reach at most 999,999,999, which fits in 32 bits. Leading zeros are accepted:
    // "007" counts as 7.
    const std::optional<int32_t> n = eng::text::ParseInt(text);
    if (!n || *n == 0) return std::nullopt;
    return n;
}

}  // namespace

P_EXCHANGE_MSG* P_EXCHANGE_MSG::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_EXCHANGE_MSG", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_EXCHANGE_MSG>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Sprite(obj, "spr_Box", {}, "box01", {600, 380});
    self->lb_Info = b.Label(obj, "lb_Info", {0, 100, 0}, {540, 70}, {}, {.fontSize = 26});
    self->ip_Value = b.Input(obj, "ip_Value", {0, 10, 0}, {300, 64}, "0");
    self->ip_Value->onValidate = IsDigit;
    self->ip_Value->characterLimit = kDigits;
    b.Button(obj, "btnOk", {-120, -110, 0}, {200, 70}, "btn_01", "OnbtnOk", "확인", {.fontSize = 26});
    b.Button(obj, "btnCancel", {120, -110, 0}, {200, 70}, "btn_01", "OnCancel", "취소", {.fontSize = 26});
    return self;
}

const eng::MethodTable& P_EXCHANGE_MSG::Methods() const {
    static const auto table = eng::MethodTable::Of<P_EXCHANGE_MSG>(
        {{"OnbtnOk", &P_EXCHANGE_MSG::OnbtnOk}, {"OnCancel", &P_EXCHANGE_MSG::OnCancel}},
        &Behaviour::Methods());
    return table;
}

void P_EXCHANGE_MSG::Awake() {
    g_Instance = this;
}

void P_EXCHANGE_MSG::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

// The way to open the dialog: calling EnablePOP(true) directly would keep the mode, prompt and
// limit of the previous opening.
void P_EXCHANGE_MSG::Open(Mode eMode, int32_t nLimit) {
    mode = eMode;
    if (lb_Info) lb_Info->text = mode == Mode::Sale ? kSalePrompt : kBuyPrompt;
    nValue = nLimit;
    EnablePOP(true);
}

void P_EXCHANGE_MSG::EnablePOP(bool OnOff) {
    // Emptied on opening only, so a count typed for one item is not offered for the next.
    if (OnOff && ip_Value) ip_Value->Set("", false);
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_EXCHANGE_MSG::OnCancel() {
    EnablePOP(false);
}

void P_EXCHANGE_MSG::OnbtnOk() {
    // A copy of the text, which the sale branch still needs after the dialog has closed.
    const std::string typed = ip_Value ? ip_Value->value : std::string();
    const std::optional<int32_t> count = TypedCount(typed);
    // Both refusals return with the dialog still open and the text untouched, so the count can be
    // corrected.
    if (!count) {
        reply::ShowMessage(kBadCount, "OnExit");
        return;
    }
    const bool sale = mode == Mode::Sale;
    // The limit itself is allowed: with nValue 10, a count of 10 passes and 11 is refused.
    if (*count > nValue) {
        reply::ShowMessage(sale ? kMoreThanOwned : kMoreThanListed, "OnExit");
        return;
    }
    if (!sale) {
        // The dialog stays until the purchase's reply closes it.
        const P_EXCHANGE_ITEMINFO* listing = P_EXCHANGE_ITEMINFO::g_Instance;
        // The listing id is read at this moment from the details pop-up, so those details must
        // still show the listing the dialog was opened for.
        if (cSocketProcess* process = cSocketProcess::GetInstance(); process && listing)
            process->req_MarketBuy(listing->nUnique, *count);
        return;
    }
    // Nothing is sent for a sale. The pop-ups above the form are closed first, then the form
    // receives both the number and the text as typed, such as 7 and "007".
    EnablePOP(false);
    if (P_ItemInfo* details = P_ItemInfo::g_Instance) details->EnablePOP(false);
    if (P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance) picker->EnablePOP(false, true);
    if (P_ITEM_SALE* form = P_ITEM_SALE::g_Instance) form->SetItemCount(*count, typed);
}
