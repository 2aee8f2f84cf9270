#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class Engine;
class Prefs;

// Facts about the device. The unique identifier is part of the save key, so once a device has one it
// never changes: it is derived from /etc/machine-id where that exists (hashed for this game, so the
// system's own id is never shown to anyone), else generated once; either way it is kept twice, in the
// stored preferences and in a file of its own beside them, and read from either on later runs, so that
// losing one file never changes the key of every save.
class DeviceInfo {
public:
    static constexpr std::string_view PrefsKey = "eng.deviceUniqueIdentifier";
    static constexpr std::string_view MachineIdFile = "/etc/machine-id";
    static constexpr std::string_view CopyFileName = "DeviceIdentifier";

    explicit DeviceInfo(Engine& engine);

    // The current engine's device: 32 lower-case hexadecimal digits.
    static std::string UniqueIdentifier();
    const std::string& Identifier();

    // The rule itself, with the machine id file, the preferences and the identifier's own file handed in
    // (tests use their own).
    static std::string ResolveIdentifier(const std::filesystem::path& machineIdFile, Prefs& prefs,
                                         const std::filesystem::path& copyFile);

private:
    Engine& _engine;
    std::string _identifier;
};

}  // namespace eng
