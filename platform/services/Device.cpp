/*
 * Derives a stable device identifier and holds the process-wide device object. The identifier
 * comes from the machine id or a stored random one, is hashed with a fixed key, and is then kept
 * in the object so that later calls skip the files. Current() makes the desktop device on first
 * use, and SetCurrent() replaces it.
 */
#include "platform/services/Device.h"

#include <sodium.h>
#include <fstream>

#include "platform/resources/DataFolder.h"

namespace platform::services {
namespace {

std::unique_ptr<Device>& Slot() {
    static std::unique_ptr<Device> device;
    return device;
}

// A file that can't be opened gives an empty string, just as an empty first line does, so the
// caller can try its sources in turn.
std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

Device& Device::Current() {
    if (!Slot()) Slot() = std::make_unique<DesktopDevice>();
    return *Slot();
}

void Device::SetCurrent(std::unique_ptr<Device> device) {
    Slot() = std::move(device);
}

std::string DesktopDevice::UniqueIdentifier() {
    if (!id.empty()) return id;
    std::string source = ReadFirstLine("/etc/machine-id");
    if (source.empty()) source = ReadFirstLine("/var/lib/dbus/machine-id");
    if (source.empty()) {
        // No machine id: a random one kept in the data folder stands in for it.
        const auto file = DataFolder() / "device-id";
        source = ReadFirstLine(file.string());
        if (source.empty() && sodium_init() >= 0) {
            unsigned char bytes[16];
            randombytes_buf(bytes, sizeof bytes);
            char hex[33];
            sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
            source = hex;
            WriteFileAtomically(file, source + "\n");
        }
    }
    if (sodium_init() < 0) return source;
    // Changing this text changes the identifiers. The hash leaves out its terminating zero through
    // sizeof kKey - 1.
    static const unsigned char kKey[] = "casino-client device id";
    unsigned char digest[16];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(source.data()),
                       source.size(), kKey, sizeof kKey - 1);
    // 16 bytes make 32 hex digits, and the terminating zero makes 33.
    char hex[33];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    id = hex;
    return id;
}

}  // namespace platform::services
