#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class InputField;
class Label;
class Panel;
class Sprite;
class Tweener;
}  // namespace eng::ui

// Lord creation on the world map, in two stages: a portrait and a checked name, then the stat
// points spread over strength, leadership, intelligence and charm. Each stage ends with its
// request; the stat reply closes the pop-up and starts the castle-choice guide. It does not go
// through the pop-up stack: it stands at depth 199 while shown.
class Select_Character : public eng::Behaviour {
  public:
    static inline Select_Character* g_Instance = nullptr;

    static constexpr int kShownDepth = 199;
    static constexpr int32_t kStartStat = 70;  // no stat goes below it
    static constexpr int32_t kStartPoints = 10;
    static constexpr int32_t kPortraits = 3;
    static constexpr const char* kEmptyNameText = "군주 이름을 입력해주세요.";
    static constexpr const char* kPointsLeftText = "남은 능력치 포인트를 모두 사용해주세요.";

    eng::ui::Panel* p_Pop = nullptr;
    eng::ui::Tweener* aniPop = nullptr;  // the scene's; nothing here drives it
    eng::ui::Label* lb_Title = nullptr;
    eng::ui::Sprite* spr_Character = nullptr;
    eng::ui::InputField* input_Name = nullptr;
    int32_t nCharacterCount = 1;  // portrait 1 to 3, sent as the lord's nProfile
    eng::GameObject* obj_Select_Character = nullptr;
    eng::GameObject* obj_Select_Power = nullptr;
    eng::ui::Sprite* spr_Btn_NonSelect_Power = nullptr;
    eng::ui::Sprite* spr_Btn_NonSelect_ReaderShip = nullptr;
    eng::ui::Sprite* spr_Btn_NonSelect_Int = nullptr;
    eng::ui::Sprite* spr_Btn_NonSelect_Sex = nullptr;
    eng::ui::Label* lb_Power_Title = nullptr;
    eng::ui::Label* lb_Power_Info = nullptr;
    eng::ui::Label* lb_Power_Value = nullptr;
    eng::ui::Label* lb_ReaderShip_Value = nullptr;
    eng::ui::Label* lb_Int_Value = nullptr;
    eng::ui::Label* lb_Sex_Value = nullptr;
    eng::ui::Label* lb_RemainPower_Value = nullptr;

    // The stats and the points left, which the value labels show.
    int32_t nPower = kStartStat;
    int32_t nReaderShip = kStartStat;
    int32_t nInt = kStartStat;
    int32_t nSex = kStartStat;
    int32_t nRemainPower = kStartPoints;

    // Builds the pop-up under parent, set up: name stage shown, parked.
    static Select_Character* Create(eng::GameObject* parent);

    // true: shown at depth 199; false: parked at depth -200, x -1000.
    void EnablePOP(bool OnOff);
    bool IsShown() const { return bShown_; }
    void OnExit();
    void AfterAnimation();

    void OnLeft();
    void OnRight();
    void OnOK();

    void OnPower();
    void OnReaderShip();
    void OnInt();
    void OnSex();

    void OnPower_Minus();
    void OnPower_Plus();
    void OnReaderShip_Minus();
    void OnReaderShip_Plus();
    void OnInt_Minus();
    void OnInt_Plus();
    void OnSex_Minus();
    void OnSex_Plus();

    void OnPowerOK();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

    // One stat's row of the stat stage.
    struct Stat;

  private:
    void SetUp();
    void ShowStats();
    void ShowInfo(const Stat& stat);
    void Minus(int32_t& value);
    void Plus(int32_t& value);
    void Park();

    bool bShown_ = false;
};
