#pragma once

#include <string>

namespace eng {

class Renderer;

// The application: owns the frame loop. RunFrame is the only place time moves.
class Application {
  public:
    // Runs one frame of dt seconds: input, work posted to the main thread, Start, Update, timed
    // calls and routines and timed destroys, physics (bodies, then contacts), tweens, GUI passes,
    // scene loads, freeing destroyed objects, render.
    static void RunFrame(float dt);

    // Pause/resume as the phone reports them: OnApplicationPause(paused) on every live behaviour.
    static void Pause(bool paused);

    // Asks the loop to stop after this frame: OnApplicationQuit on every live behaviour, once.
    static void Quit();
    static bool IsQuitting();

    // Destroys every object and resets time, routines, timed calls, posted work, scenes, input and
    // the clock.
    // Tests call it between cases; the client never does.
    static void Reset();

    static void SetRenderer(Renderer* renderer);

    static bool isMobilePlatform() { return false; }
    static std::string platform() { return "Linux"; }
};

}  // namespace eng
