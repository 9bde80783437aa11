#pragma once

#include <cstddef>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace rows {

// A new list row: an active copy of the row template under parent at local position 0 and scale
// 1, named by its index as five digits ("00000" on), so that a grid sorted by name keeps arrival
// order.
eng::GameObject* CopyRow(const eng::GameObject* rowTemplate, eng::GameObject* parent, size_t index);

// Destroys every row of a list and empties it.
void DestroyRows(std::vector<eng::Ref<eng::GameObject>>& rows);

}  // namespace rows
