#pragma once

namespace platform::net {

// Wakes a thread that waits in poll(): Notify makes Fd readable until Clear.
class WakeSignal {
  public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    int Fd() const { return fd; }
    void Notify();
    void Clear();

  private:
    int fd = -1;
};

}  // namespace platform::net
