/*
 * Checks the captions of the army info pop-up and how it opens and closes, working on the shared
 * P_ArmyInfo::g_Instance. Whether the pop-up is shown or parked is read from two values, its
 * panel's x position and its depth. EnablePOP(true) changes both at once, while OnExit leaves the
 * panel in place until a clip has played, so frames have to run before the parked values return.
 */
#include <gtest/gtest.h>

#include "army_battle/P_ArmyInfo.h"
#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "tests/army_battle/ArmyTest.h"

namespace {

class P_ArmyInfoTest : public armytest::ArmyTest {};

TEST_F(P_ArmyInfoTest, TheCaptionsComeFromTheTextTableAndThePopUpWaitsParked) {
    P_ArmyInfo* info = P_ArmyInfo::g_Instance;
    ASSERT_NE(info, nullptr);
    const struct {
        const eng::ui::Label* label;
        int32_t line;
    } captions[] = {
        {info->lb_Title, 131},
        {info->lb_Title_Army, 132},
        {info->lb_Title_Traning, 133},
        {info->lb_Title_Fraud, 134},
        {info->lb_Title_Loyalty, 135},
        {info->lb_Title_Weapon, 136},
        {info->lb_Title_Weapon_Sword, 137},
        {info->lb_Title_Weapon_Spear, 138},
        {info->lb_Title_Weapon_Bow, 139},
        {info->lb_Title_Weapon_Horse, 140},
    };
    for (const auto& c : captions) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.label->text, LTEXTUI::get(c.line));
        // Two empty strings would pass the comparison above, so a line missing from the table
        // shows up only here.
        EXPECT_FALSE(c.label->text.empty());
    }
    EXPECT_EQ(LTEXTUI::get(131), "병력 정보");
    EXPECT_EQ(info->p_Pop->gameObject()->localPosition.x, PopupManager::kParkedX);
    EXPECT_EQ(info->p_Pop->depth, PopupManager::kParkedDepth);
    EXPECT_EQ(info->lb_Army_Value->text, "");
}

TEST_F(P_ArmyInfoTest, ItOpensAtDepth210AndItsClosingClipParksIt) {
    P_ArmyInfo* info = P_ArmyInfo::g_Instance;
    info->EnablePOP(true);
    EXPECT_EQ(info->p_Pop->gameObject()->localPosition.x, PopupManager::kShownX);
    EXPECT_EQ(info->p_Pop->depth, P_ArmyInfo::kShownDepth);
    // The panel must still be in place after thirty frames, which rules out an opening clip that
    // ends by parking it.
    app.RunFrames(30);
    EXPECT_EQ(info->p_Pop->gameObject()->localPosition.x, PopupManager::kShownX);

    info->OnExit();
    EXPECT_EQ(info->p_Pop->gameObject()->localPosition.x, PopupManager::kShownX) << "while the clip plays";
    app.RunFrames(30);
    EXPECT_EQ(info->p_Pop->gameObject()->localPosition.x, PopupManager::kParkedX);
    EXPECT_EQ(info->p_Pop->depth, PopupManager::kParkedDepth);
}

}  // namespace
