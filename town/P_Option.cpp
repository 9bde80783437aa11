/*
 * Builds the option screen, binds its controls to handlers by name, and keeps them in step with
 * the stored settings. Opening reads Config into the knobs, language buttons and slider; after
 * that each tap or drag writes Config at once, so closing has nothing left to save. The three
 * switches store 0 for on and 1 for off. Create has to run first, because Start and the handlers
 * use the widgets it builds, mostly without null checks. Start fills in the captions that Create
 * left empty and applies the stored effect-sound setting even if the screen is never opened.
 */
#include "town/P_Option.h"

#include <array>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/SOUND01.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickSound.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

constexpr eng::Color kChosen{1, 1, 1, 1};
constexpr eng::Color kNotChosen{0.5f, 0.5f, 0.5f, 1};
// Both ends count as steps, so 101 steps leave 100 intervals of 0.01, one for each whole percent
// that is stored.
constexpr int kPotionSteps = 101;  // 0 to 1 in hundredths
// The inactive tab's mark dims it.
constexpr eng::Color kNoFocus{0, 0, 0, 0.45f};

// These numbers are stored under COUNTRY, compared with LTEXTUI::nLoaded and used as positions in
// ShowLanguage's button array, so changing one means changing all of them together.
enum Country { kKorea = 0, kUSA = 1, kChina = 2, kJapan = 3 };

// The captions on screen stay as they are: each screen takes its captions when its scene loads.
constexpr const char* kLanguageLater = "선택한 언어는 다음 화면을 열 때부터 적용됩니다.";

constexpr ui::TextStyle kRowCaption{.fontSize = 24, .alignment = ui::Label::Alignment::Left};

// The position is local to the switch's own group, so the same two x values serve every row: 15
// for on, 178 for off.
void PlaceKnob(ui::Sprite* knob, bool off) {
    if (knob) knob->gameObject()->localPosition = {off ? P_Option::kKnobOffX : P_Option::kKnobOnX, 0, 0};
}

// Effect sounds on: every click sound of the interface gets its clip and the sound player is heard;
// off: the clips go and the player is muted.
void ApplyEffect(bool on) {
    // Works on the click sounds found at the moment of the call. One added to the interface later
    // keeps its own clip until this runs again.
    std::vector<ui::ClickSound*> sounds;
    ui::ClickSound::Collect(GameObject::Find("UI Root (3D)"), sounds);
    const std::shared_ptr<const eng::AudioClip> clip =
        on ? eng::AudioClip::Load(P_Option::kClickSound) : nullptr;
    // All of them share the one loaded clip; when effects are off the pointer is null, which takes
    // the clip away from each.
    for (ui::ClickSound* s : sounds)
        s->audioClip = clip;
    if (SOUND01* sound = SOUND01::Instance) sound->mute(!on);
}

// A switch: its track, the knob on it, and a tap area at each end.
ui::Sprite* Switch(const ui::WidgetBuilder& b, GameObject* parent, const char* name, float y,
                   const char* onMethod, const char* offMethod) {
    // Inside the group the two tap areas, 110 wide, are centred on the knob's resting places:
    // about -40 to 70 for on and 123 to 233 for off. They do not overlap, so a tap can only mean
    // one of the two.
    GameObject* obj = b.Group(parent, name, {20, y, 0});
    b.Sprite(obj, "spr_Track", {96, 0, 0}, "option_switch_bg", {240, 56});
    // One depth above the buttons keeps the knob in front of its track. It starts at the on end
    // and gets its real place when the screen opens.
    ui::Sprite* knob = b.Sprite(obj, "spr_Knob", {P_Option::kKnobOnX, 0, 0}, "option_switch_knob", {70, 50},
                                ui::WidgetBuilder::kButtonDepth + 1);
    b.TapArea(obj, "btn_On", {P_Option::kKnobOnX, 0, 0}, {110, 56}, onMethod);
    b.TapArea(obj, "btn_Off", {P_Option::kKnobOffX, 0, 0}, {110, 56}, offMethod);
    return knob;
}

}  // namespace

