#include "engine/ui/UISystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>
#include <unordered_map>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Root.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteCaptions.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
namespace {

using Kind = Element::Kind;

// Stacking order of what a pointer can reach; larger is on top.
struct HitKey {
    int panelDepth = INT_MIN;
    int depth = INT_MIN;
    uint64_t order = 0;
    friend bool operator<(const HitKey& a, const HitKey& b) {
        return std::tie(a.panelDepth, a.depth, a.order) < std::tie(b.panelDepth, b.depth, b.order);
    }
};

// The one pointer that is pressing, from its Down to its Up.
struct Press {
    bool active = false;
    int pointerId = 0;
    Ref<Element> target;
    Ref<ScrollView> scroll;
    Vec2 startUI{}, lastUI{};
    bool moved = false;     // past the drag threshold: nothing is clicked when it ends
    bool dragging = false;  // and the scroll view under it is scrolling
};

struct DrawEntry {
    HitKey key;
    DrawItem item;
};

// An object's PanelReach, worked out once per draw list rather than once per widget and ancestor
// (a component look-up is a dynamic_cast per component).
struct ReachEntry {
    uint64_t pass = 0;  // the draw list this belongs to
    float chain = 1;    // the product of every panel's own alpha at or above (0 for a disabled one)
    PanelReach reach;
    uint64_t ownPass = 0;        // the draw list `own` was found for
    const Panel* own = nullptr;  // the object's own panel, from the registry's list of panels
};

struct State {
    Press press;
    std::vector<DrawEntry> draw;  // reused by CollectDrawList
    std::unordered_map<const GameObject*, ReachEntry> reach;
    uint64_t pass = 0;
};

State& S() {
    static State* s = new State;  // outlives objects freed at exit
    return *s;
}

// Inside every clipping panel at or above obj.
bool InsideClips(const GameObject* obj, Vec2 ui) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (const Panel* p = o->GetComponent<Panel>();
            p && p->hasClipping() && !p->WorldClipRect().Contains(ui))
            return false;
    return true;
}

Widget* AreaOf(const GameObject* obj) {
    return obj ? obj->GetComponent<Widget>() : nullptr;
}

bool WidgetHit(const Widget* w, Vec2 ui, HitKey& key) {
    if (!w || !w->IsVisible() || !w->WorldRect().Contains(ui) || !InsideClips(w->gameObject(), ui))
        return false;
    const Panel* p = w->panel();
    key = HitKey{p ? p->depth : 0, w->depth, w->order()};
    return true;
}

void Consider(Element* e, const HitKey& key, Element*& best, HitKey& bestKey) {
    if (!best || bestKey < key) {
        best = e;
        bestKey = key;
    }
}

Element* TopmostAt(Vec2 ui) {
    Element* best = nullptr;
    HitKey bestKey;
    HitKey key;
    auto byArea = [&](Element& e) {
        if (e.IsActive() && WidgetHit(AreaOf(e.gameObject()), ui, key)) Consider(&e, key, best, bestKey);
    };
    ForEachLive<Button>(Kind::Button, byArea);
    ForEachLive<InputField>(Kind::InputField, byArea);
    ForEachLive<ProgressBar>(Kind::ProgressBar, [&](ProgressBar& bar) {
        if (!bar.Draggable() || !bar.IsActive()) return;
        if (WidgetHit(AreaOf(bar.gameObject()), ui, key) || WidgetHit(AreaOf(bar.thumb.get()), ui, key))
            Consider(&bar, key, best, bestKey);
    });
    ForEachLive<ScrollView>(Kind::ScrollView, [&](ScrollView& sv) {
        const Panel* p = sv.panel();
        if (!sv.IsActive() || !p || !p->hasClipping() || !(p->FinalAlpha() > 0)) return;
        if (!InsideClips(sv.gameObject(), ui)) return;
        Consider(&sv, HitKey{p->depth, INT_MIN, sv.order()}, best, bestKey);
    });
    return best;
}

ScrollView* EnclosingScrollView(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (ScrollView* sv = o->GetComponent<ScrollView>(); sv && sv->IsActive()) return sv;
    return nullptr;
}

template <class T>
T* As(Element* e, Kind kind) {
    return e && e->kind() == kind ? static_cast<T*>(e) : nullptr;
}

Slider* AsSlider(Element* e) {
    return dynamic_cast<Slider*>(As<ProgressBar>(e, Kind::ProgressBar));
}

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Ends a press without a click (a new press of the same pointer arrived first).
void CancelPress() {
    Press p = S().press;
    S().press = Press{};
    if (Button* b = As<Button>(p.target.get(), Kind::Button)) b->SetPressed(false);
    if (ScrollView* sv = p.scroll.get(); sv && p.dragging) sv->EndDrag();
}

