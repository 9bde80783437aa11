/*
 * Runs the frame loop's stages in a fixed order, after both clocks have moved, and passes pause
 * and quit on to the live behaviours. Only the quitting flag and the renderer pointer are kept
 * here; the rest of the state belongs to the modules that Reset clears one by one.
 */
#include "engine/app/Application.h"

#include "engine/app/MainThread.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"

namespace eng {
namespace {

bool quitting = false;
Renderer* renderer = nullptr;

}  // namespace

void Application::RunFrame(float dt) {
    World& w = World::Get();
    Time::Advance(dt);
    Clock::Advance(dt);

    Input::BeginFrame();
    ui::ProcessInput();
    MainThread::RunPosted();
    w.RunStarts();
    w.RunUpdates();
    w.scheduler().RunDue();
    w.RunTimedKills();
    Physics::Step(Time::deltaTime);
    ui::UpdateTweens(Time::deltaTime);
    w.RunGUI();
    SceneManager::Step();
    // Objects destroyed earlier in the frame stay allocated until here, after the last stage that
    // runs game code and before drawing.
    w.FreeDead();
    // Without a renderer the frame still does all its other work.
    if (renderer) renderer->Render();
}

void Application::Pause(bool paused) {
    World::Get().ForEachLiveBehaviour([&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Application::Quit() {
    if (quitting) return;
    // Set before the callbacks, so a Quit called from OnApplicationQuit returns at once.
    quitting = true;
    World::Get().ForEachLiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

bool Application::IsQuitting() {
    return quitting;
}

void Application::Reset() {
    World::Get().Clear();
    Physics::Reset();
    MainThread::Clear();
    SceneManager::Reset();
    Input::Reset();
    ui::ResetUI();
    Time::Reset();
    Clock::UseSystem();
    Screen::width = 720;
    Screen::height = 1280;
    quitting = false;
}

void Application::SetRenderer(Renderer* r) {
    renderer = r;
}

}  // namespace eng
