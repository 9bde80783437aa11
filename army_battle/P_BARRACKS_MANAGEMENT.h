#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

class AnimationItem;
class armyset;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
class ScrollView;
class Sprite;
}  // namespace eng::ui

// The army management pop-up: every army of the lord, one row each, and the detail pane of the
// selected one with the six actions on it (training, rest, food, healing, reward, disbanding). The
// server owns the armies; the client asks for the list again after every action.
class P_BARRACKS_MANAGEMENT : public eng::Behaviour {
  public:
    static inline P_BARRACKS_MANAGEMENT* g_Instance = nullptr;
    static constexpr size_t kRows = 30;
    static constexpr int kListDepth = 200;
    static constexpr const char* kKingFrame = "군주테두리";
    static constexpr const char* kHeroFrame = "일반장수테두리";
    static constexpr const char* kNoHero = "장수선택창";

    eng::ui::Panel* p_Pop = nullptr;  // object "P_BARRACKS_MANAGEMENT"
    eng::ui::Sprite* spr_hero = nullptr;
    eng::ui::Sprite* sprup = nullptr;      // loyalty
    eng::ui::Sprite* sprmiddle = nullptr;  // training
    eng::ui::Sprite* sprdown = nullptr;    // morale
    eng::ui::Label* lb_loyalty = nullptr;
    eng::ui::Label* lb_training = nullptr;
    eng::ui::Label* lb_morale = nullptr;
    eng::ui::Label* lb_army_unit_number = nullptr;  // troops "/" leadership
    eng::ui::Label* lb_atk = nullptr;
    eng::ui::Label* lb_def = nullptr;
    eng::ui::Label* lb_hp = nullptr;
    eng::ui::Label* lb_move = nullptr;
    eng::ui::Label* lbTimer = nullptr;  // the selected army's rest countdown
    eng::ui::Label* lb_heroname = nullptr;
    eng::GameObject* obj_hero = nullptr;  // the detail pane
    std::array<armyset*, kRows> armylist{};
    int32_t myativitycount = 0;  // rows filled by the current list
    eng::ui::ScrollView* sv = nullptr;
    int64_t nHeroUnique = 0;  // the selected army's leader; 0 for none
    int32_t nNowArmy = 0;
    int32_t nArmyState = 0;  // 0 normal, 1 injured, 2 resting
    int32_t nCursor = 0;     // the row to select again after a refresh
    int32_t nArmyType = 0;
    AnimationItem* ani_StateIcon = nullptr;
    eng::ui::Label* lb_Type = nullptr;
    eng::GameObject* obj_Type = nullptr;  // the leader's task
    // The selected army's loyalty, training and morale in hundredths, as the pane shows them.
    int32_t nLoyalty = 0;
    int32_t nTraining = 0;
    int32_t nMorale = 0;

    // Builds the pop-up under parent, parked, with its thirty empty rows.
    static P_BARRACKS_MANAGEMENT* Create(eng::GameObject* parent);

    void EnablePOP(bool OnOff);
    // Opened from the town's shortcut menu (MainGameUIManager::kScreens): the first row, the list
    // asked for again.
    void OpenArmyManagement();
    void OnCancel();
    // The reset before every list request: remembers the selected row in nCursor unless bFree,
    // forgets the selection and empties every row.
    void ClearItem(bool bFree);
    // The next free row takes this army; the first also shows the detail pane.
    void SetEITEM(int32_t nHeroState, float nTimer, int32_t nSate, int64_t nUnique, int32_t nGrade,
                  const std::string& heros, const std::string& aclass, int32_t counts, int32_t nowcounts,
                  int32_t atks, int32_t defs, int32_t hps, int32_t moves, int32_t ups, int32_t middles,
                  int32_t downs);
    void Setmanager(const std::string& hero, int32_t up, int32_t tranig, int32_t feel, int32_t armynow,
                    int32_t armymax, int32_t atk, int32_t def, int32_t hp, int32_t move, int32_t nowc);
    // The leader's task: 0 hides it, a task code shows its caption and icon.
    void SetType(int32_t nType);
    // No row is the selected one any more.
    void ONfalse();
    // The last part of a list is in: the remembered row is selected again.
    void SelectAgain();

    void OnTraining();
    void OnHero();
    void OnRest();
    void OnCooking();
    void OnCure();
    void OnPrize();
    void OnDissolution();

    // Loyalty, training or morale in hundredths as the pane writes it: 5000 "50", 5050 "50.5".
    static std::string Points(int32_t hundredths);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void ResetPane();
};
