#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/stHERO.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "miniwar/NOWWARINFO.h"
#include "miniwar/saveWARINFO.h"

class PF_MINIWAR_ARMY_ARRANGEMENT;
class PF_MINIWAR_SETHERO;
class P_MINIWAR_BATTLESTART;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Grid;
class Label;
class Panel;
class ScrollView;
class Sprite;
}  // namespace eng::ui

// The board war's board: 144 tiles on which the player lays out a defence of obstacles and heroes
// (rows 7 to 12), places attacking heroes (rows 1 and 2) and fights a turn battle against the
// computer, whose units are his own saved defence. It keeps the mode, the obstacle stock, the
// hero cards units are placed from, the saved defence layout and the unit counts of the battle.
// Everything lives in memory for as long as the town; nothing is sent.
class P_MINIWAR_ARRANGEMENT : public eng::Behaviour {
  public:
    static inline P_MINIWAR_ARRANGEMENT* g_Instance = nullptr;

    // Modes (whatnow).
    static constexpr int32_t kObstacles = 0;
    static constexpr int32_t kDefence = 1;
    static constexpr int32_t kAttack = 2;
    static constexpr int32_t kBattle = 3;
    // Obstacle kinds (nowtower, the stock): barricade, trap, big trap, tower.
    static constexpr int32_t kNoObstacle = -1;
    static constexpr int32_t kObstacleKinds = 4;

    static constexpr int kDepth = 150;  // above the town and its lists, below the pop-up stack
    static constexpr int kMenuShownDepth = 206;
    static constexpr int kMenuHiddenDepth = -300;
    static constexpr float kRestoreDelay = 0.5f;

    // A roster row as the board took it when the hero setting opened: the roster rebuilds its rows
    // on every hero list, so the board keeps its own copy of what its cards are made from.
    struct HeroRow {
        int64_t nUnique = 0;  // -1 the lord, 0 an empty row
        int32_t nHeroType = 0;
        bool hungry = false;
        stHERO stItem;
    };