// Handlers are passed as strings, and each string has to match an entry in Methods(). The captions
// given as {} are filled by Start from the text table, while the language buttons carry fixed
// captions.
P_Option* P_Option::Create(GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_OPTION", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Option>();
    P_Option& s = *self;
    s.p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "spr_Box", {}, "box01", {660, 900});
    s.lb_Title = b.Label(obj, "lb_Title", {0, 400, 0}, {400, 44}, {}, {.fontSize = 30});
    b.Button(obj, "btn_Exit", {280, 400, 0}, {60, 60}, "btn_close", "OnExit", "X");

    ui::Button* tabGame = b.Button(obj, "btn_Tap_Game", {-120, 310, 0}, {220, 64}, "btn_tab", "OnTapGame");
    s.lb_Btn_Tap_Game = ui::WidgetBuilder::Caption(tabGame);
    // The dimming mark is a child of its tab button and one depth above it, so it covers the
    // button face and can be switched on and off without touching the button.
    s.spr_Btn_Tap_NoFocus_Game = b.Sprite(tabGame->gameObject(), "spr_NoFocus", {}, "btn_tab_nofocus",
                                          {220, 64}, ui::WidgetBuilder::kButtonDepth + 1);
    s.spr_Btn_Tap_NoFocus_Game->color = kNoFocus;
    ui::Button* tabBattle =
        b.Button(obj, "btn_Tap_Battle", {120, 310, 0}, {220, 64}, "btn_tab", "OnTapBattle");
    s.lb_Btn_Tap_Battle = ui::WidgetBuilder::Caption(tabBattle);
    s.spr_Btn_Tap_NoFocus_Battle = b.Sprite(tabBattle->gameObject(), "spr_NoFocus", {}, "btn_tab_nofocus",
                                            {220, 64}, ui::WidgetBuilder::kButtonDepth + 1);
    s.spr_Btn_Tap_NoFocus_Battle->color = kNoFocus;

    // Game: the three switches, the languages and the two shops to come.
    s.obj_Game = b.Group(obj, "obj_Game");
    s.lb_Game_BGSound = b.Label(s.obj_Game, "lb_Game_BGSound", {-280, 200, 0}, {240, 36}, {}, kRowCaption);
    s.spr_BGSound = Switch(b, s.obj_Game, "BGSound", 200, "OnBGSoundOn", "OnBGSoundOff");
    s.lb_Game_Effect = b.Label(s.obj_Game, "lb_Game_Effect", {-280, 110, 0}, {240, 36}, {}, kRowCaption);
    s.spr_Effect = Switch(b, s.obj_Game, "Effect", 110, "OnEffectOn", "OnEffectOff");
    s.lb_Game_Vibe = b.Label(s.obj_Game, "lb_Game_Vibe", {-280, 20, 0}, {240, 36}, {}, kRowCaption);
    s.spr_Vibe = Switch(b, s.obj_Game, "Vibe", 20, "OnVibeOn", "OnVibeOff");
    s.lb_Game_Rang = b.Label(s.obj_Game, "lb_Game_Rang", {-280, -70, 0}, {240, 36}, {}, kRowCaption);
    // The language buttons sit on a panel of their own, whose depth does not follow the pop-up by
    // itself; EnablePOP sets it again at each opening.
    s.p_GameLang = b.Panel(s.obj_Game, "p_GameLang", {0, -150, 0}, PopupManager::kParkedDepth + 1);
    GameObject* lang = s.p_GameLang->gameObject();
    s.btn_Korea = b.Button(lang, "btn_Korea", {-225, 0, 0}, {140, 60}, "btn_02", "OnKorea", "한국어");
    s.btn_USA = b.Button(lang, "btn_USA", {-75, 0, 0}, {140, 60}, "btn_02", "OnUSA", "영어");
    s.btn_China = b.Button(lang, "btn_China", {75, 0, 0}, {140, 60}, "btn_02", "OnChina", "중국어");
    s.btn_Japan = b.Button(lang, "btn_Japan", {225, 0, 0}, {140, 60}, "btn_02", "OnJapan", "일본어");
    b.Button(s.obj_Game, "btn_OkCashbag", {-130, -290, 0}, {220, 64}, "btn_01", "OnOkCashbag", "OK캐쉬백");
    b.Button(s.obj_Game, "btn_GiftShop", {130, -290, 0}, {220, 64}, "btn_01", "OnGiftShopGO", "선물 상점");

    // Battle: the automatic potion threshold.
    s.obj_Battle = b.Group(obj, "obj_Battle");
    ui::Sprite* track = b.Sprite(s.obj_Battle, "slider_Potion", {0, 180, 0}, "option_slider_bg", {480, 36});
    ui::Sprite* fill = b.Gauge(track->gameObject(), "spr_Fill", {}, "option_slider_fill", {480, 36});
    ui::Sprite* thumb = b.Sprite(track->gameObject(), "spr_Thumb", {}, "option_slider_thumb", {44, 56},
                                 ui::WidgetBuilder::kButtonDepth);
    // The slider component lives on the track sprite and is given the fill and the thumb, both
    // children of that track, as the parts it moves. Its change event reaches OnPotionChange by
    // name, like the buttons.
    s.slider_Potion = track->gameObject()->AddComponent<ui::Slider>();
    s.slider_Potion->numberOfSteps = kPotionSteps;
    s.slider_Potion->foreground = fill;
    s.slider_Potion->thumb = thumb->gameObject();
    ui::AddCall(s.slider_Potion->onChange, self, "OnPotionChange");
    s.lb_Potion = b.Label(s.obj_Battle, "lb_Potion", {0, 100, 0}, {600, 36}, {}, {.fontSize = 24});
    return self;
}

