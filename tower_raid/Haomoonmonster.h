#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
class SpriteAnimation;
class TweenPosition;
}  // namespace eng::ui

// A monster of the raid: it walks in from the right, then strikes the lord every 1.5 s until it
// falls; the lord's smite stuns it for 3 s. A fallen monster falls once: its EXP counts once and
// the panel counts its kill when it takes it off its list.
class Haomoonmonster : public eng::Cloneable<Haomoonmonster, eng::Behaviour> {
  public:
    static inline Haomoonmonster* g_Instance = nullptr;  // the last created

    static constexpr float kAttackSeconds = 0.5f;  // the strike's pose
    static constexpr float kWaitSeconds = 1;       // the wait after it
    static constexpr float kStunSeconds = 3;
    static constexpr float kClearWait = 0.2f;  // before a fallen "차력사" looks for the clear
    static constexpr float kBodySeconds = 3;   // a fallen figure's own end
    static constexpr float kTrailStep = 0.01f;
    static constexpr const char* kLastKind = "차력사";

    // Every sprite name a kind's figure shows, made once per kind.
    struct Poses {
        std::string walk1, walk, attack, attack2, wait1, wait, hit, fallen;
        static Poses Of(std::string_view kind);
    };

    float nattack = 0;
    float nmaxHP = 0;  // current HP
    float ncri = 0;    // percentages
    float Defens = 0;
    float miss = 0;
    float nmaxhpbar = 0;
    eng::ui::Sprite* charter = nullptr;
    eng::ui::Sprite* hpbar = nullptr;
    eng::ui::Sprite* backHp = nullptr;
    eng::ui::Sprite* ston = nullptr;  // the stun mark
    eng::ui::Label* lb_State = nullptr;
    eng::ui::Label* lblevel = nullptr;
    std::string name;  // the kind
    eng::GameObject* effect1 = nullptr;
    eng::GameObject* effect2 = nullptr;
    eng::GameObject* effect3 = nullptr;
    bool bolfight = false;  // the attack loop may go on
    bool bolariv = false;   // walked in; only then can it be hit

    eng::ui::SpriteAnimation* ani = nullptr;  // the figure's frames
    eng::ui::TweenPosition* walk = nullptr;   // the walk in; its end calls "ends"
    const Poses* poses = nullptr;             // the kind's sprite names

    // The template under parent, inactive; the panel copies it for every monster.
    static Haomoonmonster* CreateTemplate(eng::GameObject* parent);

    // The kind's sprite names (kept for the kinds of the raid, made anew for any other).
    void SetPoses(std::string_view kind);
    void SetMonster(float level, float natk, float cri, float defen, float mis, float nmax);
    // A blow of the lord: only on a monster that has walked in and stands.
    void fight(float natk);
    // The smite: hit and stunned for 3 s, once it has walked in.
    void stons(float nak);
    void stonend();
    // The end of the walk.
    void ends();
    void restarts();
    void SetLabelState(int32_t StateType, std::string_view strState);
    // Shows or hides the three hit effects.
    void ShowEffects(bool on);
    void ShowEffect1(bool on);
    bool Fallen() const { return bFallen_; }
    // The figure goes.
    void Remove();

    // Routines: the attack loop and the fall.
    eng::Routine reset();
    eng::Routine dead();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const eng::CloneMap& map) override;

  private:
    void Fall();
    void StartLoop();
    void Pose(const std::string& sprite);

    bool bFallen_ = false;
    Poses ownPoses_;  // the names of a kind outside the table
};
