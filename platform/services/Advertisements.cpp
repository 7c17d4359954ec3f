/*
 * Holds one process-wide Advertisements in Slot(), created as the desktop kind on first use and
 * replaceable through SetCurrent. The desktop kind reports failure before Show returns, while the
 * fake answers at once or queues callbacks until AnswerHeld.
 */
#include "platform/services/Advertisements.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Log.h"

namespace platform::services {
namespace {

std::unique_ptr<Advertisements>& Slot() {
    static std::unique_ptr<Advertisements> advertisements;
    return advertisements;
}

}  // namespace

Advertisements& Advertisements::Current() {
    if (!Slot()) Slot() = std::make_unique<DesktopAdvertisements>();
    return *Slot();
}

void Advertisements::SetCurrent(std::unique_ptr<Advertisements> advertisements) {
    // The previous object is destroyed here, so references from Current() must not outlive this
    // call. After a null, the next Current() builds a desktop one.
    Slot() = std::move(advertisements);
}

void DesktopAdvertisements::Show(const std::string&, ResultCallback onResult) {
    log::Info("Advertisements are not available on this device");
    if (onResult) onResult(ShowResult::Failed);
}

bool FakeAdvertisements::IsReady(const std::string& placement) {
    return std::find(ready.begin(), ready.end(), placement) != ready.end();
}

void FakeAdvertisements::Show(const std::string& placement, ResultCallback onResult) {
    shown.push_back(placement);
    if (holdAnswers) {
        // Empty callbacks are queued too; AnswerHeld skips them.
        held.push_back(std::move(onResult));
    } else if (onResult) {
        onResult(result);
    }
}

void FakeAdvertisements::AnswerHeld(ShowResult answer) {
    // A callback may show again; those wait for the next round.
    auto callbacks = std::move(held);
    held.clear();
    for (auto& callback : callbacks)
        if (callback) callback(answer);
}

}  // namespace platform::services
