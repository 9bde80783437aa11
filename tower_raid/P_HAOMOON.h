#pragma once

#include <array>
#include <cstdint>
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
class Sprite;
}  // namespace eng::ui
class Haomoonmonster;

// The raid panel: the lord alone on the left against 50 monsters that walk in from the right over
// 25 stages on a stage clock, with four skills and up to three potions. The server grants the entry,
// checks each potion, draws the bonus item and takes the report; the fight runs here. Its clock and
// its list of monsters are looked after every frame, open or not: closed, the clock stands still
// and the list is empty.
class P_HAOMOON : public eng::Behaviour {
  public:
    static inline P_HAOMOON* g_Instance = nullptr;

    static constexpr int32_t kLastStage = 25;
    static constexpr int32_t kMonsters = 50;
    static constexpr int32_t kEntries = 3;     // a day
    static constexpr int32_t kMaxPotions = 3;  // a raid
    static constexpr size_t kPotionSlot = 3;   // of the lord window's equipment slots
    static constexpr float kFirstStageSeconds = 7;
    static constexpr float kStageSeconds = 10;
    static constexpr float kSpawnStep = 3;  // seconds between the spawns of one stage
    static constexpr float kRemoveDelay =
        0.6f;  // a fallen monster's figure lasts as long in the list's stead
    static constexpr float kWalkSeconds = 3;
    static constexpr float kWalkFromX = 483;
    static constexpr float kArrivedX = -105;
    static constexpr int kLowestY = -65;
    static constexpr int kHighestY = 55;
    static constexpr int kKillStep = 5;  // the next-kill label counts down to each fifth kill
    static constexpr const char* kNoPotion = "d_potion";
    static constexpr const char* kBattleAtlas2 = "Atlas/Battle2";
    static constexpr const char* kQuitText = "정말 하오문 전투를 중단하시겠습니까?";

    // A monster kind by the stage at its spawn. Every kind has level 100, critical 3, block 2 and
    // evasion 1; its name starts every sprite name of its figure.
    struct Kind {
        int32_t firstStage;
        int32_t lastStage;
        const char* name;
        float attack;
        float hp;
        int32_t exp;        // what its fall adds to EXP
        const char* atlas;  // null: the template's
    };
    static constexpr float kKindLevel = 100;
    static constexpr float kKindCritical = 3;
    static constexpr float kKindBlock = 2;
    static constexpr float kKindEvasion = 1;
    // The kinds in stage order.
    static const std::array<Kind, 10>& Kinds();
    // The kind of a stage (stages past the table take the last kind).
    static const Kind& KindOfStage(int32_t stage);
    // The kind of a name; null for a name outside the table.
    static const Kind* FindKind(std::string_view name);
    // How many monsters a stage brings, kSpawnStep seconds apart from its start.
    static int32_t SpawnsOfStage(int32_t stage);
    // The EXP of a whole raid: every monster of the schedule by the kind of its spawn's stage.
    static int32_t FullRaidExp();

    eng::ui::Panel* p_Pop = nullptr;        // object "P_HAOMOON"
    eng::ui::Sprite* spr_use = nullptr;     // the potion's picture: the potion button draws on it
    eng::ui::Sprite* spr_skill0 = nullptr;  // the potion button can be pressed
    eng::ui::Sprite* spr_skill1 = nullptr;  // cool-down fills of ultimate, splash, awakening, smite
    eng::ui::Sprite* spr_skill2 = nullptr;
    eng::ui::Sprite* spr_skill3 = nullptr;
    eng::ui::Sprite* spr_skill4 = nullptr;
    eng::ui::Label* lbstage = nullptr;
    eng::ui::Label* lb_kill_number = nullptr;
    eng::ui::Label* lb_next_kill_number = nullptr;
    eng::ui::Label* lb_step = nullptr;  // seconds left in the stage
    eng::ui::Label* lb_number_of_use = nullptr;
    eng::ui::Label* lb_cooltime_ulti = nullptr;
    eng::ui::Label* lb_cooltime_splsh = nullptr;
    eng::ui::Label* lb_cooltime_awakening = nullptr;
    eng::ui::Label* lb_cooltime_smite = nullptr;
    int32_t count = kEntries;  // raid entries left today; the raid-count reply writes it
    int32_t potion = kMaxPotions;
    int32_t pokind = 0;                                   // heal kind of the equipped potion, 0 to 2
    std::array<float, 4> skillcool = {60, 80, 100, 120};  // ultimate, splash, awakening, smite
    int32_t stage = 1;
    int32_t kill = 0;  // monsters removed after their fall
    int32_t EXP = 0;
    int32_t nextkill = kKillStep;
    int32_t ready = 0;  // arrived and not yet removed; the lord attacks only while it is above 0
    eng::GameObject* sprmonster = nullptr;  // the monster template
    eng::GameObject* father = nullptr;      // where the monsters walk
    eng::ui::Button* btnpo = nullptr;       // the potion button
    float po = 60;                          // seconds since the ultimate, splash, awakening and smite
    float un = 80;
    float criti = 100;
    float criup = 120;
    float maintime = kStageSeconds;  // seconds left in the stage
    bool bolpo = false;              // the ultimate's, splash's, awakening's, smite's cool-down runs
    bool bolun = false;
    bool bolxr = false;
    bool bolup = false;
    bool bolfin = false;                            // the stage clock runs
    std::vector<eng::Ref<Haomoonmonster>> monster;  // in spawn order; the first is the lord's target
    eng::ui::Sprite* spr_HaomoonBG = nullptr;

    // Builds the panel under parent, parked and in the state closing leaves it.
    static P_HAOMOON* Create(eng::GameObject* parent);

    // The panel stands open (from an entry until the report closes it).
    bool IsOpen() const;

    // true: a raid starts, with the lord's figures and potion as they stand; once open, a second
    // opening is refused. false: the raid is closed, its monsters and pending spawns gone.
    void EnablePOP(bool OnOff);
    // Entry after the raid count: the paid offer with no entry left, else the confirm box.
    void OnEnter();
    // One monster of the current stage walks in; nothing while closed. Also a timed call.
    void AddMonster();
    void LbUpdate();
    // Takes fallen monsters off the list and counts them.
    void clearmis();
    void desmon();
    // Buttons.
    void OnUseHp();
    void OnUlti();
    void OnSplsh();
    void OnUseAwakening();
    void OnSmite();
    void OnCancel();
    void OnReward();
    // The accepted potion.
    void OnPotionEat();
    // The splash: every monster of the list but the last.
    void OnSPlash(float nakt);
    // The last stage cleared: the bonus draw is asked for.
    void endsall();
    // Every monster figure gone.
    void failed();
    // The raid's end with its rewards: the fight stops, the result pop-up opens with the kills'
    // rewards.
    void AddReward();

    // Asks the server for the bonus draw of this raid (also the quit box's OK).
    void AskBonus();
    // The spawns still due as timed calls bring no one: the raid has ended.
    void CancelSpawns();
    // A bonus reply: taken once while the open raid has asked for one and has none yet (any other
    // is logged and dropped); opens the result with it.
    void TakeBonus(int32_t item, int32_t value);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Skill;
    static const std::array<Skill, 4>& Skills();
    void PressSkill(const Skill& skill);
    void RunCooldowns();
    void RunStageClock();
    void WriteClosedState();
    void ReadLordFigures();
    void TakePotion();
    void SwitchPotionOff();
    bool LordFallen() const;

    bool bBonusAsked_ = false;  // this raid has asked for its bonus
    bool bBonusIn_ = false;     // and taken the answer
};