void OnDown(const PointerEvent& e) {
    Press& press = S().press;
    if (press.active) {
        if (e.id != press.pointerId) return;  // a second finger is ignored while one presses
        CancelPress();
    }
    const Vec2 ui = ScreenToUI(e.position);
    Element* hit = TopmostAt(ui);

    // The keyboard focus follows the press: an input under it takes it, anything else drops it.
    InputField* input = As<InputField>(hit, Kind::InputField);
    if (input)
        input->SetSelected(true);
    else if (InputField* focused = InputField::Selected())
        focused->SetSelected(false);

    press = Press{};
    press.active = true;
    press.pointerId = e.id;
    press.target = hit;
    press.startUI = press.lastUI = ui;
    if (!hit) return;
    if (Slider* slider = AsSlider(hit)) {
        slider->DragTo(ui);
        return;
    }
    if (ScrollView* sv = As<ScrollView>(hit, Kind::ScrollView))
        press.scroll = sv;
    else
        press.scroll = EnclosingScrollView(hit->gameObject());
    if (Button* b = As<Button>(hit, Kind::Button)) {
        b->SetPressed(true);
        b->Press();
    }
}

bool PastThreshold(Vec2 ui, const Press& press) {
    return Distance(ui, press.startUI) > dragThreshold;
}

// From here on the press is a drag: the button under it is let go unclicked, and a scroll view
// under it with somewhere to go follows the pointer.
void BecomeDrag(Press& press, Vec2 ui) {
    press.moved = true;
    if (Button* b = As<Button>(press.target.get(), Kind::Button)) b->SetPressed(false);
    ScrollView* sv = press.scroll.get();
    if (!sv || !sv->ShouldMove()) return;
    press.dragging = true;
    sv->BeginDrag();
    sv->Drag(ui - press.startUI);
}

void OnMove(const PointerEvent& e) {
    Press& press = S().press;
    if (!press.active || e.id != press.pointerId) return;
    const Vec2 ui = ScreenToUI(e.position);
    if (Slider* slider = AsSlider(press.target.get())) {
        slider->DragTo(ui);
    } else if (!press.moved && PastThreshold(ui, press)) {
        BecomeDrag(press, ui);
    } else if (ScrollView* sv = press.scroll.get(); sv && press.dragging) {
        sv->Drag(ui - press.lastUI);
    }
    press.lastUI = ui;
}

void OnUp(const PointerEvent& e) {
    if (!S().press.active || e.id != S().press.pointerId) return;
    const Press press = S().press;  // handlers below may press again
    S().press = Press{};
    const Vec2 ui = ScreenToUI(e.position);
    Element* target = press.target.get();
    if (press.dragging) {
        if (ScrollView* sv = press.scroll.get()) {
            sv->Drag(ui - press.lastUI);
            sv->EndDrag();
        }
        return;
    }
    if (Slider* slider = AsSlider(target)) {
        slider->DragTo(ui);
        return;
    }
    Element* under = TopmostAt(ui);
    Button* pressed = As<Button>(target, Kind::Button);
    // Let go far from where it went down (with no move seen between), it was a drag too.
    const bool dragged = press.moved || PastThreshold(ui, press);
    if (pressed) {
        pressed->SetPressed(false);
        if (!dragged && under == pressed) pressed->Click();
    }
    // A drag let go over a button: one other than the pressed, or the pressed one after a move.
    Button* over = As<Button>(under, Kind::Button);
    if (over && (over != pressed || dragged)) over->Drop();
}

// A notch of the wheel scrolls the scroll view under the mouse as a short drag would, so that its
// drag handlers (the next page at the end of a list) run as they do for a finger.
void OnWheel(const WheelEvent& e) {
    if (e.notches == 0 || !std::isfinite(e.notches)) return;
    Element* hit = TopmostAt(ScreenToUI(e.position));
    if (!hit) return;
    ScrollView* sv = As<ScrollView>(hit, Kind::ScrollView);
    if (!sv) sv = EnclosingScrollView(hit->gameObject());
    if (!sv || sv->isDragging() || !sv->ShouldMove()) return;
    const float step = e.notches * wheelStep;
    const Vec2 delta = sv->movement == ScrollView::Movement::Horizontal ? Vec2{step, 0} : Vec2{0, -step};
    sv->BeginDrag();
    sv->Drag(delta);
    sv->EndDrag();
}

// Keystrokes go to the focused field in order; after a Tab the rest go to the field it moved to.
void ProcessKeys() {
    const size_t count = Input::keystrokes().size();
    size_t next = 0;
    do {
        InputField* focused = InputField::Selected();
        if (!focused) return;
        if (!focused->IsActive()) {
            focused->SetSelected(false);
            return;
        }
        const size_t from = next;
        next = focused->ProcessTyping(from);
        if (next == from) return;
    } while (next < count);
}

}  // namespace

