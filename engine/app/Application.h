#pragma once

#include <string>

namespace eng {

// The application: owns the frame loop. RunFrame is the only place time moves.
class Application {
public:
    // Runs one frame of dt seconds in the fixed order: input, Start, Update, timed calls and routines,
    // physics contacts, tweens, freeing destroyed objects, GUI passes, render.
    static void RunFrame(float dt);

    // Pause/resume as the phone reports them: OnApplicationPause(paused) on every live behaviour.
    static void Pause(bool paused);

    // Asks the loop to stop after this frame: OnApplicationQuit on every live behaviour, once.
    static void Quit();
    static bool IsQuitting();

    // Destroys every object, resets time, routines, timed calls, scenes and input. Tests call it
    // between cases; the client never does.
    static void Reset();

    static bool isMobilePlatform();  // false on the desktop build
    static std::string platform();   // "Linux"
};

}  // namespace eng