    NOWWARINFO nowwarin;
    eng::ui::Panel* p_Pop = nullptr;   // the board; shown at (0, 0), hidden at (1500, 0)
    eng::ui::Panel* p_Pop1 = nullptr;  // hero-setting side; shown at (0, 30), hidden at (1500, 30)
    eng::ui::Panel* p_Pop2 = nullptr;  // attack-placement side; shown at x 0, hidden at x 1500
    eng::ui::Panel* p_Pop3 = nullptr;  // the battle; shown at x 0, hidden at x 1500
    // Tile menus, shown at depth kMenuShownDepth on the touched tile, hidden at kMenuHiddenDepth.
    eng::ui::Panel* atksetmenu = nullptr;    // battle: attack, move
    eng::ui::Panel* towersetmenu = nullptr;  // obstacle: demolish
    eng::ui::Panel* armysetmenu = nullptr;   // unit: information, replace, withdraw
    eng::ui::Button* tower = nullptr;        // the tower button, opened at lord level 70
    eng::ui::Button* trip = nullptr;         // the trap button, opened at lord level 50
    // Covers over the obstacle buttons, in pairs: 0-1 big trap, 2-3 tower, 4-5 barricade, 6-7 trap;
    // covers 1 and 3 carry a label.
    std::array<eng::GameObject*, 8> blockobj{};
    std::array<eng::ui::Label*, 8> blocklabel{};
    std::array<eng::GameObject*, kObstacleKinds> usedwp{};  // selection marks of the obstacle buttons
    eng::ui::Grid* grid = nullptr;                          // defence cards
    eng::ui::Grid* gridATK = nullptr;                       // attack cards
    eng::ui::ScrollView* SV = nullptr;                      // the attack cards' view
    eng::ui::ScrollView* SV_HERO_SETTING_LIST = nullptr;
    eng::ui::Sprite* box1 = nullptr;  // the board's tab: "btn_03" while shown, "box01" while hidden
    eng::ui::Sprite* heroBG = nullptr;
    eng::ui::Sprite* towerBG = nullptr;
    eng::ui::Label* lb_Barricade_number = nullptr;
    eng::ui::Label* lb_Trap_number = nullptr;
    eng::ui::Label* lb_Big_Trap = nullptr;
    eng::ui::Label* lb_tower = nullptr;
    eng::ui::Label* lb_limit_army = nullptr;  // "출전 가능 부대 " sethero "/" maxhero
    eng::ui::Panel* obj_Heroinfo = nullptr;   // unit information; shown at (0, 0), hidden at (1500, 0)
    eng::ui::Sprite* spr_info_profile = nullptr;
    eng::ui::Sprite* spr_loyalty_exp = nullptr;
    eng::ui::Sprite* spr_training_exp = nullptr;
    eng::ui::Sprite* spr_cheat_exp = nullptr;
    eng::ui::Label* lb_info_str_number = nullptr;
    eng::ui::Label* lb_info_hero_nickname = nullptr;
    eng::ui::Label* lb_info_lead_number = nullptr;
    eng::ui::Label* lb_info_atr_number = nullptr;
    eng::ui::Label* lb_info_int_number = nullptr;
    eng::ui::Label* lb_info_unit_title = nullptr;
    eng::ui::Label* lb_info_atk_number = nullptr;
    eng::ui::Label* lb_info_hp_number = nullptr;
    eng::ui::Label* lb_info_def_number = nullptr;
    eng::ui::Label* lb_info_move_number = nullptr;
    eng::ui::Label* lb_info_loyalty_number = nullptr;
    eng::ui::Label* lb_info_training_number = nullptr;
    eng::ui::Label* lb_info_l_cheat_number = nullptr;
    eng::GameObject* setdefence = nullptr;  // the obstacle tab's content
    eng::GameObject* hero = nullptr;        // the hero tab's content
    eng::GameObject* objhero = nullptr;     // the card template, inactive
    int32_t maxhero = 5;
    int32_t nowtower = kNoObstacle;
    int32_t whatnow = 0;
    int32_t bari = 3;
    int32_t trap = 3;
    int32_t bigtrap = 3;
    int32_t ntower = 3;
    int32_t nowtitle = 0;
    int32_t sethero = 0;
    int32_t delnow = 0;
    int32_t movetile = 0;
    bool movemode = false;
    bool bolloK = false;
    bool autosettitle = false;
    bool bolfight = false;
    std::vector<PF_MINIWAR_ARMY_ARRANGEMENT*> armylist;  // the 144 tiles; position = index
    std::vector<HeroRow> lHero;
    std::vector<eng::Ref<eng::GameObject>> useHero;  // defence cards, in grid
    std::vector<eng::Ref<eng::GameObject>> ATKHero;  // attack cards, in gridATK
    std::vector<saveWARINFO> svw;                    // the saved defence layout, one entry a tile
    int32_t myarm = 0;
    int32_t youarm = 0;
    P_MINIWAR_BATTLESTART* battle = nullptr;  // the controller on p_Pop3

    // Builds the board under parent, parked, with its sides, battle panel and menus hidden.
    static P_MINIWAR_ARRANGEMENT* Create(eng::GameObject* parent);

    // ---- Opening, sides and modes ----
    // true: the board shown in hero setting (hero limit and locked buttons by the lord's level),
    // the lobby tabs and the result closed; false: the attack side and the board hidden, no move
    // pending.
    void EnablePOP(bool OnOff);
    // The hero-setting side; on rebuilds the cards and puts the saved defence back 0.5 s later,
    // off destroys the defence cards.
    void Enavlebattleset(bool OnOff);
    // The attack-placement side; off destroys the attack cards.
    void Enavlebattle(bool OnOff);
    // The battle panel with its counters; off forgets the counts and re-arms the clock.
    void Enavlestartbattle(bool OnOff);
    void Sethero();
    void setdefences();
    void OnBarricade();
    void OnTrap();
    void OnBig_Trap();
    void OnTower();