void ProcessInput() {
    UIRegistry::Get().CompactAll();
    for (const PointerEvent& e : Input::pointerEvents()) {
        switch (e.phase) {
            case PointerPhase::Down:
                OnDown(e);
                break;
            case PointerPhase::Move:
                OnMove(e);
                break;
            case PointerPhase::Up:
                OnUp(e);
                break;
        }
    }
    for (const WheelEvent& e : Input::wheelEvents())
        OnWheel(e);
    ProcessKeys();
}

void UpdateTweens(float dt) {
    UIRegistry::Get().CompactAll();
    ForEachLive<Tweener>(Kind::Tweener, [&](Tweener& t) { t.Advance(dt); });
    ForEachLive<ScrollView>(Kind::ScrollView, [&](ScrollView& sv) {
        if (sv.IsActive()) sv.StepSpring(dt);
    });
    ForEachLive<Grid>(Kind::Grid, [](Grid& g) {
        if (g.repositionNow && g.IsActive()) g.Reposition();
    });
    ForEachLive<ProgressBar>(Kind::ProgressBar, [](ProgressBar& bar) { bar.Sync(); });
    ForEachLive<Button>(Kind::Button, [](Button& b) { b.SyncVisual(); });
    ForEachLive<InputField>(Kind::InputField, [](InputField& f) { f.SyncLabel(); });
}

void ResetUI() {
    S().press = Press{};
    if (InputField* focused = InputField::Selected()) focused->SetSelected(false);
    Button::current = nullptr;
    InputField::current = nullptr;
    ProgressBar::current = nullptr;
    Tweener::current = nullptr;
    UIRegistry::Get().CompactAll(true);
    SpriteCaptions::Clear();
}

Component* HitTest(Vec2 screenPixels) {
    return TopmostAt(ScreenToUI(screenPixels));
}

namespace {

const ReachEntry& Reach(State& state, const GameObject* obj) {
    static const ReachEntry kNone{};
    if (!obj) return kNone;
    ReachEntry& r = state.reach[obj];  // stays put while the parents' entries are made
    if (r.pass == state.pass) return r;
    const Panel* own = r.ownPass == state.pass ? r.own : nullptr;
    const ReachEntry& above = Reach(state, obj->parent());
    r.pass = state.pass;
    r.chain = above.chain;
    r.reach = above.reach;
    if (const Panel* p = own) {
        r.chain = above.chain * (p->enabled ? std::clamp(p->alpha, 0.0f, 1.0f) : 0.0f);
        r.reach = {p, p->IsActive() ? r.chain : 0.0f};
    }
    return r;
}

}  // namespace

PanelReach ReachOf(const GameObject* obj) {
    return Reach(S(), obj).reach;
}

void CollectDrawList(std::vector<DrawItem>& out, const Rect* within) {
    out.clear();
    State& state = S();
    std::vector<DrawEntry>& entries = state.draw;
    entries.clear();
    ++state.pass;
    // Each object's own panel, as GetComponent<Panel> would find it (the first live one).
    ForEachLive<Panel>(Kind::Panel, [&](Panel& p) {
        ReachEntry& r = state.reach[p.gameObject()];
        if (r.ownPass == state.pass) return;
        r.ownPass = state.pass;
        r.own = &p;
    });
    size_t reached = 0;
    ForEachLive<Widget>(Kind::Widget, [&](Widget& w) {
        if (!w.IsActive()) return;
        if (within) {
            const Rect rect = w.WorldRect();
            if (rect.xMax < within->xMin || rect.xMin > within->xMax || rect.yMax < within->yMin ||
                rect.yMin > within->yMax)
                return;
        }
        const PanelReach& r = Reach(state, w.gameObject()).reach;
        ++reached;
        // Widget::IsVisible, with the panels' part taken from the object's reach.
        const float alpha = std::clamp(w.alpha, 0.0f, 1.0f) * std::clamp(w.color.a, 0.0f, 1.0f) * r.alpha;
        if (!(alpha > 0)) return;
        entries.push_back(DrawEntry{HitKey{r.panel ? r.panel->depth : 0, w.depth, w.order()}, {&w, alpha}});
    });
    // Objects freed or no longer drawn leave their entries behind.
    if (state.reach.size() > 4 * reached + 1024)
        std::erase_if(state.reach, [&](const auto& e) { return e.second.pass != state.pass; });
    std::sort(entries.begin(), entries.end(),
              [](const DrawEntry& a, const DrawEntry& b) { return a.key < b.key; });
    for (const DrawEntry& e : entries)
        out.push_back(e.item);
}

Vec2 ScreenToUI(Vec2 screenPixels) {
    return Root::MainOrDefaults().ScreenToUI(screenPixels);
}

Vec2 UIToScreen(Vec2 ui) {
    return Root::MainOrDefaults().UIToScreen(ui);
}

}  // namespace eng::ui
