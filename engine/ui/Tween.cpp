/*
 * Moves a value between two ends over time and writes it to an object, its panel or its widget.
 * Begin reads the present value as the start and hands over to Restart; after that Advance runs
 * once a frame, uses up the delay, moves tweenFactor by dt / duration and handles the ends by
 * style. Sample eases the factor and passes it to the subclass's OnUpdate, which does the writing.
 * A Once tween leaves through Finish, which also runs the handlers.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
namespace {

// Factor steps add up in float; an end this close counts as reached, so a tween of n frames'
// length ends on the n-th frame and not one later.
constexpr float kEpsilon = 1e-4f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Reuses a tween of this type already on the object, so a second Begin takes over from wherever
// the first has got to. Its delay, style, method and handlers stay as they were. Restart comes
// last because with no duration it shows the end value at once and needs `to` in place.
template <class T, class V>
T* BeginTween(GameObject* obj, float duration, V current, V to) {
    if (!obj || !obj->alive()) return nullptr;
    T* t = obj->GetComponent<T>();
    if (!t) t = obj->AddComponent<T>();
    t->from = current;
    t->to = to;
    t->duration = duration;
    t->Restart();
    return t;
}

}  // namespace

// Each curve keeps 0 at 0 and 1 at 1. Halfway, EaseIn gives about 0.29 and EaseOut about 0.71;
// EaseInOut gives about 0.09 at a quarter.
float Tweener::Ease(Method m, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (m) {
        case Method::Linear:
            return t;
        case Method::EaseIn:
            return 1 - std::sin(0.5f * pi * (1 - t));
        case Method::EaseOut:
            return std::sin(0.5f * pi * t);
        case Method::EaseInOut:
            return t - std::sin(2 * pi * t) / (2 * pi);
    }
    return t;
}

// The factor is kept, so a tween turned round at 0.3 runs back from 0.3 rather than from the end.
void Tweener::Play(bool forward) {
    forward_ = forward;
    enabled = true;
}

void Tweener::ResetToBeginning() {
    started_ = false;
    tweenFactor = forward_ ? 0 : 1;
    Sample(tweenFactor);
}

void Tweener::Sample(float factor) {
    // The OnUpdate overrides for position, scale and rotation use gameObject() unchecked and rely
    // on this test.
    if (!IsAlive() || !gameObject()) return;
    OnUpdate(Ease(method, factor));
}

void Tweener::Restart() {
    forward_ = true;
    started_ = false;
    tweenFactor = 0;
    enabled = true;
    if (duration <= 0) {  // jumps to the end at once, as a finished Begin
        tweenFactor = 1;
        // This does not go through Finish, so no finished handlers run.
        Sample(1);
        enabled = false;
    }
}

void Tweener::Advance(float dt) {
    if (!IsActive()) return;
    if (!started_) {
        started_ = true;
        // The delay is read on the first step, so a caller can still set it on the tween Begin
        // returned.
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > kEpsilon) return;
        // With 0.05 s of delay left and a frame of 0.08 s, the tween moves by 0.03 s.
        dt = std::max(0.0f, -delayLeft_);  // the part of this frame after the delay
        delayLeft_ = 0;
    }
    // Keeps the division below from a zero duration. Loop and PingPong then simply hold the end
    // value.
    if (!(duration > 0)) {
        tweenFactor = forward_ ? 1 : 0;
        if (style == Style::Once) return Finish();
        Sample(tweenFactor);
        return;
    }
    const float step = dt / duration;
    tweenFactor += forward_ ? step : -step;
    switch (style) {
        case Style::Once:
            if (forward_ ? tweenFactor >= 1 - kEpsilon : tweenFactor <= kEpsilon) return Finish();
            break;
        case Style::Loop:
            // Wraps and keeps the overshoot: 1.2 becomes 0.2 going forward, and -0.2 becomes 0.8
            // in reverse. The max and min catch a factor that wrapped just short of its end.
            if (forward_ && tweenFactor >= 1 - kEpsilon)
                tweenFactor = std::max(0.0f, tweenFactor - std::floor(tweenFactor + kEpsilon));
            else if (!forward_ && tweenFactor <= kEpsilon)
                tweenFactor = std::min(1.0f, tweenFactor - std::floor(tweenFactor - kEpsilon));
            break;
        case Style::PingPong:
            if (forward_ && tweenFactor >= 1 - kEpsilon) {
                // Overshoot is mirrored, so 1.2 becomes 0.8 on the way back; a step longer than a
                // whole pass is clamped to the far end.
                tweenFactor = std::clamp(2 - tweenFactor, 0.0f, 1.0f);
                forward_ = false;
            } else if (!forward_ && tweenFactor <= kEpsilon) {
                tweenFactor = std::clamp(-tweenFactor, 0.0f, 1.0f);
                forward_ = true;
            }
            break;
    }
    Sample(tweenFactor);
}

void Tweener::Finish() {
    tweenFactor = forward_ ? 1 : 0;
    Sample(tweenFactor);
    // Switched off before the handlers run, so that one of them can start this tween again without
    // being undone here.
    enabled = false;
    // Put back afterwards, in case this tween finishes inside another one's handlers.
    Tweener* previous = current;
    current = this;
    Fire(onFinished, onFinishedCallback);
    current = previous;
}

Vec3 TweenPosition::value() const {
    return gameObject() ? gameObject()->localPosition : Vec3{};
}

void TweenPosition::OnUpdate(float eased) {
    gameObject()->localPosition = Lerp(from, to, eased);
}

TweenPosition* TweenPosition::Begin(GameObject* obj, float duration, Vec3 position) {
    return BeginTween<TweenPosition>(obj, duration, obj ? obj->localPosition : Vec3{}, position);
}

Vec3 TweenScale::value() const {
    return gameObject() ? gameObject()->localScale : Vec3{1, 1, 1};
}

void TweenScale::OnUpdate(float eased) {
    gameObject()->localScale = Lerp(from, to, eased);
}

TweenScale* TweenScale::Begin(GameObject* obj, float duration, Vec3 scale) {
    return BeginTween<TweenScale>(obj, duration, obj ? obj->localScale : Vec3{1, 1, 1}, scale);
}

Vec3 TweenRotation::value() const {
    return gameObject() ? gameObject()->localEulerAngles : Vec3{};
}

// Each angle is blended as a plain number: 350 to 10 turns back through 180, not on through 360.
void TweenRotation::OnUpdate(float eased) {
    gameObject()->localEulerAngles = Lerp(from, to, eased);
}

TweenRotation* TweenRotation::Begin(GameObject* obj, float duration, Vec3 eulerAngles) {
    return BeginTween<TweenRotation>(obj, duration, obj ? obj->localEulerAngles : Vec3{}, eulerAngles);
}

// The panel comes before the widget here, in SetValue and in Begin. The three must agree, or a
// tween would start from one alpha and write the other.
float TweenAlpha::value() const {
    const GameObject* o = gameObject();
    if (!o) return 1;
    if (const Panel* p = o->GetComponent<Panel>()) return p->alpha;
    if (const Widget* w = o->GetComponent<Widget>()) return w->alpha;
    return 1;
}

void TweenAlpha::SetValue(float alpha) {
    const GameObject* o = gameObject();
    if (!o) return;
    if (Panel* p = o->GetComponent<Panel>())
        p->alpha = alpha;
    else if (Widget* w = o->GetComponent<Widget>())
        w->alpha = alpha;
}

void TweenAlpha::OnUpdate(float eased) {
    SetValue(Lerp(from, to, eased));
}

TweenAlpha* TweenAlpha::Begin(GameObject* obj, float duration, float alpha) {
    if (!obj) return nullptr;
    float now = 1;
    if (const Panel* p = obj->GetComponent<Panel>())
        now = p->alpha;
    else if (const Widget* w = obj->GetComponent<Widget>())
        now = w->alpha;
    return BeginTween<TweenAlpha>(obj, duration, now, alpha);
}

Color TweenColor::value() const {
    const GameObject* o = gameObject();
    const Widget* w = o ? o->GetComponent<Widget>() : nullptr;
    return w ? w->color : Color{};
}

void TweenColor::SetValue(Color c) {
    const GameObject* o = gameObject();
    if (Widget* w = o ? o->GetComponent<Widget>() : nullptr) w->color = c;
}

void TweenColor::OnUpdate(float eased) {
    SetValue(Lerp(from, to, eased));
}

TweenColor* TweenColor::Begin(GameObject* obj, float duration, Color color) {
    const Widget* w = obj ? obj->GetComponent<Widget>() : nullptr;
    return BeginTween<TweenColor>(obj, duration, w ? w->color : Color{}, color);
}

}  // namespace eng::ui
