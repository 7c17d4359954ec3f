#pragma once

#include <memory>
#include <string>

namespace platform::services {

enum class Orientation { LandscapeLeft, LandscapeRight, Portrait };

// The device: its stable identifier and the screen settings the client asks for.
class Device {
  public:
    virtual ~Device() = default;
    // Stays the same for this device across runs.
    virtual std::string UniqueIdentifier() = 0;
    virtual bool IsNetworkReachable() = 0;
    virtual void SetNeverSleep(bool never) = 0;
    virtual void SetOrientation(Orientation orientation) = 0;
    virtual void SetFullScreen(bool full) = 0;

    // The device in use: the desktop one unless a test set another.
    static Device& Current();
    static void SetCurrent(std::unique_ptr<Device> device);
};

// The desktop: an identifier derived from the machine id (keyed hash, so the machine id
// itself never leaves the machine), always reachable; screen settings are remembered
// for the window.
class DesktopDevice final : public Device {
  public:
    std::string UniqueIdentifier() override;
    bool IsNetworkReachable() override { return true; }
    void SetNeverSleep(bool never) override { neverSleep = never; }
    void SetOrientation(Orientation o) override { orientation = o; }
    void SetFullScreen(bool full) override { fullScreen = full; }

    bool neverSleep = false;
    Orientation orientation = Orientation::LandscapeLeft;
    bool fullScreen = false;

  private:
    std::string id;
};

// For tests: answers as told and records what was asked.
class FakeDevice final : public Device {
  public:
    std::string UniqueIdentifier() override { return identifier; }
    bool IsNetworkReachable() override { return reachable; }
    void SetNeverSleep(bool never) override { neverSleep = never; }
    void SetOrientation(Orientation o) override { orientation = o; }
    void SetFullScreen(bool full) override { fullScreen = full; }

    std::string identifier = "test-device";
    bool reachable = true;
    bool neverSleep = false;
    Orientation orientation = Orientation::Portrait;
    bool fullScreen = false;
};

}  // namespace platform::services
