/*
 * Serves time values from the active scene's TimeState, which is looked up again on each call, so
 * a change of scene also changes what is read and written.
 */
#include "platform/scene/Time.h"

#include "platform/scene/Scene.h"

namespace platform {

TimeState& Time::State() {
    static TimeState sceneless;  // reads outside any scene see zeros
    Scene* scene = Scene::Active();
    return scene ? scene->time() : sceneless;
}

float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::time() {
    return State().time;
}
double Time::unscaledTime() {
    return State().unscaledTime;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0: -0.5 stops scaled time instead of running it backwards.
    State().timeScale = scale < 0 ? 0 : scale;
}
int Time::frameCount() {
    return State().frameCount;
}
int Time::targetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}

}  // namespace platform
