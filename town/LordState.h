#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/Behaviour.h"

class ReplyFields;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Sprite;
}

// The lord's figures in the town: what the lord-info, money and auto-hunt replies last said. The
// labels of the lord window, the town and the level-up pop-up are written from here in the game's
// number formats, and every screen that needs a figure back (the level for the bag's locks and the
// raid and tower buttons, the shown gold, whether the lord hunts) reads it here, never from a label:
// "#.#" prints 0 as nothing and the separators of "N0" would have to be stripped again. Mana is the
// field battle's own. One instance, on its own object of the "MainGame" scene.
class LordState : public eng::Behaviour {
  public:
    static inline LordState* g_Instance = nullptr;

    // The later features' objects that show the lord or hold his field fighter, each joined where its
    // screens are built. The town's replies and timers tell them what changed, and they read it here
    // or in cGlobalInfos: "OnLordInfo" (the lord-info reply wrote figures), "OnLordMoney" (the money
    // reply wrote nGold), "OnLordName" (a rename wrote the nickname), "OnHuntStart" and "OnHuntStop"
    // (the auto-hunt switch: the fighter steps onto the field or leaves it), "OnLordSkill" (the town's
    // pending skill spends its mana), "OnKingHealEnd" (the heal timer ended a fallen lord's rest). The
    // field fight also answers "ReportField", handed this state, by writing `field` (AskField).
    static constexpr std::string_view kViews = "LordState.Views";

    // The seventeen fields of the lord-info reply, as sent: critical and block without the bonuses
    // of the lord skills active in the field battle.
    struct Figures {
        int32_t nLevel = 0;
        int64_t nExp = 0;
        int64_t nNeedExp = 0;  // experience needed for the next level
        int32_t nAttack = 0;
        int32_t nDefense = 0;
        int32_t nNowHP = 0;
        int32_t nMaxHp = 0;
        float fCritical = 0;
        float fBlock = 0;
        float fEvasion = 0;
        int32_t nSTR = 0;
        int32_t nLEAD = 0;
        int32_t nINT = 0;
        int32_t nATR = 0;
        int32_t nFatigue = 0;
        float fExtraMp = 0;    // added to the base maximum mana
        float fExtraUpMp = 0;  // added to the base mana regeneration

        // nullopt when a field is missing or not a finite number of its kind.
        static std::optional<Figures> Read(const ReplyFields& f);
    };

    // The field fight's lord fighter and mana as the town needs them: the field owns them and
    // writes them here when asked.
    struct Field {
        bool bField = false;    // a field fight is there to answer
        bool bFighter = false;  // it has the lord's fighter
        bool bBattle = false;   // the fighter is in a fight
        int32_t nNowHP = 0;     // the fighter's HP
        float nNowMp = 0;       // the lord's mana
        // What the lord skills active in the field add to critical and block.
        int32_t nCriticalBonus = 0;
        int32_t nBlockBonus = 0;
    };

    Figures figures;
    Field field;
    int64_t nGold = 0;
    int64_t nFood = 0;
    int64_t nCash = 0;  // gems

    static LordState* Create(eng::GameObject* parent);

    // The lord's level; 0 outside the town.
    static int32_t Level();
    // Whether the lord hunts by himself; off outside the town.
    static bool AutoHunt();

    // The atlas of the lord's figure at a level: the battle figures below 50, the new masters from
    // 50 to 99, the first characters from 100.
    static const char* FigureAtlas(int32_t level);
    static constexpr int32_t kNewMasterLevel = 50;

    // The field fight's figures at this moment; all empty without a field fight or outside the town.
    static Field AskField();

    // A lord figure in a later screen takes the higher sets by level, never a lower one.
    static void RaiseFigureAtlas(eng::ui::Sprite* figure, int32_t level);

    // The auto-hunt switch: the flag, with the town button's sprite and caption that show it.
    void SetAutoHunt(bool on);

    // Number texts as the lord's labels print them.
    static std::string Grouped(int64_t v);  // "N0": 1,500 and -500
    static std::string Percent(float v);    // "#.#" then "%": 37%, 2.5%, and % alone for 0
    // The lord window's experience: "340 / 1,000", "33.33%" and the gauge's fill. With no
    // experience needed (0 or less) the lord is at the top: "100%" and a full gauge.
    std::string ExpText() const;
    std::string ExpPercentText() const;
    float ExpFill() const;
    std::string HPText() const;  // "420 / 500"
    // A share for a gauge; 0 when the whole is 0 or less.
    static float Fill(float part, float whole);

    void Awake() override;
    void OnDestroy() override;

  private:
    bool bAutoHunt_ = false;
};
