#include "engine/core/DeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Sha256.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

constexpr std::string_view AppScope = "carrom device identifier";

bool IsIdentifier(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

// The system's id is meant to stay private: only an app-specific hash of it leaves this function.
std::string FromMachineId(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string id;
    if (!(in >> id)) return "";
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!IsIdentifier(id)) return "";  // empty or "uninitialized" in some containers
    return Sha256::Hex(Sha256::Hmac(id, AppScope)).substr(0, 32);
}

std::string Generated() {
    std::random_device device;
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        uint32_t bits = device();
        for (int j = 0; j < 8; ++j, bits >>= 4) id += digits[bits & 15];
    }
    return id;
}

}  // namespace

DeviceInfo::DeviceInfo(Engine& engine) : _engine(engine) {}

std::string DeviceInfo::UniqueIdentifier() {
    return Engine::Current().Service<DeviceInfo>().Identifier();
}

const std::string& DeviceInfo::Identifier() {
    if (_identifier.empty())
        _identifier = ResolveIdentifier(std::filesystem::path(MachineIdFile), _engine.Service<Prefs>());
    return _identifier;
}

std::string DeviceInfo::ResolveIdentifier(const std::filesystem::path& machineIdFile, Prefs& prefs) {
    std::string kept = prefs.GetString(PrefsKey);
    if (IsIdentifier(kept)) return kept;
    std::string id = FromMachineId(machineIdFile);
    if (id.empty()) id = Generated();
    try {
        prefs.SetString(PrefsKey, id);
    } catch (const std::exception& e) {
        EngineLog::Warning(std::string("The device identifier could not be kept: ") + e.what());
    }
    return id;
}

}  // namespace eng
