/*
 * A tap on the smithy's slot opens the item picker and asks the server for the list of items,
 * giving both the same kind number.
 */
#include "heroes_items/ReinforceItem.h"

#include "core/cSocketProcess.h"
#include "heroes_items/P_Hero_ITEM.h"

namespace {

constexpr int32_t kReinforceableItems = 1;

}  // namespace

const eng::MethodTable& ReinforceItem::Methods() const {
    static const auto table = eng::MethodTable::Of<ReinforceItem>(
        {{"OnReinforceItem", &ReinforceItem::OnReinforceItem}}, &Behaviour::Methods());
    return table;
}

void ReinforceItem::OnReinforceItem() {
    // The two steps are guarded apart: without a picker the list is still asked for.
    if (P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance) {
        picker->nType = kReinforceableItems;
        picker->EnablePOP(true, true);
    }
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_ItemList(kReinforceableItems);
}
