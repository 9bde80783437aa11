#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Sprite;
}  // namespace eng::ui
class AnimationItem;
class TimerItem;

// The town's head-up display: the lord, the money bar, HP, mana, experience and fatigue, the
// building buttons that open every feature, the auto-hunt switch, the lord skills, the collect
// timers and the switch between city and battle mode. Opening it sends the town's start-up
// requests and opens the chat link; twice an hour it refreshes duel tickets, farm and mine and the
// lord's figures. Many of its labels and sprites are written by reply handlers and read back by
// other screens.
class MainGameUIManager : public eng::Behaviour {
  public:
    static inline MainGameUIManager* g_Instance = nullptr;

    // The auto-hunt switch shows LordState's flag by this normal sprite of btn_AutoBattle.
    static constexpr const char* kAutoBattleOn = "자동사냥";
    static constexpr const char* kAutoBattleOff = "수동사냥";
    static constexpr float kModeHiddenX = -1500;
    static constexpr float kOpenADDelay = 3;
    static constexpr size_t kSkillCount = 5;

    // The later features' screens that the town's buttons and replies open, each joined where its
    // screens are built. The town sends each the name it answers to, and knows no more of it:
    // "OpenTowerLobby" (the tower's lobby), "OpenMerchant", "OpenShop", "OpenFindHero",
    // "OpenSelectHero", "OpenRoster" (the hero roster with its own buttons), "OpenRosterForGift" (the
    // roster as the merchant guild's picker), "OpenBagForGift" (the item picker over the whole bag),
    // "OpenLordWindow", "Aura" (the lord window's set auras), "OpenSmithy", "OpenDrugStore",
    // "OpenMarket" (asks for its list itself), "OpenCityEvents", "OpenCommandPost", "OpenBarracks",
    // "OpenArmyManagement" (asks for its list itself), "OpenFarmBonus" and "OpenMineBonus" (the
    // harvest's bonus item), "ChallengeLord", handed the connected lord's row (the duel challenge),
    // and "OpenBoardWar" (the board war's window).
    static constexpr std::string_view kScreens = "MainGameUIManager.Screens";
    // The "new" marks of later screens that the city-mode mark spr_CityModeNew shares with the post
    // box's: each joins with the mark's object, and the post box's reply leaves the city-mode mark
    // lit while any of them is active.
    static constexpr std::string_view kNewMarks = "MainGameUIManager.NewMarks";

    eng::ui::Label* lb_MyName = nullptr;
    eng::ui::Sprite* spr_MyProfile = nullptr;
    eng::ui::Label* lb_MyTown = nullptr;
    eng::ui::Label* lb_Top_Gold = nullptr;
    eng::ui::Label* lb_Top_Food = nullptr;
    eng::ui::Label* lb_Top_Cash = nullptr;
    eng::ui::Sprite* spr_Top_Food = nullptr;
    eng::ui::Sprite* spr_Top_Gold = nullptr;

    eng::GameObject* obj_TownInfo = nullptr;
    eng::ui::Label* lb_Town_Name = nullptr;
    eng::ui::Label* lb_Town_King = nullptr;
    eng::ui::Label* lb_Town_KingCharacter = nullptr;
    eng::ui::Label* lb_Town_PublicMind = nullptr;
    eng::ui::Label* lb_Town_Hero = nullptr;
    eng::ui::Label* lb_Town_Army = nullptr;
    eng::ui::Label* lb_Town_Gold = nullptr;
    eng::ui::Label* lb_Town_Food = nullptr;
    eng::ui::Label* lb_Town_Human = nullptr;
    eng::ui::Label* lb_Town_Commerce = nullptr;
    eng::ui::Label* lb_Town_Farming = nullptr;
    eng::ui::Label* lb_Town_PublicPeace = nullptr;
    eng::ui::Label* lb_Town_Army_Title = nullptr;
    eng::ui::Label* lb_Town_Army_WalKArmy = nullptr;
    eng::ui::Label* lb_Town_Army_SpearArmy = nullptr;
    eng::ui::Label* lb_Town_Army_BowArmy = nullptr;
    eng::ui::Label* lb_Town_Army_HorseArmy = nullptr;
    // The value column; no request fills it, so it shows the scene's dashes.
    eng::ui::Label* lb_Town_King_Value = nullptr;
    eng::ui::Label* lb_Town_KingCharacter_Value = nullptr;
    eng::ui::Label* lb_Town_PublicMind_Value = nullptr;
    eng::ui::Label* lb_Town_Hero_Value = nullptr;
    eng::ui::Label* lb_Town_Army_Value = nullptr;
    eng::ui::Label* lb_Town_Gold_Value = nullptr;
    eng::ui::Label* lb_Town_Food_Value = nullptr;
    eng::ui::Label* lb_Town_Human_Value = nullptr;
    eng::ui::Label* lb_Town_Commerce_Value = nullptr;
    eng::ui::Label* lb_Town_Farming_Value = nullptr;
    eng::ui::Label* lb_Town_PublicPeace_Value = nullptr;
    eng::ui::Label* lb_Town_Army_WalKArmy_Value = nullptr;
    eng::ui::Label* lb_Town_Army_SpearArmy_Value = nullptr;
    eng::ui::Label* lb_Town_Army_BowArmy_Value = nullptr;
    eng::ui::Label* lb_Town_Army_HorseArmy_Value = nullptr;

