#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Sprite;
class TweenPosition;
}  // namespace eng::ui
class AnimationItem;

// Animation states of a field fighter, by number as the game code passes them (SetAni(STAY)).
// DEFENSE, EVASION and HIT are the reactions of the fighter that is struck; SKILL is a named boss's
// skill, SKILL1 to SKILL5 the lord's.
enum Enum_BattleAni : int32_t {
    STAY = 0,
    WALK = 1,
    ATTACK1 = 2,
    ATTACK2 = 3,
    SKILL = 4,
    DEFENSE = 5,
    EVASION = 6,
    HIT = 7,
    DIE = 8,
    SKILL1 = 9,
    SKILL2 = 10,
    SKILL3 = 11,
    SKILL4 = 12,
    SKILL5 = 13,
};

// A figure of the field hunt: the lord's own fighter or a monster the server made appear. The turn
// scheduler (BattleManager) puts the fighters into their states; each fighter turns its state into a
// pose on a 0.3-second tick and takes its damage on the ticks of its reaction, reporting both HP
// values after every blow and the kill on its death tick.
class Monster : public eng::Cloneable<Monster, eng::Behaviour> {
  public:
    static constexpr const char* kLordName = "군주";
    static constexpr float kTickSeconds = 0.3f;
    // Fighter kinds (nType).
    static constexpr int32_t kLord = 0;
    static constexpr int32_t kBeast = 1;
    static constexpr int32_t kHuman = 2;
    static constexpr int32_t kNamed = 3;
    static constexpr int32_t kElite = 4;

    // Which ticks of the struck monster's reaction take damage for a lord skill, and how hard.
    struct SkillDamage {
        int32_t nSkillType;
        int32_t firstTick;  // damage on firstTick, firstTick + step, ... while count lasts
        int32_t step;
        int32_t count;
        float factor;
        bool whole;  // whole-number arithmetic (factor 1), else floating point
        bool Hits(int32_t tick) const;
    };
    // The row of a skill; null for a skill that deals no damage (3 and unknown values).
    static const SkillDamage* DamageOf(int32_t nSkillType);
    // One blow's damage before rounding: attack A (times factor) against defence D.
    static float BlowDamage(int32_t A, int32_t D, float factor, bool whole, bool blocked, bool critical);
    // The HP a blow of that damage takes: the nearest whole number, halves to the even one.
    static int32_t HPLost(float damage);
    // The defender's HP after `blows` ordinary (not critical) blows, as SetHP would leave it.
    static int64_t HPAfter(int32_t HP, int32_t blows, float damage);

    int64_t nUnique = 0;         // spawn serial, unique among the battle spots
    int32_t nMonsterUnique = 0;  // the server's id of the monster
    int32_t nType = kLord;
    std::string strName;  // every pose is a sprite named strName followed by a suffix
    eng::ui::Sprite* spr_Shadow = nullptr;
    eng::ui::Label* lb_Level = nullptr;
    int32_t nHP = 100;
    int32_t nNowHP = 100;
    int32_t nAttack = 10;
    int32_t nDefense = 0;
    float nEvasion = 10;  // chances in percent
    float nDefensePer = 10;
    float nCritical = 10;
    eng::ui::Sprite* spr_Characters = nullptr;
    eng::ui::Sprite* spr_HPNowGage = nullptr;
    eng::ui::Sprite* spr_HPPastGage = nullptr;
    Enum_BattleAni ani_State = Enum_BattleAni::STAY;
    int32_t nFrame_Characters = 0;
    float fTime_Characters = 0;
    eng::ui::TweenPosition* twPos = nullptr;
    eng::ui::Label* lb_State = nullptr;  // floating damage or state text
    bool bAttackSuc = false;             // this fighter's current blow landed
    eng::ui::Sprite* spr_SkillGage = nullptr;
    int32_t nSkillGage = 1;  // gauge gain per attack tick, in hundredths
    bool bBattle = false;    // on the lord: a fight is under way
    AnimationItem* ani_Spark = nullptr;
    AnimationItem* ani_Spark2 = nullptr;
    AnimationItem* ani_Spark3 = nullptr;
    AnimationItem* ani_Defense = nullptr;
    int32_t nPotionCount = 0;
    AnimationItem* Ani_Die = nullptr;  // on the lord: the resurrection icon

