#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Vec.h"
#include "engine/ui/Element.h"
#include "engine/ui/EventCall.h"

namespace eng::ui {

// Animates one value of its object from `from` to `to` while enabled. Tweens advance in the
// frame's tween step, in creation order. A Once tween that reaches its end sets the end value,
// switches itself off, then runs onFinished by name and onFinishedCallback; Loop and PingPong
// never finish.
class Tweener : public Element {
  public:
    enum class Style { Once, Loop, PingPong };
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut };

    float duration = 1;  // seconds
    float delay = 0;     // seconds before the first step after (re)starting
    Style style = Style::Once;
    Method method = Method::Linear;
    float tweenFactor = 0;  // 0 at from, 1 at to

    EventCalls onFinished;
    Callbacks onFinishedCallback;

    // The tween whose finished handlers are running.
    static inline Tweener* current = nullptr;

    bool isForward() const { return forward_; }
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle() { Play(!forward_); }
    // Back to the start of the current direction, the delay to wait again, the value shown.
    void ResetToBeginning();
    // Shows the value at a factor (0..1), eased.
    void Sample(float factor);
    static float Ease(Method method, float t);
    // What Begin does after setting from and to: forward from the start, enabled; a duration of
    // zero or less shows the end at once and stays off.
    void Restart();

    void OnCloned(const CloneMap& map) override { RemapCalls(onFinished, map); }

    // Engine side: one frame of dt seconds.
    void Advance(float dt);

  protected:
    Tweener() : Element(Kind::Tweener) {}
    Tweener(const Tweener&) = default;
    Tweener& operator=(const Tweener&) = default;
    virtual void OnUpdate(float eased) = 0;

  private:
    void Finish();

    bool forward_ = true;
    bool started_ = false;
    float delayLeft_ = 0;
};

class TweenPosition : public Cloneable<TweenPosition, Tweener> {
  public:
    Vec3 from{}, to{};
    Vec3 value() const;
    static TweenPosition* Begin(GameObject* obj, float duration, Vec3 position);

  protected:
    void OnUpdate(float eased) override;
};

class TweenScale : public Cloneable<TweenScale, Tweener> {
  public:
    Vec3 from{1, 1, 1}, to{1, 1, 1};
    Vec3 value() const;
    static TweenScale* Begin(GameObject* obj, float duration, Vec3 scale);

  protected:
    void OnUpdate(float eased) override;
};

class TweenRotation : public Cloneable<TweenRotation, Tweener> {
  public:
    Vec3 from{}, to{};  // Euler angles in degrees
    Vec3 value() const;
    static TweenRotation* Begin(GameObject* obj, float duration, Vec3 eulerAngles);

  protected:
    void OnUpdate(float eased) override;
};

// The alpha of the Panel on its object, or else of the widget on it.
class TweenAlpha : public Cloneable<TweenAlpha, Tweener> {
  public:
    float from = 1, to = 1;
    float value() const;
    void SetValue(float alpha);
    static TweenAlpha* Begin(GameObject* obj, float duration, float alpha);

  protected:
    void OnUpdate(float eased) override;
};

// The colour of the widget on its object.
class TweenColor : public Cloneable<TweenColor, Tweener> {
  public:
    Color from{}, to{};
    Color value() const;
    void SetValue(Color c);
    static TweenColor* Begin(GameObject* obj, float duration, Color color);

  protected:
    void OnUpdate(float eased) override;
};

}  // namespace eng::ui
