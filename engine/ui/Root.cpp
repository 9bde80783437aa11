/*
 * Converts between screen pixels and UI units. The active height is chosen first from the scaling
 * style and the current screen size; the pixel ratio follows from it and serves both axes, so
 * nothing is stretched. Sizes are read again on each call, so a resized screen takes effect at
 * once.
 */
#include "engine/ui/Root.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/ui/UIRegistry.h"

namespace eng::ui {
namespace {

const Root& Defaults() {
    static const Root* defaults = new Root;  // never attached, so never Main()
    return *defaults;
}

int ActiveHeight(const Root& r) {
    const int w = std::max(1, Screen::width);
    const int h = std::max(1, Screen::height);
    if (r.scalingStyle == Root::Scaling::Flexible)
        return std::clamp(h, std::max(1, r.minimumHeight),
                          std::max(1, std::max(r.minimumHeight, r.maximumHeight)));
    const int mw = std::max(1, r.manualWidth);
    const int mh = std::max(1, r.manualHeight);
    // Fitting the width means the UI height grows on screens narrower than the reference.
    const int widthFitHeight = static_cast<int>(std::lround(static_cast<double>(mw) * h / w));
    // Compares w / h with mw / mh by cross-multiplying in 64 bits, free of rounding and int
    // overflow.
    const bool narrower = static_cast<int64_t>(w) * mh < static_cast<int64_t>(mw) * h;
    if (r.fitWidth && r.fitHeight) return narrower ? widthFitHeight : mh;
    if (r.fitWidth) return std::max(1, widthFitHeight);
    return mh;
}

}  // namespace

int Root::activeHeight() const {
    return ActiveHeight(*this);
}

float Root::pixelsPerUnit() const {
    // Both heights are at least 1, so the ratio is positive and the conversions below can divide
    // by it.
    return static_cast<float>(std::max(1, Screen::height)) / static_cast<float>(activeHeight());
}

Vec2 Root::viewSize() const {
    const float f = pixelsPerUnit();
    return {static_cast<float>(Screen::width) / f, static_cast<float>(Screen::height) / f};
}

Vec2 Root::ScreenToUI(Vec2 pixels) const {
    const float f = pixelsPerUnit();
    return {(pixels.x - Screen::width * 0.5f) / f, (pixels.y - Screen::height * 0.5f) / f};
}

Vec2 Root::UIToScreen(Vec2 ui) const {
    const float f = pixelsPerUnit();
    return {ui.x * f + Screen::width * 0.5f, ui.y * f + Screen::height * 0.5f};
}

Root* Root::Main() {
    Root* found = nullptr;
    ForEachLive<Root>(Kind::Root, [&](Root& r) {
        if (!found) found = &r;
    });
    return found;
}

const Root& Root::MainOrDefaults() {
    if (const Root* r = Main()) return *r;
    return Defaults();
}

}  // namespace eng::ui
