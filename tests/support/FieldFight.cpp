/*
 * Sets up a fight on the field directly in the game objects. StartFight marks the lord as
 * fighting, gives the monster its figures through SetFigures, places the lord, and starts the
 * user's turn only once all of that is in place.
 */
#include "support/FieldFight.h"

#include "army_battle/BattleManager.h"
#include "army_battle/Monster.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "town/MainGameUIManager.h"

namespace testsupport {

void SetFigures(Monster& fighter, const FightFigures& figures) {
    fighter.nHP = figures.hp;
    fighter.nNowHP = figures.hp;
    fighter.nAttack = figures.attack;
    fighter.nDefense = figures.defense;
    fighter.nEvasion = figures.evasion;
    fighter.nDefensePer = figures.block;
    fighter.nCritical = figures.critical;
    fighter.DrawHP();
    // Without this the past gauge could still show the HP from before.
    if (fighter.spr_HPPastGage && fighter.spr_HPNowGage)
        fighter.spr_HPPastGage->fillAmount = fighter.spr_HPNowGage->fillAmount;
}

void StartFight(Monster& monster, const FightFigures& figures) {
    BattleManager* field = BattleManager::g_Instance;
    // Returns silently when there is no field or no lord.
    if (!field || !field->Monster_User) return;
    if (MainGameUIManager* town = MainGameUIManager::g_Instance) town->OnBattle();
    Monster& lord = *field->Monster_User;
    lord.bBattle = true;
    field->tempMonster = &monster;
    field->Monster_Battle = &monster;
    // Only the monster gets figures here; the lord keeps its own.
    SetFigures(monster, figures);
    if (monster.twPos) monster.twPos->enabled = false;
    monster.Face(true);
    monster.SetAni(Enum_BattleAni::STAY);
    // A monster at x 300 with a distance of 120 puts the lord at x 180.
    const eng::Vec3 at = monster.gameObject()->localPosition;
    lord.gameObject()->localPosition = {
        at.x - static_cast<float>(BattleManager::DistanceFromLord(monster.strName)), at.y, 0};
    field->UserAttackTurn();
}

}  // namespace testsupport
