#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
class SpriteAnimation;
}  // namespace eng::ui

// The raid's lord fighter. He idles until a monster has walked in, then strikes the first monster
// of the raid's list once a second and takes the blows of every monster that stands; the skill
// buttons put him into the ultimate, splash or smite. He falls when his HP is gone, and from then on
// (and after the result) he lies fallen and takes no blow, skill or potion.
class HaomoonBattle : public eng::Behaviour {
  public:
    static inline HaomoonBattle* g_Instance = nullptr;

    static constexpr float kAwakeningSeconds = 12;
    static constexpr float kFlashSeconds = 0.7f;
    static constexpr float kSoundDelay = 0.5f;
    static constexpr float kSecondAsk = 1;  // the fall asks for the bonus again this much later
    static constexpr float kTrailStep = 0.005f;
    static constexpr const char* kNoFlash = "ㅁㄴㅇ";  // names no frame: nothing shows
    // Animation states.
    static constexpr const char* kStay = "stay";
    static constexpr const char* kAttack1 = "atk1";
    static constexpr const char* kAttack2 = "atk2";
    static constexpr const char* kUltimate = "skil1";
    static constexpr const char* kSplash = "skil2";
    static constexpr const char* kSmite = "skil3";
    static constexpr const char* kDie = "die";
    static constexpr const char* kResult = "d";

    float nattack = 0;
    float nmaxHP = 0;  // the current HP, despite the name
    float ncri = 0;    // percentages
    float Defens = 0;
    float nDefens = 0;  // taken off every blow
    float miss = 0;
    float level = 0;
    float nmaxhpbar = 0;  // the maximum HP
    float anitime = 0;
    float lage = 0;                      // seconds of the awakening
    eng::ui::Sprite* charter = nullptr;  // the lord's figure
    eng::ui::Sprite* effect = nullptr;   // the evade and block flash
    eng::ui::Sprite* hp = nullptr;
    eng::ui::Sprite* backHp = nullptr;
    eng::GameObject* fire = nullptr;  // the awakening
    eng::ui::Label* lb_State = nullptr;
    eng::ui::Label* lblevel = nullptr;
    std::string aniset = kStay;
    bool bolfight = false;  // in combat: only then can he fall
    bool lageon = false;
    bool bolcol = false;  // the ultimate's hit is armed
    eng::ui::Label* lb_HP = nullptr;

    // The flash's two frame animations, one for each prefix, so that switching between them lists no
    // atlas again.
    eng::ui::SpriteAnimation* evadeFrames = nullptr;
    eng::ui::SpriteAnimation* blockFrames = nullptr;

    // Builds the fighter under parent (the raid's panel).
    static HaomoonBattle* Create(eng::GameObject* parent);

    void Setuser(float attack, float maxHP, float cri, float DefensPer, float DefensValue, float missPer,
                 float nlevel);
    // A monster's blow.
    void fight(float natk);
    void heal(int32_t kind);
    void awakeing();
    void OffAwakeing();
    void reset();
    void sts();
    void SetLabelState(int32_t StateType, std::string_view strState);
    // Fallen, or lying so after the result: no blow, skill or potion acts on him.
    bool Fallen() const;
    // HP bars and text from the HP.
    void DrawHP();
    // The lord-info reply's notice (LordState::kViews): the lord's figure takes the atlas of his level.
    void OnLordInfo();

    // Routines.
    eng::Routine cool(float nak);
    eng::Routine ston(float nak);
    eng::Routine falseff();
    eng::Routine dead();
    eng::Routine sounds();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Fall();
    void Pose(const char* sprite);
    void Flash(bool evaded);
    void StopFlash();
    void Cycle();
};
