/*
 * Checks the option pop-up against the three places a setting shows: the stored Config value, the
 * pop-up's own widgets and the running town. Handlers are called as the buttons would call them,
 * and the tests then read the store, the knob positions and the clicks recorded by a null audio
 * backend. Some settings act at once, such as the effect sound, while a new language only shows
 * after the next scene load. OpenTown is therefore called again within a test wherever a setting
 * has to be picked up by a fresh town.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/LTEXTUI.h"
#include "core/SOUND01.h"
#include "core/cPopMsg.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickSound.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "support/CaseName.h"
#include "town/MainGameUIManager.h"
#include "town/MapClient.h"
#include "town/P_Option.h"

namespace {

// The tints of the language buttons: white marks the stored language, half grey the others.
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};

class P_OptionTest : public testsupport::MapClient {
  protected:
    // The null backend is in place before the town opens, so the clicks are recorded there from
    // the start. heard keeps its address, and ClicksHeard reads the record through it.
    void SetUp() override {
        MapClient::SetUp();
        heard = &eng::Audio::UseNullBackend();
        OpenTown();
    }

    // Tests call this again to re-enter the town. The load puts a new pop-up in g_Instance, so
    // option is fetched afresh each time; other pointers into the old scene should be fetched
    // again too.
    void OpenTown() {
        Open("MainGame");
        option = P_Option::g_Instance;
        ASSERT_NE(option, nullptr);
    }

    // A town button, clicked as a tap would.
    static eng::ui::Button* WarButton() {
        // The path runs from the town manager's own object. A missing button gives null, which the
        // first test asserts against before the others click it.
        eng::GameObject* obj =
            MainGameUIManager::g_Instance->gameObject()->FindChild("obj_CityMode/BTN_Human");
        return obj ? obj->GetComponent<eng::ui::Button>() : nullptr;
    }

    // Counts over the whole record, which no test here clears, so a figure covers all the clicks
    // since SetUp and not just the latest one.
    size_t ClicksHeard() const {
        size_t n = 0;
        // The comparison adds 1 for an event that matches both the clip and the source name, and 0
        // for any other.
        for (const eng::AudioEvent& e : heard->Heard())
            n += e.clipName == "click" && e.sourceName == "UI Sound";
        return n;
    }

    // The knob's x shows the state of a switch: 15 is on and 178 is off.
    static float Knob(const eng::ui::Sprite* knob) { return knob->gameObject()->localPosition.x; }
    static eng::Color Face(const eng::ui::Button* b) {
        return b->gameObject()->GetComponent<eng::ui::Sprite>()->color;
    }

    P_Option* option = nullptr;
    eng::NullAudioBackend* heard = nullptr;
};

TEST_F(P_OptionTest, TheTownStartsWithItsCaptionsTheGameTabAndClickingButtons) {
    EXPECT_EQ(option->lb_Title->text, "설정");
    EXPECT_EQ(option->lb_Btn_Tap_Game->text, "게임");
    EXPECT_EQ(option->lb_Btn_Tap_Battle->text, "전투");
    EXPECT_EQ(option->lb_Game_BGSound->text, "배경음");
    EXPECT_EQ(option->lb_Game_Effect->text, "효과음");
    EXPECT_EQ(option->lb_Game_Vibe->text, "진동");
    EXPECT_EQ(option->lb_Game_Rang->text, "언어");
    EXPECT_TRUE(option->obj_Game->activeSelf());
    EXPECT_FALSE(option->obj_Battle->activeSelf());
    // The NoFocus sprite covers the tab that is not chosen, so it is off for the game tab and on
    // for the battle tab.
    EXPECT_FALSE(option->spr_Btn_Tap_NoFocus_Game->gameObject()->activeSelf());
    EXPECT_TRUE(option->spr_Btn_Tap_NoFocus_Battle->gameObject()->activeSelf());
    EXPECT_FALSE(SOUND01::Instance->_bmute);

    ASSERT_NE(WarButton(), nullptr);
    const eng::ui::ClickSound* sound = WarButton()->gameObject()->GetComponent<eng::ui::ClickSound>();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->audioClip, nullptr);
    // The clip is checked by name before the click, so a silent button can be told from one that
    // has the wrong sound.
    EXPECT_EQ(sound->audioClip->name, "click");
    WarButton()->Click();
    app.RunFrames(1);
    EXPECT_EQ(ClicksHeard(), 1u);
}

TEST_F(P_OptionTest, TabsShowTheirContentAndMarkTheOther) {
    option->OnTapBattle();
    EXPECT_FALSE(option->obj_Game->activeSelf());
    EXPECT_TRUE(option->obj_Battle->activeSelf());
    EXPECT_TRUE(option->spr_Btn_Tap_NoFocus_Game->gameObject()->activeSelf());
    EXPECT_FALSE(option->spr_Btn_Tap_NoFocus_Battle->gameObject()->activeSelf());
    option->OnTapGame();
    EXPECT_TRUE(option->obj_Game->activeSelf());
    EXPECT_FALSE(option->obj_Battle->activeSelf());
}

TEST_F(P_OptionTest, EffectsOffSilenceTheClicksAndTheReEnteredTownStartsMuted) {
    option->EnablePOP(true);
    option->OnEffectOff();
    // The stored value is the reverse of what the switch shows: 1 means off and 0 means on.
    EXPECT_EQ(Config::getInt(CONFIGIDX::EFFECT), 1);
    EXPECT_EQ(Knob(option->spr_Effect), 178);
    EXPECT_TRUE(SOUND01::Instance->_bmute);
    // The same town is clicked without a reload, so the mute has to act on buttons that already
    // exist.
    WarButton()->Click();
    app.RunFrames(1);
    EXPECT_EQ(ClicksHeard(), 0u);

    // The second town has only the stored 1 to go by. It starts muted, and its button has no clip
    // at all.
    OpenTown();
    EXPECT_TRUE(SOUND01::Instance->_bmute);
    EXPECT_EQ(WarButton()->gameObject()->GetComponent<eng::ui::ClickSound>()->audioClip, nullptr);
    WarButton()->Click();
    app.RunFrames(1);
    EXPECT_EQ(ClicksHeard(), 0u);
    option->EnablePOP(true);
    EXPECT_EQ(Knob(option->spr_Effect), 178);

    option->OnEffectOn();
    EXPECT_EQ(Config::getInt(CONFIGIDX::EFFECT), 0);
    EXPECT_EQ(Knob(option->spr_Effect), 15);
    EXPECT_FALSE(SOUND01::Instance->_bmute);
    // The button was built without a clip, yet turning effects on makes it sound again without
    // another load. The count is 1 because the two silent clicks before it left no event.
    WarButton()->Click();
    app.RunFrames(1);
    EXPECT_EQ(ClicksHeard(), 1u);
}

TEST_F(P_OptionTest, BackgroundSoundAndVibrationAreOnlyStored) {
    option->EnablePOP(true);
    EXPECT_EQ(Knob(option->spr_BGSound), 15);
    option->OnBGSoundOff();
    option->OnVibeOff();
    EXPECT_EQ(Config::getInt(CONFIGIDX::BGSOUND), 1);
    EXPECT_EQ(Config::getInt(CONFIGIDX::VIBE), 1);
    EXPECT_EQ(Knob(option->spr_BGSound), 178);
    EXPECT_EQ(Knob(option->spr_Vibe), 178);
    // Only the effect switch drives the mute. With the background sound off, the click is still
    // heard.
    EXPECT_FALSE(SOUND01::Instance->_bmute);
    WarButton()->Click();
    app.RunFrames(1);
    EXPECT_EQ(ClicksHeard(), 1u);
    option->OnBGSoundOn();
    option->OnVibeOn();
    EXPECT_EQ(Config::getInt(CONFIGIDX::BGSOUND), 0);
    EXPECT_EQ(Knob(option->spr_Vibe), 15);
}

// ---- Language ----

struct CountryCase {
    const char* name;
    // The number in the store: 0 for Korea, 1 for the USA, 2 for China and 3 for Japan. 7 belongs
    // to no button.
    int stored;
    int white;  // -1: the scene's colours kept
};

void PrintTo(const CountryCase& c, std::ostream* os) {
    *os << c.name;
}

class LanguageButtonsTest : public P_OptionTest, public ::testing::WithParamInterface<CountryCase> {};

TEST_P(LanguageButtonsTest, TheStoredLanguagesButtonIsWhiteAndTheOthersGrey) {
    const CountryCase c = GetParam();
    // Written before the opening, since EnablePOP is what carries the stored language over to the
    // buttons.
    Config::setInt(CONFIGIDX::COUNTRY, c.stored);
    option->EnablePOP(true);
    // The order matches the stored numbers, so an index here is also a language number.
    const eng::ui::Button* buttons[] = {option->btn_Korea, option->btn_USA, option->btn_China,
                                        option->btn_Japan};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // With 2 stored, index 2 is white and 0, 1 and 3 are grey. With 7 stored, white is -1 and
        // all four are expected in the white they have in the scene.
        const eng::Color expected = c.white < 0 ? kWhite : (i == c.white ? kWhite : kGrey);
        EXPECT_EQ(Face(buttons[i]), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, LanguageButtonsTest,
                         ::testing::Values(CountryCase{"Korea", 0, 0}, CountryCase{"USA", 1, 1},
                                           CountryCase{"China", 2, 2}, CountryCase{"Japan", 3, 3},
                                           CountryCase{"NoneOfThem", 7, -1}),
                         testsupport::CaseName());

TEST_F(P_OptionTest, ChinaAndJapanTakeTheirOwnCaptionsAtTheNextSceneLoad) {
    struct Case {
        int stored;
        const char* title;
    };
    // Each round starts in the language the round before loaded, so every step is a real change.
    // Ending with 0 also shows the way back to Korean.
    const Case cases[] = {{2, "设置"}, {3, "設定"}, {1, "Settings"}, {0, "설정"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        option->EnablePOP(true);
        // Taken before the button is pressed, to show that the press alone leaves the title as it
        // is.
        const std::string before = option->lb_Title->text;
        switch (c.stored) {
            case 0:
                option->OnKorea();
                break;
            case 1:
                option->OnUSA();
                break;
            case 2:
                option->OnChina();
                break;
            default:
                option->OnJapan();
                break;
        }
        EXPECT_EQ(Config::getInt(CONFIGIDX::COUNTRY), c.stored);
        EXPECT_EQ(option->lb_Title->text, before);  // what is on screen stays
        OpenTown();
        EXPECT_EQ(option->lb_Title->text, c.title);
    }
}

// The captions come with the next scene; a language other than the one showing says so.
TEST_F(P_OptionTest, ALanguageOtherThanTheOneShowingSaysItComesWithTheNextScene) {
    // Sets the language showing to 0, so that OnUSA counts as a different one and OnKorea as the
    // same one.
    LTEXTUI::Reset(0);
    option->EnablePOP(true);
    option->OnUSA();
    EXPECT_EQ(BoxText(), "선택한 언어는 다음 화면을 열 때부터 적용됩니다.");
    EXPECT_EQ(BoxCallback(), "OnExit");
    // The first message must be gone, or the check after OnKorea would find it still standing.
    cPopMsg::g_Instance->OnExit();
    option->OnKorea();  // the one showing: nothing to say
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(Config::getInt(CONFIGIDX::COUNTRY), 0);
}

// ---- The potion threshold ----

TEST_F(P_OptionTest, TheStoredThresholdSetsTheSliderAndTheSliderStoresItsHundredths) {
    // The store holds whole hundredths and the slider a fraction, so 33 becomes 0.33.
    Config::setInt(CONFIGIDX::AUTO_POTION, 33);
    option->EnablePOP(true);
    EXPECT_FLOAT_EQ(option->slider_Potion->value, 0.33f);
    EXPECT_EQ(option->lb_Potion->text, "33% 이하일 때 환단 자동 사용");

    // Set runs the change handler by itself, which stores 50 and rewrites the caption.
    option->slider_Potion->Set(0.5f);
    EXPECT_EQ(Config::getInt(CONFIGIDX::AUTO_POTION), 50);
    EXPECT_EQ(option->lb_Potion->text, "50% 이하일 때 환단 자동 사용");

    // Halves go to the even neighbour.
    option->slider_Potion->value = 0.125f;
    // The field is written directly and the handler called by hand, because Set would first round
    // the value to a hundredth. 0.125 is 12.5 hundredths and becomes 12, while 0.135 is 13.5 and
    // becomes 14.
    option->OnPotionChange();
    EXPECT_EQ(Config::getInt(CONFIGIDX::AUTO_POTION), 12);
    option->slider_Potion->value = 0.135f;
    option->OnPotionChange();
    EXPECT_EQ(Config::getInt(CONFIGIDX::AUTO_POTION), 14);
}

TEST_F(P_OptionTest, TheSliderMovesInHundredths) {
    option->EnablePOP(true);
    option->slider_Potion->Set(0.456f);
    // The slider itself moves to the rounded place, so 0.456 reads back as 0.46 and agrees with
    // the stored 46.
    EXPECT_FLOAT_EQ(option->slider_Potion->value, 0.46f);
    EXPECT_EQ(Config::getInt(CONFIGIDX::AUTO_POTION), 46);
}

TEST_F(P_OptionTest, TheComingSoonButtonsOnlySaySo) {
    option->OnOkCashbag();
    EXPECT_EQ(BoxText(), "오픈예정중입니다");
    EXPECT_EQ(BoxCallback(), "OnExit");
    // Both buttons give the same text, so the first box is closed to make sure the second one is
    // new.
    cPopMsg::g_Instance->OnExit();
    option->OnGiftShopGO();
    EXPECT_EQ(BoxText(), "오픈예정중입니다");
}

TEST_F(P_OptionTest, OpeningPutsTheLanguagesAboveThePopUp) {
    option->EnablePOP(true);
    EXPECT_TRUE(Shown(option->p_Pop));
    // The languages sit on a panel of their own, which needs a greater depth than the pop-up to be
    // drawn over it.
    EXPECT_EQ(option->p_GameLang->depth, option->p_Pop->depth + 1);
    option->OnExit();
    EXPECT_FALSE(Shown(option->p_Pop));
}

TEST_F(P_OptionTest, EverySettingSurvivesARestart) {
    option->EnablePOP(true);
    option->OnEffectOff();
    option->OnBGSoundOff();
    option->OnVibeOff();
    option->OnChina();
    option->slider_Potion->Set(0.33f);
    // A new process opens the same store.
    Config::ResetForTests(app.dataDir());
    // The town loads after the store has been opened again, so everything checked below comes from
    // what was saved.
    OpenTown();
    option->EnablePOP(true);
    EXPECT_EQ(Knob(option->spr_Effect), 178);
    EXPECT_EQ(Knob(option->spr_BGSound), 178);
    EXPECT_EQ(Knob(option->spr_Vibe), 178);
    EXPECT_EQ(Face(option->btn_China), kWhite);
    EXPECT_EQ(Face(option->btn_Korea), kGrey);
    EXPECT_EQ(Config::getInt(CONFIGIDX::AUTO_POTION), 33);
    // Only the leading number is compared, because the stored language is now Chinese and the
    // words after it differ.
    EXPECT_EQ(option->lb_Potion->text.rfind("33", 0), 0u);
    EXPECT_TRUE(SOUND01::Instance->_bmute);
}

}  // namespace