const eng::MethodTable& P_Option::Methods() const {
    // The left-hand strings are the names used in Create. Renaming a handler means changing its
    // string in both places, since the compiler does not compare them.
    static const auto table = eng::MethodTable::Of<P_Option>(
        {
            {"OnExit", &P_Option::OnExit},
            {"OnTapGame", &P_Option::OnTapGame},
            {"OnTapBattle", &P_Option::OnTapBattle},
            {"OnBGSoundOn", &P_Option::OnBGSoundOn},
            {"OnBGSoundOff", &P_Option::OnBGSoundOff},
            {"OnEffectOn", &P_Option::OnEffectOn},
            {"OnEffectOff", &P_Option::OnEffectOff},
            {"OnVibeOn", &P_Option::OnVibeOn},
            {"OnVibeOff", &P_Option::OnVibeOff},
            {"OnKorea", &P_Option::OnKorea},
            {"OnUSA", &P_Option::OnUSA},
            {"OnChina", &P_Option::OnChina},
            {"OnJapan", &P_Option::OnJapan},
            {"OnPotionChange", &P_Option::OnPotionChange},
            {"OnOkCashbag", &P_Option::OnOkCashbag},
            {"OnGiftShopGO", &P_Option::OnGiftShopGO},
        },
        &Behaviour::Methods());
    return table;
}

void P_Option::Awake() {
    g_Instance = this;
}

void P_Option::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

// Runs once the whole town is built, so every button of it is there to be given its sound.
void P_Option::Start() {
    // Stored 0 means on, hence the comparison with 0 rather than a plain truth test.
    ApplyEffect(Config::getInt(CONFIGIDX::EFFECT) == 0);
    lb_Title->text = LTEXTUI::get(LTEXTUIIDX::MAIN_OPTION_TITLE);
    lb_Btn_Tap_Game->text = LTEXTUI::get(LTEXTUIIDX::MAIN_OPTION_BTN_TAP_GAME);
    lb_Btn_Tap_Battle->text = LTEXTUI::get(LTEXTUIIDX::MAIN_OPTION_BTN_TAP_BATTLE);
    lb_Game_BGSound->text = LTEXTUI::get(LTEXTUIIDX::MAIN_OPTION_GAME_BGSOUND);
    lb_Game_Effect->text = LTEXTUI::get(LTEXTUIIDX::MAIN_OPTION_GAME_EFFECT);
    lb_Game_Vibe->text = LTEXTUI::get(LTEXTUIIDX::MAIN_OPTION_GAME_VIBE);
    lb_Game_Rang->text = LTEXTUI::get(LTEXTUIIDX::MAIN_OPTION_GAME_RANG);
    // Start picks the Game tab once. EnablePOP does not touch the tabs, so a reopened screen shows
    // the tab that was last chosen.
    OnTapGame();
}

// ---- Opening ----

void P_Option::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    // Closing only leaves the stack; every setting was already stored by its own handler.
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        return;
    }
    // Any value other than 0 counts as off, although the handlers only write 0 and 1.
    PlaceKnob(spr_BGSound, Config::getInt(CONFIGIDX::BGSOUND) != 0);
    PlaceKnob(spr_Effect, Config::getInt(CONFIGIDX::EFFECT) != 0);
    PlaceKnob(spr_Vibe, Config::getInt(CONFIGIDX::VIBE) != 0);
    ShowLanguage(Config::getInt(CONFIGIDX::COUNTRY));
    // The setting is a whole percent and the slider runs from 0 to 1, so a stored 35 becomes 0.35.
    // ShowPotion must come after this line because it reads the slider, not the setting.
    slider_Potion->Set(static_cast<float>(Config::getInt(CONFIGIDX::AUTO_POTION)) * 0.01f, false);
    ShowPotion();
    if (!stack) return;
    stack->EnablePOP(true, p_Pop);
    // The stack call comes first, so that the language buttons are placed one above the depth the
    // pop-up has once it is open.
    p_GameLang->depth = p_Pop->depth + 1;
}

void P_Option::OnExit() {
    EnablePOP(false);
}

// ---- Tabs ----

