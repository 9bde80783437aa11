#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Panel;
class ScrollView;
class Sprite;
}  // namespace eng::ui
class TowerUnit;

// The tower's battle screen: the director of one floor. It owns the lord's figures (HP, MP, attack,
// defence), the live player units, the cooldowns, the clock and the loss rule; the enemy gate
// (cloddoor, a child of its field) brings the floor's monsters and decides the win.
//
// A floor starts when the army setup, on the server's admission, writes maxhp, userATK,
// userDefens, nmainLoyalty, unitinfo, lbstage and userexp, runs ResetBattle, shows the screen and
// starts the gate's script for the floor.
class P_CLOUDTOWER_MAINGAME : public eng::Behaviour {
  public:
    static inline P_CLOUDTOWER_MAINGAME* g_Instance = nullptr;

    // The tower's unit kinds (the setup takes the kind from the army sprite of the hero's troops;
    // the tower's 6 is the cannon and 7 the shield). Rows in kind order.
    struct Kind {
        int32_t kind;
        const char* armySprite;
        const char* word;  // the type label, and what every sprite name of the unit begins with
        const char* icon;  // the button's icon
        int32_t cooltime;  // seconds
        int32_t mp;        // base MP cost
    };
    static const std::array<Kind, 8> kKinds;

    // Skill tiers by army weight (userexp), lowest first: a tier holds from its fromExp on.
    struct Tier {
        int32_t fromExp;
        int32_t swordcount;
        int32_t skillmp;
        int32_t recoverint;
        int32_t swordPercent;  // one blade's damage, in percent of the lord's attack
    };
    static const std::array<Tier, 5> kTiers;
    static const Tier& TierOf(int32_t exp);

    // Cannon blast damage by the cannon group's level 1 to 5 (a level-5 group blasts as level 4);
    // none for other levels.
    static std::optional<float> CannonBlast(int32_t level);

    // One of the five groups of the army string: kind, level, skill value (troops × 0.1).
    struct Group {
        int32_t kind = 0;
        int32_t level = 1;
        float skill = 0;
    };
    using Army = std::array<Group, 5>;
    // The army string's five groups; nullopt unless it has exactly 15 fields whose kinds and levels
    // are whole numbers and skill values numbers.
    static std::optional<Army> ReadArmy(std::string_view unitinfo);
    static constexpr const char* kEmptyArmy = "0|1|0|0|1|0|0|1|0|0|1|0|0|1|0";

    // The lord's walk along the lane and the field's scroll, in the lane's units.
    static constexpr float kWalkLeftEnd = -206;
    static constexpr float kWalkRightEnd = 680;
    static constexpr float kScrollFrom = 70;
    static constexpr float kLordY = 196;
    static constexpr float kMaxPlaytime = 600;

    // Figures of the floor.
    float maxmp = 100;  // of the scene
    float nowmp = 0;
    float maxhp = 0;
    float nowhp = 0;
    float userATK = 0;
    float userDefens = 0;
    int32_t userexp = 0;  // army weight: the four heroes' weights
    int32_t skillmp = 0;
    int32_t recoverint = 0;
    int32_t swordcount = 0;
    float sworddmg = 0;
    int32_t swordmake = 0;
    int32_t nmainLoyalty = 0;  // the setup's loyalty sum; the reset turns it into the MP cost cut
    std::array<int32_t, 5> cooltime{};
    std::array<int32_t, 5> usemp{};
    float coolmanager1 = 0;
    float coolmanager2 = 0;
    float coolmanager3 = 0;
    float coolmanager4 = 0;
    float coolmanager5 = 0;
    float coolrecover = 0;
    float coolsword = 0;
    float coolnoAtk = 0;
    float canonoATK = 0;
    float playtime = 0;
    int32_t anistate = 0;  // the lord: 0 idle, 1 attack A, 2 attack B, 3 fallen, 4 walk
    float anittime = 0;
    bool bAni = false;
    bool bolunit = false;  // unit buttons allowed
    bool bolice = false;
    float ranx = 0;  // the lord's field x when the sword skill was pressed
    std::string unitinfo = kEmptyArmy;
    std::vector<eng::Ref<eng::GameObject>> Unitlist;  // live units, nearest the gate first

