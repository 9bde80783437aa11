/*
 * Fills and empties lists by cloning one template object per row and destroying the clones again,
 * passing over references that yield null.
 */
#include "core/ListRows.h"

#include <cstdio>

namespace rows {

eng::GameObject* CopyRow(const eng::GameObject* rowTemplate, eng::GameObject* parent, size_t index) {
    eng::GameObject* row = eng::GameObject::Instantiate(rowTemplate, parent);
    row->localPosition = {0, 0, 0};
    row->localScale = {1, 1, 1};
    char name[16];
    // The modulo caps the name at five digits: index 100000 becomes "00000" again.
    std::snprintf(name, sizeof name, "%05zu", index % 100000);
    row->name = name;
    row->SetActive(true);
    return row;
}

void DestroyRows(std::vector<eng::Ref<eng::GameObject>>& rows) {
    for (auto& row : rows)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    rows.clear();
}

}  // namespace rows
