/*
 * Checks the item picker, which lists the lord's items for another popup to choose from.
 * OpenPicker fills it from records, each becoming a row in lItem, and the tests read the rows'
 * fields, order and lifetime. The type given on opening decides which items are requested, as
 * shown from the smithy's slot.
 */
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "heroes_items/ItemsTest.h"
#include "heroes_items/P_Smithy.h"
#include "heroes_items/ReinforceItem.h"

namespace {

using itemstest::ItemRecord;
using itemstest::ItemsTest;
using testsupport::SentList;

// Uniques start at 300, so the row at index 10 must hold 310.
std::vector<ItemRecord> Items(int n) {
    std::vector<ItemRecord> items;
    for (int i = 0; i < n; ++i)
        items.push_back({300 + i, 108, "청룡도"});
    return items;
}

TEST_F(ItemsTest, PickerRowsAreNamedByTheirPlaceAndKeepTheReplysOrder) {
    OpenPicker(0, Items(11));
    ASSERT_EQ(picker->lItem.size(), 11u);
    // Three digits keep the order of names equal to the order of places: "010" sorts after "009",
    // whereas "10" would sort before "9".
    EXPECT_EQ(picker->lItem[0]->name, "000");
    EXPECT_EQ(picker->lItem[9]->name, "009");
    EXPECT_EQ(picker->lItem[10]->name, "010");
    app.RunFrames(1);  // the grid lays them out
    const eng::Vec3 ninth = picker->lItem[9]->localPosition;
    const eng::Vec3 tenth = picker->lItem[10]->localPosition;
    // Reading order: the later row lies lower, or on the same line further to the right.
    EXPECT_TRUE(tenth.y < ninth.y || (tenth.y == ninth.y && tenth.x > ninth.x));
    EXPECT_EQ(Row(10)->nUnique, 310);
}

TEST_F(ItemsTest, APickerRowShowsItsItemAndItsCountOrReinforcement) {
    OpenPicker(0, {{301, 84, "녹용", 3, 0, 12},
                   {302, 108, "청룡도", 1, 1, 1, 3},
                   {303, 47, "", 1, 0, 5, 2},
                   {304, 41, "청동 호부", 1, 0, 1}});
    EXPECT_EQ(Row(0)->strItemName, "녹용");
    EXPECT_EQ(Row(0)->nItemType, 84);
    EXPECT_EQ(Row(0)->nCategory, 3);
    EXPECT_EQ(Row(0)->btn_Item->normalSprite, "84");
    // A reinforced item shows "+n" even when its count is above one, as the third record has a
    // count of 5 and still reads "+2". A single plain item has its label switched off.
    const char* labels[] = {"12", "+3", "+2", nullptr};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i)->lb_Reinforce->gameObject()->activeSelf(), labels[i] != nullptr);
        if (labels[i]) {
            EXPECT_EQ(Row(i)->lb_Reinforce->text, labels[i]);
        }
    }
}

TEST_F(ItemsTest, ClosingThePickerDestroysItsRowsAndClearingReturnsTheListToItsStart) {
    OpenPicker(0, Items(60));
    eng::GameObject* first = picker->lItem[0].get();
    app.RunFrames(1);
    picker->scrollview->MoveRelative({0, 300});
    EXPECT_NE(picker->scrollview->contentOffset().y, 0);
    picker->ClearItem();
    EXPECT_TRUE(picker->lItem.empty());
    EXPECT_EQ(picker->scrollview->contentOffset().y, 0);
    // The raw pointer is read before another frame runs, while the destroyed object can still
    // report that it is no longer alive.
    EXPECT_FALSE(first->alive());

    OpenPicker(0, Items(3));
    // Closing empties lItem, so the references are copied first; after one frame they must read
    // null.
    std::vector<eng::Ref<eng::GameObject>> rows = picker->lItem;
    picker->OnExit();
    EXPECT_FALSE(Shown(picker->p_Pop));
    EXPECT_TRUE(picker->lItem.empty());
    app.RunFrames(1);
    for (const auto& row : rows)
        EXPECT_EQ(row.get(), nullptr);
}

TEST_F(ItemsTest, TheSmithysSlotOpensThePickerOnTheReinforceableItems) {
    // Leaves an old type behind, so the check proves that the slot sets type 1 itself, which the
    // request then carries.
    picker->nType = 200;
    P_Smithy::g_Instance->Reinforce_Item->OnReinforceItem();
    EXPECT_EQ(picker->nType, 1);
    EXPECT_TRUE(Shown(picker->p_Pop));
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1160001", "1001|1|"}}));
    EXPECT_EQ(P_Smithy::g_Instance->Reinforce_Item->nUnique, -1);
}

TEST_F(ItemsTest, ThePickerOpensAboveItsListAndParksWhenItStarts) {
    EXPECT_EQ(picker->p_Pop->gameObject()->localPosition.x, PopupManager::kParkedX);
    EXPECT_EQ(picker->p_Pop->depth, PopupManager::kParkedDepth);
    picker->EnablePOP(true, false);
    // The list has its own panel, which must lie above the popup's background, so its depth
    // follows the popup's on opening.
    EXPECT_EQ(picker->scrollview->panel()->depth, picker->p_Pop->depth + 1);
}

}  // namespace
