/*
 * Runs a carriage back and forth along a road and shows a random remark when the door is tapped.
 * The carriage keeps itself going: the tween's end calls Fin, Fin starts CarRun, and CarRun waits,
 * turns the carriage and plays the tween again. The door works apart from this and only sets a
 * label and asks PopupManager to open or close the panel.
 */
#include "town/CastleAni.h"

#include <algorithm>

#include "core/AnimationItem.h"
#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/WidgetBuilder.h"

namespace {

constexpr float kRoadSeconds = 8;
// The road runs below the town view's buildings and above the chat bar.
constexpr eng::Vec3 kRoadStart{-300, -350, 0};
constexpr eng::Vec3 kRoadEnd{300, -250, 0};
constexpr float kWheelSeconds = 0.2f;
constexpr int kWheelFrames = 2;

}  // namespace

CastleAni* CastleAni::Create(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("CastleAni", parent);
    auto* self = obj->AddComponent<CastleAni>();
    const eng::ui::WidgetBuilder b(self);

    self->Car = b.Sprite(obj, "Car", kRoadStart, "앞면마차1", {90, 60});
    eng::GameObject* carObj = self->Car->gameObject();
    self->carAni = carObj->AddComponent<AnimationItem>();
    self->carAni->spr_Item = self->Car;
    self->carAni->FrameAni("앞면마차", kWheelSeconds, kWheelFrames, true);
    self->carTween = eng::ui::TweenPosition::Begin(carObj, kRoadSeconds, kRoadEnd);
    // The first run goes from (-300, -350) to (300, -250), and these two ends serve every later
    // run in both directions.
    self->carTween->from = kRoadStart;
    // This call closes the loop; without it the carriage would stop after its first run.
    eng::ui::AddCall(self->carTween->onFinished, self, "Fin");

    b.Button(obj, "BTN_Door", {-230, -260, 0}, {60, 60}, "성문", "OnDoor");

    // The door's word: a bubble that closes when tapped anywhere.
    self->ins = PopupManager::CreateParkedPanel("CastleAni_ins", obj);
    self->tex = self->ins->gameObject();
    b.Background(self->tex, {420, 160})
        ->gameObject()
        ->GetComponent<eng::ui::Button>()
        ->SetOnClick(self, "Onout");
    self->lbtex = b.Label(self->tex, "lbtex", {}, {380, 60}, {}, {.fontSize = 22});

    self->texindex = {"어서 오세요, 군주님!", "오늘도 장사가 잘 되는군요.", "마차가 곧 출발합니다.",
                      "성 밖은 위험하니 조심하세요.", "좋은 하루 되십시오."};
    return self;
}

// The tween and the buttons look their handlers up by these names.
const eng::MethodTable& CastleAni::Methods() const {
    static const auto table = eng::MethodTable::Of<CastleAni>(
        {{"Fin", &CastleAni::Fin}, {"OnDoor", &CastleAni::OnDoor}, {"Onout", &CastleAni::Onout}},
        &Behaviour::Methods());
    return table;
}

void CastleAni::Awake() {
    g_Instance = this;
}

void CastleAni::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void CastleAni::Fin() {
    // Each pause is drawn anew, so the carriage doesn't turn at a fixed beat.
    StartRoutine(CarRun(eng::Random::Range(0.3f, 1.0f)), "CarRun");
}

eng::Routine CastleAni::CarRun(float fPause) {
    // The first run was already forward, so bolCar starts false and the first call here drives
    // back.
    const bool forward = bolCar;
    // The carriage is out of sight until the pause ends.
    if (Car) Car->spriteName = "asd";
    // The wheels would paint over the empty sprite during the pause.
    if (carAni) carAni->bStartAni = false;
    co_await eng::Seconds(fPause);
    const char* prefix = forward ? "앞면마차" : "뒷면마차";
    // The first frame is set by hand before the wheel animation takes over with the same prefix,
    // front view for forward and rear view for the way back.
    if (Car) Car->spriteName.assign(prefix).append("1");
    if (carAni) carAni->FrameAni(prefix, kWheelSeconds, kWheelFrames, true);
    // Playing the tween backwards returns the carriage along the same road, and its end calls Fin
    // again.
    if (carTween) carTween->Play(forward);
    // Flipped only once the run has begun, so the next one goes the other way.
    bolCar = !forward;
}

void CastleAni::OnDoor() {
    // The scene promises five texts; with fewer the draw keeps to those there are.
    const int count = std::min<int>(kDoorTexts, static_cast<int>(texindex.size()));
    // With five texts the index is 0 to 4. With none the label keeps its old words and the pop-up
    // still opens.
    if (count > 0 && lbtex) lbtex->text = texindex[static_cast<size_t>(eng::Random::Range(0, count))];
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(true, ins);
}

void CastleAni::Onout() {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(false, ins);
}
