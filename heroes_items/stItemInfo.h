#pragma once

#include <string>
#include <utility>

// An item number's grade text and slot-kind text, as the item table gives them; both empty for a
// number outside it.
struct stItemInfo {
    std::string strGrade;
    std::string strEquieSlot;

    stItemInfo() = default;
    stItemInfo(std::string Grade, std::string EquieSlot)
        : strGrade(std::move(Grade)), strEquieSlot(std::move(EquieSlot)) {}

    bool operator==(const stItemInfo&) const = default;
};
