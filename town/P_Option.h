#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Panel;
class Slider;
class Sprite;
}  // namespace eng::ui

// The options of the town: background sound, effect sounds, vibration, the captions' language and
// the lord's automatic potion threshold, each stored at once. As the town is created it applies
// the stored effect-sound setting to every click sound of the interface.
class P_Option : public eng::Behaviour {
  public:
    static inline P_Option* g_Instance = nullptr;

    static constexpr float kKnobOnX = 15;
    static constexpr float kKnobOffX = 178;
    static constexpr const char* kComingSoonText = "오픈예정중입니다";
    static constexpr const char* kClickSound = "Sound/click";

    eng::ui::Panel* p_Pop = nullptr;  // object "P_OPTION"
    eng::ui::Panel* p_GameLang = nullptr;
    eng::ui::Label* lb_Title = nullptr;
    eng::ui::Label* lb_Btn_Tap_Game = nullptr;
    eng::ui::Label* lb_Btn_Tap_Battle = nullptr;
    eng::GameObject* obj_Game = nullptr;
    eng::GameObject* obj_Battle = nullptr;
    eng::ui::Sprite* spr_Btn_Tap_NoFocus_Game = nullptr;
    eng::ui::Sprite* spr_Btn_Tap_NoFocus_Battle = nullptr;
    eng::ui::Label* lb_Game_BGSound = nullptr;
    eng::ui::Label* lb_Game_Effect = nullptr;
    eng::ui::Label* lb_Game_Vibe = nullptr;
    eng::ui::Label* lb_Game_Rang = nullptr;
    eng::ui::Sprite* spr_BGSound = nullptr;
    eng::ui::Sprite* spr_Effect = nullptr;
    eng::ui::Sprite* spr_Vibe = nullptr;
    eng::ui::Button* btn_Korea = nullptr;
    eng::ui::Button* btn_USA = nullptr;
    eng::ui::Button* btn_China = nullptr;
    eng::ui::Button* btn_Japan = nullptr;
    eng::ui::Slider* slider_Potion = nullptr;
    eng::ui::Label* lb_Potion = nullptr;

    // Builds the screen under parent, parked.
    static P_Option* Create(eng::GameObject* parent);

    // true: the controls set from the stored settings, brought on top of the pop-up stack;
    // false: taken off it.
    void EnablePOP(bool OnOff);
    void OnExit();

    void OnTapGame();
    void OnTapBattle();

    void OnBGSoundOn();
    void OnBGSoundOff();
    void OnEffectOn();
    void OnEffectOff();
    void OnVibeOn();
    void OnVibeOff();

    void OnKorea();
    void OnUSA();
    void OnChina();
    void OnJapan();

    void OnPotionChange();

    void OnOkCashbag();
    void OnGiftShopGO();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowLanguage(int country);
    // Stores the language and shows its button; the captions change with the next scene loaded,
    // which a message box says when the language is not the one already showing.
    void ChooseLanguage(int country);
    void ShowPotion();
};