    AnimationItem* Ani_Market = nullptr;
    AnimationItem* Ani_DrugStore = nullptr;
    AnimationItem* Ani_Forge = nullptr;
    AnimationItem* Ani_Farm = nullptr;
    AnimationItem* Ani_Mine = nullptr;
    AnimationItem* Ani_Top = nullptr;
    AnimationItem* Ani_Comunity = nullptr;
    AnimationItem* Ani_ArmyControl = nullptr;
    AnimationItem* Ani_UnderCave = nullptr;
    AnimationItem* Ani_Tower = nullptr;
    AnimationItem* Ani_Cartel = nullptr;
    AnimationItem* Ani_Exchange = nullptr;
    AnimationItem* Ani_Army = nullptr;

    eng::GameObject* obj_Move = nullptr;  // the town view that the drag and pinch move and scale
    eng::ui::Label* lb_AIFight_Value = nullptr;
    eng::ui::Label* lb_AutoBattle = nullptr;
    eng::ui::Button* btn_AutoBattle = nullptr;
    eng::ui::Label* lb_Fatigue = nullptr;
    // The collect-timer icons.
    TimerItem* TimerItem_HeroHeal = nullptr;
    TimerItem* TimerItem_Gold = nullptr;
    TimerItem* TimerItem_Food = nullptr;

    AnimationItem* Ani_Market_Icon = nullptr;
    AnimationItem* Ani_Forge_Icon = nullptr;
    AnimationItem* Ani_DrugStore_Icon = nullptr;
    AnimationItem* Ani_Farm_Icon = nullptr;
    AnimationItem* Ani_Mine_Icon = nullptr;
    AnimationItem* Ani_Top_Icon = nullptr;
    AnimationItem* Ani_Comunity_Icon = nullptr;
    AnimationItem* Ani_ArmyControl_Icon = nullptr;
    AnimationItem* Ani_Cartel_Icon = nullptr;
    AnimationItem* Ani_Exchange_Icon = nullptr;
    AnimationItem* Ani_Army_Icon = nullptr;

    eng::ui::Button* btn_Inventory = nullptr;
    eng::ui::Label* lb_MinusGold = nullptr;
    AnimationItem* Ani_HP_BG = nullptr;
    AnimationItem* Ani_HP = nullptr;
    eng::ui::Sprite* spr_HP = nullptr;
    eng::ui::Label* lb_HP = nullptr;
    eng::ui::Sprite* spr_Exp = nullptr;
    int32_t nSlotCount = 0;
    AnimationItem* ani_PostNew = nullptr;
    eng::ui::Sprite* spr_CityModeNew = nullptr;
    eng::ui::Sprite* spr_buff1 = nullptr;
    eng::ui::Sprite* spr_buff2 = nullptr;
    eng::ui::Sprite* spr_buff3 = nullptr;
    bool bCheckCarrotCount = false;  // the half-hourly refresh has run in the current minute
    eng::ui::Sprite* spr_Potion = nullptr;
    eng::ui::Label* lb_PotionCount = nullptr;
    eng::ui::Sprite* spr_NotUse_CityMode = nullptr;
    eng::ui::Sprite* spr_NotUse_BattleMode = nullptr;
    eng::GameObject* obj_CityMode = nullptr;
    eng::GameObject* obj_BattleMode = nullptr;
    AnimationItem* sprAni_CityMode = nullptr;
    AnimationItem* sprAni_BattleMode = nullptr;

