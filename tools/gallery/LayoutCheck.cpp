/*
 * Checks one drawn frame from what the widget drawer recorded: printed texts with their boxes and
 * clips, and the opaque covers. CheckLayout first cuts each text to what can be seen and drops
 * those clipped away or covered, then tests the rest against their own boxes and against each
 * other. Draw order decides what a cover hides, so both passes rely on the order numbers of one
 * and the same frame. The result is one line per fault, and an empty list means the layout passed.
 */
#include "tools/gallery/LayoutCheck.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/render/WidgetDrawer.h"
#include "engine/ui/Label.h"

namespace gallery {
namespace {

using Printed = eng::render::WidgetDrawer::PrintedText;
using Cover = eng::render::WidgetDrawer::Cover;

// The font's anti-aliasing and the rounding to pixels may spill this far without a reader noticing.
constexpr float kSlackPx = 1.5f;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Boxes that don't meet intersect to a negative size, which counts as empty too: x 0-10 and
    // 12-20 give x0 = 12, x1 = 10, a width of -2.
    bool empty() const { return x1 - x0 <= kSlackPx || y1 - y0 <= kSlackPx; }
};

Box Of(const SDL_FRect& r) {
    return {r.x, r.y, r.x + r.w, r.y + r.h};
}

Box Of(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w),
            static_cast<float>(r.y + r.h)};
}

Box Intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool Inside(const Box& inner, const Box& outer) {
    return inner.x0 >= outer.x0 - kSlackPx && inner.y0 >= outer.y0 - kSlackPx &&
           inner.x1 <= outer.x1 + kSlackPx && inner.y1 <= outer.y1 + kSlackPx;
}

// Hidden by an opaque box drawn after `after`.
bool Covered(const Box& part, size_t after, const std::vector<Cover>& covers) {
    // One cover must hide the whole part by itself; two covers that each hide half of it don't
    // count.
    for (const Cover& c : covers)
        if (c.order > after && Inside(part, Intersect(Of(c.rect), Of(c.clip)))) return true;
    return false;
}

std::string PathOf(const eng::ui::Label* label) {
    std::string path;
    // Climbs from the label to its root, putting each parent in front, as in "Root/Panel/Label".
    for (const eng::GameObject* o = label ? label->gameObject() : nullptr; o; o = o->parent())
        path = path.empty() ? o->name : o->name + "/" + path;
    return path;
}

std::string Describe(const Printed& p) {
    std::string text = p.label ? p.label->processedText() : std::string();
    for (char& c : text)
        if (c == '\n') c = ' ';
    return PathOf(p.label) + " \"" + text + "\"";
}

// What the label did to fit and what is short, for whoever mends the screen.
std::string FitOf(const eng::ui::Label* label) {
    if (!label) return {};
    const int size = label->printedFontSize();
    std::string fit = " (at " + std::to_string(size) + " px";
    if (label->minFontSize <= 0)
        fit += ", kept: its style's minFontSize is 0";
    else if (size <= label->minFontSize && size < label->fontSize)
        fit += ", its floor";
    const eng::Vec2 printed = label->printedSize();
    // Height is tested first, so a text both too high and too wide gets only the height hint.
    if (printed.y > static_cast<float>(label->height) + kSlackPx)
        fit += ": its lines are higher than its box; give the box 1.3 x the font size a line";
    else if (label->maxWidth > 0 && printed.x > static_cast<float>(label->maxWidth) + kSlackPx)
        fit += ": the text is wider than its box; widen the box, let the text wrap or shrink further";
    return fit + ")";
}

std::string Px(const Box& b) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f)-(%.0f,%.0f)", b.x0, b.y0, b.x1, b.y1);
    return buf;
}

}  // namespace

std::vector<std::string> CheckLayout(const eng::render::WidgetDrawer& drawer, int width, int height) {
    const Box screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    struct Shown {
        const Printed* printed;
        Box visible;
    };
    std::vector<Shown> shown;
    for (const Printed& p : drawer.printed()) {
        const Box visible = Intersect(Intersect(Of(p.text), Of(p.clip)), screen);
        if (visible.empty() || Covered(visible, p.order, drawer.covers())) continue;
        shown.push_back({&p, visible});
    }

    std::vector<std::string> faults;
    // Compares the full text, not its visible part, so a text cut off by its clip is still
    // reported.
    for (const Shown& s : shown)
        if (!Inside(Of(s.printed->text), Of(s.printed->box)))
            faults.push_back("text outside its box: " + Describe(*s.printed) + " prints " +
                             Px(Of(s.printed->text)) + ", box " + Px(Of(s.printed->box)) +
                             FitOf(s.printed->label));
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Box both = Intersect(shown[i].visible, shown[j].visible);
            if (both.empty()) continue;
            // A cover drawn between the two texts hides the earlier one where they meet, so only
            // one is seen there. With orders 3 and 7, a cover of order 5 settles it.
            const size_t earlier = std::min(shown[i].printed->order, shown[j].printed->order);
            if (Covered(both, earlier, drawer.covers())) continue;
            faults.push_back("texts overlap: " + Describe(*shown[i].printed) + " and " +
                             Describe(*shown[j].printed) + " at " + Px(both));
        }
    return faults;
}

}  // namespace gallery