    // ---- The saved defence ----
    void setdefencess();
    eng::Routine autosett();
    void resaved();
    void savetitlelist(int32_t titlenums, int32_t nHeroType, const std::string& heroname,
                       const std::string& sprarmyname, const std::string& nlevel, const std::string& armynum,
                       float nLoyalty, float nMorale, float nTraing, int64_t nUnique, const std::string& moo,
                       const std::string& tong, const std::string& mae, const std::string& ji,
                       int32_t towernum);
    void setarmy(int32_t titlenums, int32_t nHeroType, const std::string& heroname,
                 const std::string& sprarmyname, const std::string& nlevel, const std::string& armynum,
                 float nLoyalty, float nMorale, float nTraing, int64_t nUnique, const std::string& moo,
                 const std::string& tong, const std::string& mae, const std::string& ji);
    void nonesetarmy(int32_t titlenums, int32_t nHeroType, const std::string& heroname,
                     const std::string& sprarmyname, const std::string& nlevel, const std::string& armynum,
                     float nLoyalty, float nMorale, float nTraing, int64_t nUnique, const std::string& moo,
                     const std::string& tong, const std::string& mae, const std::string& ji);
    void Settowers(int32_t titlenums, int32_t towerstate);
    // Whether the saved defence waits to be put back.
    bool RestorePending() const;

    // ---- Hero cards ----
    // A roster row's hero as a card takes him: texts as the roster prints them, army figures from
    // the row's record.
    static WARINFO CardRecord(const HeroRow& row);
    void MakeHero();
    void MakeATKHero(int32_t ndel, int32_t nHeroType, const std::string& heroname,
                     const std::string& sprarmyname, const std::string& nlevel, const std::string& armynum,
                     float nLoyalty, float nMorale, float nTraing, int64_t nUnique, const std::string& moo,
                     const std::string& tong, const std::string& mae, const std::string& ji);
    void clearSethero();
    void CLEARATK();
    void removelist();
    // The unit record of tile nowtitle back as a card of the current list.
    void returnHero();
    void returnHero(int32_t tile);
    void Settitle();
    void deluse();
    void offpref();
    // The current list: the attack cards in attack placement, the defence cards otherwise.
    std::vector<eng::Ref<eng::GameObject>>& CurrentCards();
    // Removes the card of that hero from a list, destroys it and renumbers the rest.
    void RemoveCard(std::vector<eng::Ref<eng::GameObject>>& cards, int64_t nUnique);
    static int32_t GetArmyCount(std::string_view Army);

    // ---- Menus and commands ----
    void OnInformation();
    void OnRecplacement();
    void OnWithdrawal();
    void OnDemolition1();
    void OnAttack();
    void OnMove();
    void Battlestrat();
    void OnOk();
    void OpenMenu(eng::ui::Panel* menu, const PF_MINIWAR_ARMY_ARRANGEMENT& at);
    static void CloseMenu(eng::ui::Panel* menu);
    // A replacement waiting for its tile or card is given up.
    void EndReplacement();

    // ---- Outline resets and clean-ups ----
    void alltitleoff();
    void alltitlebooloff();
    void alltitlebooloffs();
    void EndGame();
    void mapclear();

    // ---- Stock ----
    // The stock of an obstacle kind, its label and its cover pair.
    int32_t& Stock(int32_t kind);
    eng::ui::Label* StockLabel(int32_t kind) const;
    void ShowStock(int32_t kind);
    void ShowCovers(int32_t kind, bool on);
    void RewriteLimit();
    // The lord's level sets the hero limit and opens the trap and tower buttons.
    void ApplyLordLevel(int32_t level);
    static int32_t MaxHeroOf(int32_t level);

    PF_MINIWAR_ARMY_ARRANGEMENT* TileAt(int32_t index) const;
    bool HeroSettingShown() const;
    bool AttackSideShown() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    const eng::MethodTable& Methods() const override;

  private:
    void ResetTiles(bool defenceZone);
    void ReadRoster();
    void MakeCard(eng::ui::Grid* into, std::vector<eng::Ref<eng::GameObject>>& cards, const WARINFO& w);
    void SortCards(std::vector<eng::Ref<eng::GameObject>>& cards, eng::ui::Grid* into);
    void DeveloperKeys();

    bool rebuilding_ = false;  // resaved is writing svw over
    size_t saved_ = 0;         // entries written so far
};