    eng::GameObject* obj_Lock_Skill1 = nullptr;
    eng::GameObject* obj_Lock_Skill2 = nullptr;
    eng::GameObject* obj_Lock_Skill3 = nullptr;
    eng::GameObject* obj_Lock_Skill4 = nullptr;
    eng::GameObject* obj_Lock_Skill5 = nullptr;
    eng::ui::Sprite* spr_Gage_Skill1 = nullptr;
    eng::ui::Sprite* spr_Gage_Skill2 = nullptr;
    eng::ui::Sprite* spr_Gage_Skill3 = nullptr;
    eng::ui::Sprite* spr_Gage_Skill4 = nullptr;
    eng::ui::Sprite* spr_Gage_Skill5 = nullptr;
    eng::ui::Sprite* spr_NotUse_Skill1 = nullptr;
    eng::ui::Sprite* spr_NotUse_Skill2 = nullptr;
    eng::ui::Sprite* spr_NotUse_Skill3 = nullptr;
    eng::ui::Sprite* spr_NotUse_Skill4 = nullptr;
    eng::ui::Sprite* spr_NotUse_Skill5 = nullptr;
    eng::ui::Label* lb_MP = nullptr;
    int32_t nSkillType = 0;  // pending lord skill, 0 none; the field battle performs and clears it
    float fSkillTime = 0;
    eng::ui::Label* lb_Time_Skill1 = nullptr;
    eng::ui::Label* lb_Time_Skill2 = nullptr;
    eng::ui::Label* lb_Time_Skill3 = nullptr;
    eng::ui::Label* lb_Time_Skill4 = nullptr;
    eng::ui::Label* lb_Time_Skill5 = nullptr;
    // Seconds of cool-down left per skill, which lb_Time_Skill1 … 5 show.
    std::array<int32_t, kSkillCount> nSkillTimeLeft{};

    // Builds the display under parent, every button bound to its handler by name.
    static MainGameUIManager* Create(eng::GameObject* parent);

    // The town name of a castle number 1 to 42; "" for any other number.
    static std::string SetCastle(int32_t nCastleType);
    // The lord portrait sprite of a portrait number 1 to 3; "" for any other number. The post box
    // and the hero roster show the same three.
    static std::string ProfileSprite(int32_t nProfile);

    // The mana a lord skill (nSkillType 1 to 5) spends; 0 for any other number.
    static float SkillMp(int32_t nSkillType);

    // The lord-skill tick, first thing every frame: the cool-downs, and the marks of the skills the
    // lord's mana does not reach.
    void CheckSkill();
    // The five skill buttons: the skill spends its mana, becomes the pending skill that the field
    // fight performs, and cools down.
    void Skill_level10();
    void Skill_level20();
    void Skill_level30();
    void Skill_level50();
    void Skill_level80();
    // The interstitial advert, through the platform's advert service.
    void OpenAD();

    // Button handlers.
    void OnTower();
    void OnTrade();
    void OnTownOnOff();
    void OnShop();
    void OnOption();
    void OnWar();
    void OnChatType();
    void OnChatDetail();
    void OnFindHero();
    void OnArmy();
    void OnSelectHero();
    void OnPolitics();
    void OnHuman();
    void OnExchange();
    void OnSmithy();
    void OnDrugStore();
    void OnAutoBattle();
    void OnPotion();
    void OnTop();
    void OnComunity();
    void OnArmyControl();
    void OnHAOMOON();
    void OnPost();
    void OnExchangeCity();
    void OnArmyCreate();
    void OnFlash_event();
    void OnUnofficial_decision();  // city mode
    void OnBattle();               // battle mode
    void OnUserBattle();
    // The "대전" button: the board war's window opens.
    void OnBoardWar();
    void OnFarm();
    void OnMine();
    void OnCartel();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void UseSkill(size_t i);
    void WriteSkillTime(size_t i);
    void StartAnimations();
    void SetTownInfoCaptions();
    void SendStartUpRequests();
    void ConnectChat();
    void CheckCarrotCount();
};
