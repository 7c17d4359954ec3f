#include "minigames/WheelRotation.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/ResourceManager.h"
#include "core/SceneMain.h"
#include "minigames/WheelWinMoney.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"

namespace {

constexpr float kFullTurn = 360;
constexpr int kFewestTurns = 3;
constexpr int kMostTurns = 4;

// The sector an id stands for on the wheel. 45 * id and 45 * (id mod 8) are the same
// angle; wrapping first keeps a stray id from the server from turning the wheel by
// billions of degrees, where a float keeps no fraction of a sector.
int SectorOf(int id) {
    const int sector = id % WheelRotation::kSectorCount;
    return sector < 0 ? sector + WheelRotation::kSectorCount : sector;
}

}  // namespace

platform::ui::AnimationCurve WheelRotation::DefaultCurve() {
    // Slope 2 leaving 0 and 0 arriving at 1: 1 - (1 - t)^2.
    using Curve = platform::ui::AnimationCurve;
    return Curve({{0, 0, 0, 2}, {1, 1, 0, 0}}, Curve::Interpolation::Smooth);
}

void WheelRotation::Start() {
    anglePerItem = kFullTurn / kSectorCount;
}

void WheelRotation::Spin(int id, int64_t money) {
    if (wheelState == WheelStates::Spinning) return;
    rotationQTY = platform::Random::Range(kFewestTurns, kMostTurns + 1);
    rndIndexSection = id;
    // Never closer than an eighth of a sector to its near edge, nor a sixth to its far one.
    const float offset = platform::Random::Range(anglePerItem * 0.125f, anglePerItem / 1.2f);
    const float target = anglePerItem * static_cast<float>(SectorOf(id)) +
                         kFullTurn * static_cast<float>(rotationQTY) + offset;
    const float duration = timeCoeff * static_cast<float>(rotationQTY);
    StartRoutine(SpinTheWheel(duration, target, id, money));
    platform::log::Info("itemNumber: " + std::to_string(id));
}

float WheelRotation::CurrentAngle() const {
    if (!transWheel) return 0;
    const float angle = std::fmod(transWheel->localEulerAngles.z, kFullTurn);
    if (!std::isfinite(angle)) return 0;
    return angle < 0 ? angle + kFullTurn : angle;
}

platform::Routine WheelRotation::SpinTheWheel(float duration, float target, int id, int64_t money) {
    wheelState = WheelStates::Spinning;
    float timer = 0;
    const float start = CurrentAngle();
    // Always backwards: from wherever it stands, the wheel ends at -target.
    const float turn = -start - target;
    while (timer < duration) {
        if (transWheel)
            transWheel->localEulerAngles = {
                0, 0, start + turn * animationCurve.Evaluate(timer / duration)};
        timer += platform::Time::deltaTime();
        co_await platform::NextFrame();
    }
    wheelState = WheelStates::NonSpinning;

    // An id the prize list does not hold has no prize to show; the balance is the
    // server's all the same.
    const std::vector<int>& prizes = Config::__LIST_ITEM_WHEEL__;
    if (id >= 0 && static_cast<size_t>(id) < prizes.size()) {
        platform::GameObject* popup =
            InstantiateOnUIPanel(AreaResourcePath("PrizeWheel", "WheelWinMoneyPanel"));
        if (auto* win = popup ? popup->GetComponent<WheelWinMoney>() : nullptr)
            win->ShowResult(prizes[static_cast<size_t>(id)]);
    }
    if (SceneMain* hub = SceneMain::Instance.Get()) hub->UpdateMoneyCrossMultiGame(money);
}