    // The screen.
    eng::ui::Panel* p_Pop = nullptr;    // object "P_CLOUDTOWER_MAINGAME"
    eng::ui::ScrollView* SV = nullptr;  // the lane's view, one depth above p_Pop
    eng::ui::Label* lbstage = nullptr;
    std::array<eng::ui::Label*, 5> lb_usemp{};
    std::array<eng::ui::Label*, 5> lb_Cool{};
    std::array<eng::ui::Label*, 5> lb_unilevel{};
    std::array<eng::ui::Button*, 5> unitmainbtn{};
    std::array<eng::ui::Sprite*, 5> unitBtn{};
    std::array<eng::ui::Sprite*, 5> unitBtncool{};
    eng::ui::Label* lb_Time = nullptr;
    eng::ui::Label* lbsowrdmp = nullptr;
    eng::ui::Label* lbrecovermp = nullptr;
    eng::ui::Label* lb_hp = nullptr;
    eng::ui::Label* lb_mp = nullptr;
    eng::ui::Sprite* spr_hpgage = nullptr;
    eng::ui::Sprite* spr_mpgage = nullptr;
    eng::ui::Label* lb_recover = nullptr;
    eng::ui::Label* lb_sword = nullptr;
    eng::ui::Label* lbNOATK = nullptr;
    eng::ui::Sprite* spr_recover = nullptr;
    eng::ui::Sprite* spr_sword = nullptr;
    eng::ui::Sprite* SPRNOATK = nullptr;
    eng::ui::Button* btnrecover = nullptr;
    eng::ui::Button* btnsword = nullptr;
    eng::ui::Button* btnatk = nullptr;
    eng::ui::Button* btnright = nullptr;
    eng::ui::Button* btnleft = nullptr;
    // Unit templates by kind, kept hidden; a kind without one makes no unit.
    std::array<eng::GameObject*, 8> unit{};
    eng::GameObject* father = nullptr;  // the units' container on the field
    eng::GameObject* grid = nullptr;    // the field, which scrolls
    eng::GameObject* colrecover = nullptr;
    eng::GameObject* objsword = nullptr;
    eng::GameObject* objuseratk = nullptr;
    eng::GameObject* snowskill = nullptr;
    std::array<eng::GameObject*, 3> effectobj{};
    eng::ui::Sprite* objuser = nullptr;    // the lord's figure
    eng::GameObject* templates = nullptr;  // hidden holder of the templates

    // Builds the screen, its field, the gate and the templates under parent, parked.
    static P_CLOUDTOWER_MAINGAME* Create(eng::GameObject* parent);

    void EnablePOP(bool OnOff);
    void ResetBattle();
    void UserLevelSet(int32_t exp);
    void BtnSet(int32_t btnnum, int32_t unit, int32_t level);
    void OnUNIT1() { OnUnit(1); }
    void OnUNIT2() { OnUnit(2); }
    void OnUNIT3() { OnUnit(3); }
    void OnUNIT4() { OnUnit(4); }
    void OnUNIT5() { OnUnit(5); }
    void AddUnit(int32_t unittype, int32_t level, float skills);
    void OnRecovery();
    void OnSKill();
    void Flat();
    void fight(float colatk);
    void userdeath();
    void clear();
    void clearun();
    void clearuns();
    void icemagic(bool OnOff);
    void outcaptimskill();
    void OnExit();
    // The lord-info reply's notice (LordState::kViews): the lord's figure takes the atlas of his level.
    void OnLordInfo();

    eng::Routine mpup();
    eng::Routine sworddown();
    eng::Routine recoverco();
    eng::Routine offef();

    // Remaining cooldown of unit button 1 to 5.
    float& Cooldown(int32_t button);
    // The lord's x on the field (the lord stands beside the field, which scrolls).
    float LordFieldX() const;
    // The unit component of a unit figure; null for a figure that is gone or carries none.
    static TowerUnit* UnitOf(const eng::GameObject* figure);
    void ShowMP();
    void ShowHP();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // A button set for kind 0 (its icon "병과판") is empty for every rule.
    bool Empty(size_t button) const;
    void OnUnit(int32_t k);
    void UnitButtonsFirstPass();
    void RunClock();
    void UnitButtonsSecondPass();
    void SkillButtons();
    void MoveLord();
    void LordFrames();
    void SortUnits();
    void Strike(const char* windUp, const char* blow);

    std::array<int32_t, 5> buttonKind_{};  // the kind each button was set for
    bool strikeArmed_ = false;             // this swing's strike has been made
    int64_t strikeFrame_ = 0;              // the frame it was made in
    double clock_ = 0;                     // playtime, without the drift of a float sum
};
