/*
 * Holds the one back end that sources share, in a function-local static that starts out silent,
 * and counts replacements so that holders of voice ids can notice a swap.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/SilentBackend.h"

namespace platform::audio {
namespace {

std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentBackend>();
    return backend;
}
int generation = 0;

}  // namespace

AudioBackend& Backend() {
    return *Current();
}

std::unique_ptr<AudioBackend> SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Null selects silence, so Backend() can dereference without a check.
    if (!backend) backend = std::make_unique<SilentBackend>();
    ++generation;
    std::swap(Current(), backend);
    return backend;
}

int BackendGeneration() {
    return generation;
}

}  // namespace platform::audio
