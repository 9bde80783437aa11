/*
 * Tests how a lord chooses heroes for an attack: opening the setting counts the slots and lists
 * the eligible heroes, roster taps or the automatic fill put them into slots, and OnAtk turns the
 * slots into cards on the board. The slot being filled is kept in nOnBtn, which must be set before
 * a hero is tapped. Helpers pick heroes by id and read the slots back as ids, where 0 means empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "miniwar/AroundBoardTest.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK_SETTING.h"

namespace boardtest {
namespace {

using Setting = P_MINIWAR_ATK_SETTING;

class AttackSettingTest : public AroundBoardTest {
  protected:
    // Gives the first row with this id, or null if there is none. List entries that are null or
    // carry no HeroItem are passed over.
    HeroItem* Row(int64_t id) const {
        for (const auto& obj : roster->lItem)
            if (HeroItem* row = obj ? obj->GetComponent<HeroItem>() : nullptr; row && row->nUnique == id)
                return row;
        return nullptr;
    }
    // A tap on the roster's row while slot k is being filled.
    void Pick(int32_t k, int64_t id) {
        setting->nOnBtn = k;
        // A failed assert leaves only Pick, so the calling test goes on with that slot unfilled.
        ASSERT_NE(Row(id), nullptr);
        Row(id)->OnHero();
    }
    // Reads only the first maxhero slots, the ones open at the lord's level, so the result's
    // length changes with that level.
    std::vector<int64_t> Slots() const {
        return {setting->nHeroUnique.begin(), setting->nHeroUnique.begin() + setting->maxhero};
    }
    std::vector<int64_t> Eligible() const {
        std::vector<int64_t> ids;
        for (const Setting::HeroRow& r : setting->lHero)
            ids.push_back(r.nUnique);
        return ids;
    }
    // Seven heroes with 90 down to 30 troops.
    void SevenHeroes() {
        std::vector<stHERO> heroes;
        // From 5001 with 90 troops to 5007 with 30: list order and order by troops are the same.
        for (int i = 0; i < 7; ++i)
            heroes.push_back(Hero(5001 + i, 10 + i, 1, static_cast<int16_t>(90 - 10 * i)));
        Roster(heroes);
    }
};

TEST_F(AttackSettingTest, TheLordsLevelOpensFiveToNineSlots) {
    Roster({});
    // Each limit is tested from both sides: 49 still gives five slots and 50 gives six, and
    // likewise at 65, 80 and 95.
    const std::vector<std::pair<int32_t, int32_t>> cases{{49, 5}, {50, 6}, {64, 6}, {65, 7},
                                                         {79, 7}, {80, 8}, {94, 8}, {95, 9}};
    for (const auto& [level, slots] : cases) {
        SCOPED_TRACE(level);
        SetLevel(level);
        setting->EnablePOP(true);
        EXPECT_EQ(setting->maxhero, slots);
        for (size_t i = 0; i < Setting::kSlots; ++i) {
            // Slots past the limit must be hidden; their contents are not checked.
            const bool open = static_cast<int32_t>(i) < slots;
            EXPECT_EQ(setting->strobj[i]->activeSelf(), open) << i;
            EXPECT_EQ(setting->sprHero[i]->gameObject()->activeSelf(), open) << i;
            if (!open) continue;
            EXPECT_EQ(setting->sprHero[i]->normalSprite, HeroItem::kNoHeroSprite);
            EXPECT_EQ(setting->sprunit[i]->spriteName, Setting::kNoTroopSprite);
            EXPECT_EQ(setting->lbunit[i]->text, "-");
            EXPECT_EQ(setting->lbunitnum[i]->text, "0/0");
        }
        setting->EnablePOP(false);
    }
}

TEST_F(AttackSettingTest, OnlyHeroesFitToFightAreEligibleMostTroopsFirst) {
    // The injured and the resting hero get 95 troops, more than anyone else, so they would head
    // the list if they were let in. The rest sort as 90, 60, 40 and 0, which also shows that
    // having no troops does not exclude a hero.
    stHERO injured = Hero(5003, 12, 1, 95);
    injured.nArmyState = HeroItem::kInjuredArmy;
    stHERO resting = Hero(5004, 13, 1, 95);
    resting.nArmyState = HeroItem::kRestingArmy;
    stHERO hungry = Hero(5005, 14, 1, 60);
    hungry.nUse = 1;
    Roster({Hero(5001, 10, 1, 40), Hero(5002, 11, 2, 90), injured, resting, hungry, Hero(5006, 15, 3, 0)});
    setting->EnablePOP(true);
    // The lord and the empty rows never enter; a hungry hero does, and the pick refuses him.
    EXPECT_EQ(Eligible(), (std::vector<int64_t>{5002, 5005, 5001, 5006}));
    EXPECT_TRUE(Stacked(setting->p_Pop));
    EXPECT_EQ(setting->lb_total_hero_number->text, "총 무장 수 : 0");
    EXPECT_EQ(setting->lb_total_unit_number->text, "총 병력 수 : 0");
}

TEST_F(AttackSettingTest, SlotsShowTheHeroTheTroopsOrTheLordAndTheTotalsCountThemAll) {
    Roster({});
    setting->EnablePOP(true);
    setting->nOnBtn = 0;
    // The count is the part before the slash: "40/99" gives 40, and "/99" gives 0 with the no-army
    // sprite although the troop type is still named. A sprite name meaning no troops turns both
    // type and troops into a dash. For the lord the text passed in is not used.
    setting->SetHero(10, "b_item_spears", "40/99", 0, 0, 0, 5001);
    setting->nOnBtn = 1;
    setting->SetHero(12, "병력없음", "0/99", 0, 0, 0, 5006);
    setting->nOnBtn = 2;
    setting->SetHero(11, "b_item_bows", "/99", 0, 0, 0, 5007);
    setting->nOnBtn = 3;
    setting->SetHero(3, "b_item_swords", "ignored", 0, 0, 0, HeroItem::kLordUnique);

    struct Expect {
        const char* portrait;
        const char* troopSprite;
        const char* type;
        const char* troops;
        int32_t count;
        int64_t id;
    };
    const std::vector<Expect> expected{
        {"10", "b_item_spears", "창병", "40/99", 40, 5001},
        {"12", "병력없음", "-", "-", 0, 5006},
        {"11", Setting::kNoArmySprite, "궁병", "/99", 0, 5007},
        // The lord: his troops and id from the roster's first row.
        {"", "b_item_swords", "검병", "50/99", 50, HeroItem::kLordUnique},
    };
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        const Expect& e = expected[k];
        EXPECT_EQ(setting->sprHero[k]->normalSprite, e.portrait);
        EXPECT_EQ(setting->sprunit[k]->spriteName, e.troopSprite);
        EXPECT_EQ(setting->lbunit[k]->text, e.type);
        EXPECT_EQ(setting->lbunitnum[k]->text, e.troops);
        EXPECT_EQ(setting->nunitnum[k], e.count);
        EXPECT_EQ(setting->nHeroUnique[k], e.id);
    }
    EXPECT_EQ(setting->lb_total_hero_number->text, "총 무장 수 : 4");
    // 40 + 0 + 0 + 50 = 90; the lord counts as a hero and his troops are included.
    EXPECT_EQ(setting->lb_total_unit_number->text, "총 병력 수 : 90");
    // Opening again empties every slot.
    setting->EnablePOP(true);
    EXPECT_EQ(Slots(), std::vector<int64_t>(static_cast<size_t>(setting->maxhero), 0));
    EXPECT_EQ(setting->nunit, 0);
}

TEST_F(AttackSettingTest, AutoFillTriesTheFirstHeroesOnceQuietlyAndPicksAreLoudAfterwards) {
    SevenHeroes();
    SetLevel(49);
    setting->EnablePOP(true);
    // Two heroes from within the first five are placed by hand, so the automatic fill is bound to
    // meet them again.
    Pick(0, 5002);
    Pick(1, 5004);
    ASSERT_FALSE(BoxShown());
    setting->OnAuto_Setting();
    // 5001 to 5005 tried once: the two already chosen pass quietly and take their turns.
    EXPECT_EQ(Slots(), (std::vector<int64_t>{5002, 5004, 5001, 5003, 5005}));
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(setting->bolauto);
    EXPECT_EQ(setting->lb_total_hero_number->text, "총 무장 수 : 5");
    // Added in slot order, 350 in all.
    EXPECT_EQ(setting->lb_total_unit_number->text, "총 병력 수 : " + std::to_string(80 + 60 + 90 + 70 + 50));

    // The same repeat that passed quietly during the fill now brings up the box, because bolauto
    // is off again.
    Pick(0, 5001);
    EXPECT_EQ(BoxText(), HeroItem::kHeroChosen);
    CloseBox();
    // The lord may replace the hero in slot 0; it is his second pick, for slot 1, that is refused
    // with his own message.
    Pick(0, HeroItem::kLordUnique);
    Pick(1, HeroItem::kLordUnique);
    EXPECT_EQ(BoxText(), HeroItem::kLordChosen);
}

TEST_F(AttackSettingTest, AutoFillStopsWithTheEligibleAndWithoutAnyOnlySays) {
    Roster({Hero(5001, 10, 1, 40), Hero(5002, 11, 2, 90), Hero(5003, 12, 1, 60)});
    SetLevel(49);
    setting->EnablePOP(true);
    setting->OnAuto_Setting();
    // Three heroes for five slots: they enter by troops, 90, 60 and 40, and the last two slots
    // stay 0 without a message.
    EXPECT_EQ(Slots(), (std::vector<int64_t>{5002, 5003, 5001, 0, 0}));
    EXPECT_FALSE(BoxShown());

    stHERO injured = Hero(5004, 12, 1, 95);
    injured.nArmyState = HeroItem::kInjuredArmy;
    Roster({injured});
    setting->EnablePOP(true);
    setting->OnAuto_Setting();
    EXPECT_EQ(BoxText(), Setting::kNoneEligible);
    EXPECT_EQ(Slots(), std::vector<int64_t>(5, 0));
}

TEST_F(AttackSettingTest, AttackMakesOneCardPerSlotInOrderWithTheDefenceStandingAsOpponent) {
    Roster({Hero(5001, 10, 1, 40), Hero(5002, 11, 2, 90), Hero(5003, 12, 1, 60)});
    Open();
    // The defence has to be placed before the attack starts, since it is what must return as the
    // opponent.
    ASSERT_TRUE(Place(5002, 5, 9));
    const int32_t defended = At(5, 9);

    setting->EnablePOP(true);
    Pick(0, 5003);
    // Slot 1 is left out on purpose: the cards must close the gap and still keep slot order.
    Pick(2, HeroItem::kLordUnique);
    Pick(3, 5001);
    setting->OnAtk();

    EXPECT_EQ(board->whatnow, P_MINIWAR_ARRANGEMENT::kAttack);
    // Slot order; the lord's card from the roster's first row.
    EXPECT_EQ(AttackCards(), (std::vector<int64_t>{5003, HeroItem::kLordUnique, 5001}));
    EXPECT_FALSE(Stacked(setting->p_Pop));
    // The saved defence stands at once, as the opponent's.
    EXPECT_EQ(T(defended).titlestate, Tile::kUnit);
    EXPECT_EQ(T(defended).titlewar.info_nunique, 5002);
    EXPECT_TRUE(T(defended).emnomy);
    EXPECT_FALSE(board->RestorePending());
    // Taken before Settle, so a second restore during settling would show as a difference.
    const std::string placed = Snapshot();
    Settle();
    EXPECT_EQ(Snapshot(), placed) << "the defence comes back once";
}

TEST_F(AttackSettingTest, AnEmptySelectionStartsAnAttackWithoutCards) {
    Roster({Hero(5001, 10, 1, 40)});
    Open();
    setting->EnablePOP(true);
    setting->OnAtk();
    EXPECT_EQ(board->whatnow, P_MINIWAR_ARRANGEMENT::kAttack);
    // No heroes means no cards, but the attack still starts and no box complains.
    EXPECT_TRUE(AttackCards().empty());
    EXPECT_FALSE(BoxShown());
}

TEST_F(AttackSettingTest, SlotButtonsOpenTheRosterForTheirSlot) {
    Roster({Hero(5001, 10, 1, 40)});
    setting->EnablePOP(true);
    // Button names count from 1 and nOnBtn from 0, so OnBtn4 fills slot 3.
    setting->CallByName("OnBtn4");
    EXPECT_EQ(setting->nOnBtn, 3);
    EXPECT_TRUE(Stacked(roster->p_Pop));
    // Tapped directly and not through Pick, which would set nOnBtn itself and hide a button that
    // failed to.
    Row(5001)->OnHero();
    EXPECT_EQ(setting->nHeroUnique[3], 5001);
    EXPECT_FALSE(Stacked(roster->p_Pop));
}

}  // namespace
}  // namespace boardtest
