/*
 * Boots and tears down a headless client for tests. The constructor points the process-wide data
 * folder, preferences and device at the test's own, registers the component types and only then
 * builds the scene from them. Since these are global, two clients alive at once would share them.
 */
#include "tests/support/TestClient.h"

#include <unistd.h>
#include <atomic>
#include <thread>

#include "ClientComponents.h"
#include "core/SceneObjectManager.h"
#include "core/WebRequests.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataFolder.h"
#include "platform/resources/Preferences.h"
#include "platform/ui/UiComponents.h"

namespace testing_support {
namespace {
std::filesystem::path FreshFolder() {
    // Numbers the folders within this process, so each default-constructed client gets its own
    // name.
    static std::atomic<int> counter{0};
    auto dir =
        std::filesystem::temp_directory_path() /
        ("casino-client-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    return dir;
}
}  // namespace

TestClient::TestClient() : TestClient(FreshFolder()) {
    // Set after the delegated constructor, which clears it; the destructor deletes the folder only
    // when it is true.
    ownsFolder = true;
}

TestClient::TestClient(std::filesystem::path folder) : dataFolder(std::move(folder)) {
    ownsFolder = false;
    platform::SetDataFolder(dataFolder);
    platform::Preferences::Reload();
    auto device = std::make_unique<platform::services::FakeDevice>();
    fakeDevice = device.get();
    platform::services::Device::SetCurrent(std::move(device));
    platform::RegisterSceneComponents();
    platform::ui::RegisterUiComponents();
    RegisterClientComponents();
    hubObject = BuildClientScene(frames.scene());
}

TestClient::~TestClient() {
    platform::Preferences::Reload();
    platform::SetDataFolder({});
    // With an error code, a failed delete does not throw out of the destructor.
    std::error_code ec;
    if (ownsFolder) std::filesystem::remove_all(dataFolder, ec);
}

void TestClient::WaitBetweenFrames() {
    auto& http = WebRequests::Instance().http();
    if (http.ActiveCount() > 0)
        http.Poll(std::chrono::milliseconds(2));
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace testing_support
