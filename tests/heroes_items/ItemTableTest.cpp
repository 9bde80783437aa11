/*
 * Checks the fixed item table and the small lookups beside it: grade and slot by item number,
 * option names, grade colours, descriptions and the amount text drawn on cells and picker rows.
 * The functions are called directly with plain numbers, without a town or a login. The tests
 * concentrate on the edges of ranges, where a shifted bound would show, and on what comes back for
 * input outside them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "heroes_items/ItemTable.h"
#include "heroes_items/P_ItemInfo.h"

namespace {

using items::ItemAmount;

// One expected answer; two empty strings mean that the number belongs to no item.
struct Row {
    int32_t item;
    const char* grade;
    const char* slot;
};

TEST(ItemTable, EachRunGivesItsGradesAndSlotKindsFromItsFirstNumberToItsLast) {
    // The rows mostly sample the ends of runs and the gaps between them. In 11 to 25 the slot
    // changes with each number and the grade after three: 25 is 14 past the start, 14 / 3 gives
    // the fifth grade and the remainder 2 the third slot, trousers of the top grade.
    const Row rows[] = {
        {1, "일반", "무기"},
        {5, "신화", "무기"},
        {6, "일반", "무기"},
        {10, "신화", "무기"},
        {11, "일반", "모자"},
        {12, "일반", "상의"},
        {13, "일반", "하의"},
        {14, "고급", "모자"},
        {25, "신화", "하의"},
        {26, "일반", "모자"},
        {40, "신화", "하의"},
        {41, "일반", "장수전용"},
        {65, "신화", "장수전용"},
        {66, "일반", "소모품"},
        {81, "유물", "소모품"},
        {82, "일반", "재료"},
        {86, "명품", "재료"},
        {87, "", ""},
        {89, "", ""},
        {90, "신화", "소모품"},
        {91, "일반", "반지"},
        {160, "신화", "반지"},
        {161, "일반", "목걸이"},
        {180, "신화", "목걸이"},
        {181, "유물", "무기"},
        {184, "신화", "무기"},
        {185, "유물", "모자"},
        {187, "유물", "하의"},
        {188, "신화", "모자"},
        {196, "신화", "하의"},
        {197, "유물", "반지"},
        {202, "신화", "반지"},
        {207, "유물", "목걸이"},
        {208, "고급", "소모품"},
        {212, "일반", "소모품"},
        {213, "유물", "재료"},
        {216, "신화", "소모품"},
        {217, "유물", "무기"},
        {220, "신화", "무기"},
        {221, "유물", "모자"},
        {232, "신화", "하의"},
        {236, "신화", "반지"},
        {239, "유물", "목걸이"},
        {240, "신화", "목걸이"},
        {241, "", ""},
        {999, "", ""},
        {1000, "유물", "소모품"},
        {1001, "", ""},
        {0, "", ""},
        {-1, "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        EXPECT_EQ(P_ItemInfo::SetItemName(r.item), stItemInfo(r.grade, r.slot));
    }
}

TEST(ItemTable, HoldsTwoHundredThirtyEightNumbers) {
    int numbered = 0;
    std::set<std::string> grades;
    // The range starts below zero and ends past 1000, so a stray entry on either side would be
    // counted too.
    for (int32_t n = -5; n <= 1100; ++n) {
        const stItemInfo info = items::Info(n);
        // Grade and slot must be filled or empty together; that is why the next line can tell an
        // unused number by the grade alone.
        EXPECT_EQ(info.strGrade.empty(), info.strEquieSlot.empty()) << n;
        if (info.strGrade.empty()) continue;
        ++numbered;
        grades.insert(info.strGrade);
    }
    // Numbers 1 to 86 give 86, 90 to 240 give 151 and 1000 gives one more: 238. Adding or removing
    // an item changes this total.
    EXPECT_EQ(numbered, 238);
    EXPECT_EQ(grades, (std::set<std::string>{"일반", "고급", "명품", "유물", "신화"}));
}

TEST(ItemTable, NamesTheFourteenOptionTypesAndNothingAroundThem) {
    // Types 0 and 15 sit just outside the named range and must give an empty name, not a
    // neighbour's.
    const std::pair<int32_t, const char*> names[] = {
        {0, ""},           {1, "무력"},  {7, "치명타 확률"}, {8, "공격방어 확률"},
        {11, "HP 회복량"}, {14, "내력"}, {15, ""},
    };
    for (const auto& [type, name] : names) {
        SCOPED_TRACE(type);
        EXPECT_EQ(P_ItemInfo::SetItemType(type), name);
    }
    // The percent types are not one run: 10 lies between 9 and 11 and is a plain number.
    for (int32_t type = 0; type <= 15; ++type)
        EXPECT_EQ(items::IsPercentOption(type), type == 7 || type == 8 || type == 9 || type == 11) << type;
}

TEST(ItemTable, ColoursTheFiveGradesAndLeavesAnyOtherText) {
    // Channels are written as 0 to 255 and scaled to 0 to 1. The divisor is a float because
    // integer division would turn every channel below 255 into 0.
    const auto colour = [](int r, int g, int b) { return eng::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; };
    EXPECT_EQ(items::GradeColor("일반"), colour(255, 255, 255));
    EXPECT_EQ(items::GradeColor("고급"), colour(175, 234, 105));
    EXPECT_EQ(items::GradeColor("명품"), colour(97, 168, 241));
    EXPECT_EQ(items::GradeColor("유물"), colour(242, 142, 241));
    EXPECT_EQ(items::GradeColor("신화"), colour(252, 175, 40));
    // Text that is no known grade gives no colour at all rather than a default, so the caller can
    // tell it apart from white.
    EXPECT_EQ(items::GradeColor(""), std::nullopt);
    EXPECT_EQ(items::GradeColor("전설"), std::nullopt);
}

TEST(ItemTable, DescribesExactlyTheItemsFrom208To216) {
    // 207 and 217 are the neighbours of the described range and give a null pointer, so a caller
    // has to test the result before using it as text.
    EXPECT_EQ(items::Description(207), nullptr);
    EXPECT_STREQ(items::Description(208), "사용 시 용사 등급의 장수 중\n1명을 획득할 수 있습니다.");
    EXPECT_STREQ(items::Description(213), "무역상인에서 재화로 사용\n할 수 있는 아이템입니다.");
    EXPECT_STREQ(items::Description(216), "사용 시 30분 동안 11~14\n단계 강화확률이 +2% 증가\n합니다.");
    EXPECT_EQ(items::Description(217), nullptr);
}

TEST(ItemTable, ACellShowsACountBeforeTheReinforcementAndAPickerRowTheReinforcementFirst) {
    struct Case {
        int32_t count, reinforce;
        const char* cell;
        const char* row;
    };
    // With count 5 and reinforcement 2 the cell shows 5 and the row +2. A count of one is left
    // blank in both, while a count of zero is blank in the cell but 0 in the row.
    const Case cases[] = {
        {1, 0, "", ""}, {12, 0, "12", "12"}, {1, 3, "+3", "+3"}, {5, 2, "5", "+2"}, {0, 0, "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " +" + std::to_string(c.reinforce));
        EXPECT_EQ(ItemAmount::OfCell(c.count, c.reinforce).Text(), c.cell);
        EXPECT_EQ(ItemAmount::OfPickerRow(c.count, c.reinforce).Text(), c.row);
    }
}

}  // namespace