    // Drop boxes: the boxes a kill brings, and the items they reveal above the body.
    eng::GameObject* obj_Item1 = nullptr;
    eng::GameObject* obj_Item2 = nullptr;
    eng::GameObject* obj_Item3 = nullptr;
    eng::GameObject* obj_Item4 = nullptr;
    eng::GameObject* obj_Item5 = nullptr;
    eng::ui::Button* btn_Box1 = nullptr;
    eng::ui::Button* btn_Box2 = nullptr;
    eng::ui::Button* btn_Box3 = nullptr;
    eng::ui::Button* btn_Box4 = nullptr;
    eng::ui::Button* btn_Box5 = nullptr;
    eng::ui::Sprite* spr_Item1 = nullptr;
    eng::ui::Sprite* spr_Item2 = nullptr;
    eng::ui::Sprite* spr_Item3 = nullptr;
    eng::ui::Sprite* spr_Item4 = nullptr;
    eng::ui::Sprite* spr_Item5 = nullptr;
    eng::ui::Sprite* spr_Light1 = nullptr;
    eng::ui::Sprite* spr_Light2 = nullptr;
    eng::ui::Sprite* spr_Light3 = nullptr;
    eng::ui::Sprite* spr_Light4 = nullptr;
    eng::ui::Sprite* spr_Light5 = nullptr;
    int32_t nDropBoxCount = 0;
    eng::ui::Label* lb_Value1 = nullptr;
    eng::ui::Label* lb_Value2 = nullptr;
    eng::ui::Label* lb_Value3 = nullptr;
    eng::ui::Label* lb_Value4 = nullptr;
    eng::ui::Label* lb_Value5 = nullptr;
    int32_t nBoxItemType1 = 0;
    int32_t nBoxItemType2 = 0;
    int32_t nBoxItemType3 = 0;
    int32_t nBoxItemType4 = 0;
    int32_t nBoxItemType5 = 0;
    int32_t nBoxItemValue1 = 0;
    int32_t nBoxItemValue2 = 0;
    int32_t nBoxItemValue3 = 0;
    int32_t nBoxItemValue4 = 0;
    int32_t nBoxItemValue5 = 0;
    bool bOpen = false;
    float fTime = 0;
    int32_t nFrame = 0;
    bool bTurnItem = false;

    int32_t nCharacterTpye = 0;  // 100: the figure's atlas is "Characters1"; 0: starts on "_대기2"
    AnimationItem* ani_bottomEffect = nullptr;
    eng::ui::Sprite* spr_BG_HP = nullptr;
    int32_t nUseAuto = 0;  // 1: placed beside the lord by the automatic hunt
    int32_t nSpot = 0;     // battle spot index; 10 beside the lord
    eng::ui::Sprite* spr_Sturn = nullptr;
    eng::ui::Sprite* spr_PowerUp = nullptr;  // the lord's awakening effect, with its frame animation
    int32_t nSkillType = 0;                  // on the battle monster: the lord's skill of this turn
    bool bPotioning = false;                 // on the lord: a potion request awaits its reply
    eng::ui::Button* btn_Figure = nullptr;   // the figure's tap area

    // Builds a figure named name under parent with every widget a fighter shows.
    static Monster* Create(const char* name, eng::GameObject* parent);

    bool IsLord() const { return strName == kLordName; }

    void SetAni(Enum_BattleAni state);
    // Applies a blow's damage to this fighter and reports both HP values.
    void SetHP(float damage);
    // The floating text: 0 critical damage, 1 damage, 2 evasion, 3 block.
    void SetLabelState(int32_t style, std::string_view text);
    // The look of the floating text in a style (size, colour, gradient), which the raid's figures
    // share; another style leaves the label's look as it is.
    static void StyleStateLabel(eng::ui::Label& label, int32_t style);
    bool bCheckEvasion();
    bool bCheckDefense();
    // This fighter's HP bar from its HP; empty when the maximum is 0 or less.
    void DrawHP();
    // The town screen's HP figures and bar, from the lord's fighter.
    static void ShowTownHP(const Monster& lord);
    // The figure turned to face left (rotation 0; figures are drawn facing left) or right.
    void Face(bool left);
    // The lord's resurrection icon stopped on its last frame and hidden.
    static void StopResurrectionIcon();

    // Called by name.
    void OnMonster();
    void OnAutoMonster();
    void OnDie();
    void EatPotion();
    void ClearMonster();
    // Drop boxes: shown by nDropBoxCount, opened a second later; items revealed as they turn.
    void DropBox();
    void OnBox();
    void SetItem1(int32_t nItemType, int32_t nValue) { SetItem(1, nItemType, nValue); }
    void SetItem2(int32_t nItemType, int32_t nValue) { SetItem(2, nItemType, nValue); }
    void SetItem3(int32_t nItemType, int32_t nValue) { SetItem(3, nItemType, nValue); }
    void SetItem4(int32_t nItemType, int32_t nValue) { SetItem(4, nItemType, nValue); }
    void SetItem5(int32_t nItemType, int32_t nValue) { SetItem(5, nItemType, nValue); }
    // Puts a dropped item into the first empty slot; false when all five are taken.
    bool AddBoxItem(int32_t nItemType, int32_t nValue);

    const eng::MethodTable& Methods() const override;
    void Start() override;
    void Update() override;
    void OnCloned(const eng::CloneMap& map) override;

  private:
    void SetItem(size_t n, int32_t nItemType, int32_t nValue);
    void LightStep();
    void TurnItems();
    void Tick();
    void TickAttack1();
    void TickAttack2();
    void TickBossSkill();
    void TickDefense();
    void TickEvasion();
    void TickHit();
    void TickDie();
    void TickSkill1();
    void TickSkill2();
    void TickSkill4();
    void TickSkill5();

    void Pose(std::string_view suffix);
    void Pose(std::string_view suffix, int32_t tick);
    void SetDepth(int depth);
    void GaugeStep();
    void Spark(AnimationItem* ani, const char* frames) const;
    void SetAwakening(const char* atlas, const char* frames) const;
    bool AwakeningShown() const;
    // The damage rule of a reaction tick; ends the fight when the blow kills.
    void TakeBlow(bool blocked);
    void MonsterDied(bool blocked);
    void LordDied();
};
