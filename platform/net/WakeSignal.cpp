/*
 * Backs a wake-up flag with an eventfd counter that writes raise and a read resets.
 */
#include "platform/net/WakeSignal.h"

#include <sys/eventfd.h>
#include <unistd.h>
#include <cstdint>

namespace platform::net {

WakeSignal::WakeSignal() : fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeSignal::~WakeSignal() {
    if (fd >= 0) ::close(fd);
}

void WakeSignal::Notify() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(fd, &one, sizeof one);
}

// One read takes the whole counter, so several earlier Notify calls are cleared together.
void WakeSignal::Clear() {
    std::uint64_t value;
    [[maybe_unused]] const auto n = ::read(fd, &value, sizeof value);
}

}  // namespace platform::net