void P_Option::OnTapGame() {
    // Exactly one page is active at a time, and the dimming mark lies on the tab whose page is
    // hidden.
    obj_Game->SetActive(true);
    obj_Battle->SetActive(false);
    spr_Btn_Tap_NoFocus_Game->gameObject()->SetActive(false);
    spr_Btn_Tap_NoFocus_Battle->gameObject()->SetActive(true);
}

void P_Option::OnTapBattle() {
    obj_Game->SetActive(false);
    obj_Battle->SetActive(true);
    spr_Btn_Tap_NoFocus_Game->gameObject()->SetActive(true);
    spr_Btn_Tap_NoFocus_Battle->gameObject()->SetActive(false);
}

// ---- Switches ----

void P_Option::OnBGSoundOn() {
    // The stored sense is inverted for all three switches: 0 is on, 1 is off. PlaceKnob's second
    // argument is likewise "off", so false goes with a stored 0.
    Config::setInt(CONFIGIDX::BGSOUND, 0);
    PlaceKnob(spr_BGSound, false);
}

void P_Option::OnBGSoundOff() {
    Config::setInt(CONFIGIDX::BGSOUND, 1);
    PlaceKnob(spr_BGSound, true);
}

void P_Option::OnEffectOn() {
    Config::setInt(CONFIGIDX::EFFECT, 0);
    // Takes the new state as an argument instead of reading it back from Config, so the value
    // stored above and the one passed here have to agree.
    ApplyEffect(true);
    PlaceKnob(spr_Effect, false);
}

void P_Option::OnEffectOff() {
    Config::setInt(CONFIGIDX::EFFECT, 1);
    ApplyEffect(false);
    PlaceKnob(spr_Effect, true);
}

void P_Option::OnVibeOn() {
    Config::setInt(CONFIGIDX::VIBE, 0);
    PlaceKnob(spr_Vibe, false);
}

void P_Option::OnVibeOff() {
    Config::setInt(CONFIGIDX::VIBE, 1);
    PlaceKnob(spr_Vibe, true);
}

// ---- Language ----

// The chosen language's button white, the other three grey; a value no button stands for changes
// nothing.
void P_Option::ShowLanguage(int country) {
    // The order must follow Country, since the stored number is the index: 2 lights btn_China and
    // greys the others.
    const std::array<ui::Button*, 4> buttons = {btn_Korea, btn_USA, btn_China, btn_Japan};
    if (country < 0 || country >= static_cast<int>(buttons.size())) return;
    // The buttons themselves are taken as present, so Create must have filled all four; a button
    // without a Sprite is merely skipped.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (ui::Sprite* face = buttons[i]->gameObject()->GetComponent<ui::Sprite>())
            face->color = static_cast<int>(i) == country ? kChosen : kNotChosen;
}

void P_Option::ChooseLanguage(int country) {
    Config::setInt(CONFIGIDX::COUNTRY, country);
    ShowLanguage(country);
    // Compares with the language loaded now, not with the previous choice. If 0 is loaded, picking
    // 3 shows the message, and going back to 0 stores 0 without one.
    if (country != LTEXTUI::nLoaded) reply::ShowMessage(kLanguageLater, "OnExit");
}

void P_Option::OnKorea() {
    ChooseLanguage(kKorea);
}

void P_Option::OnUSA() {
    ChooseLanguage(kUSA);
}

void P_Option::OnChina() {
    ChooseLanguage(kChina);
}

void P_Option::OnJapan() {
    ChooseLanguage(kJapan);
}

// ---- Potion ----

void P_Option::OnPotionChange() {
    // Multiplying a float by 100 can land slightly beside a whole number, so the result is rounded
    // rather than cut off, which could lose a percent. A slider at 0.35 stores 35.
    const float percent = slider_Potion->value * 100.0f;
    Config::setInt(CONFIGIDX::AUTO_POTION, eng::text::RoundHalfEvenToInt(percent));
    ShowPotion();
}

void P_Option::ShowPotion() {
    // Builds the line from the number without decimals followed by the caption from the text
    // table, so 0.35 gives "35" and then that text.
    lb_Potion->text = eng::text::FormatN0Single(slider_Potion->value * 100.0f) +
                      LTEXTUI::get(LTEXTUIIDX::MAIN_OPTION_BATTLE_POTION);
}

// ---- Coming soon ----

void P_Option::OnOkCashbag() {
    // Only a message is shown here, the same one the gift shop button gives; no setting or pop-up
    // of this class changes.
    reply::ShowMessage(kComingSoonText, "OnExit");
}

void P_Option::OnGiftShopGO() {
    reply::ShowMessage(kComingSoonText, "OnExit");
}
