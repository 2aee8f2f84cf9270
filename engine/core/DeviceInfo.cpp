/*
 * Finds the device's identifier by trying the sources in order: the preferences, the file copy, a
 * hash of the machine id, and at last random digits. A source that is missing or malformed counts
 * as empty, which passes the choice to the next. The winner is then written to whichever of the
 * two stores does not hold it, and kept in memory for later calls.
 */
#include "engine/core/DeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Folders.h"
#include "engine/core/Prefs.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Sha256.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

// Part of the hash input: another text would derive another identifier from the same machine id.
constexpr std::string_view AppScope = "carrom device identifier";

bool IsIdentifier(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

// The system's id is meant to stay private: only an app-specific hash of it leaves this function.
std::string FromMachineId(const std::filesystem::path& file) {
    std::string id;
    try {
        std::optional<std::string> text = RegularFile::Read(file, FileCap::Identifier);
        if (!text) return "";
        size_t start = text->find_first_not_of(" \t\r\n");
        if (start == std::string::npos) return "";
        // Without trailing white space the end is npos, and substr stops at the end of the text.
        id = text->substr(start, text->find_first_of(" \t\r\n", start) - start);
    } catch (const std::exception&) {
        return "";
    }
    // Folding the case before the check lets upper-case digits through, and makes the hash the
    // same for either case.
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!IsIdentifier(id)) return "";  // empty or "uninitialized" in some containers
    // The digest is 64 hexadecimal digits; the first half has the length IsIdentifier asks for.
    return Sha256::Hex(Sha256::Hmac(id, AppScope)).substr(0, 32);
}

// The identifier's own copy, or "" when it is missing or damaged.
std::string ReadCopy(const std::filesystem::path& file) {
    try {
        std::optional<std::string> text = RegularFile::Read(file, FileCap::Identifier);
        if (!text) return "";
        std::string id = text->substr(0, text->find_first_of(" \t\r\n"));
        return IsIdentifier(id) ? id : "";
    } catch (const std::exception& e) {
        EngineLog::Warning(std::string("The device identifier's own file is unreadable: ") + e.what());
        return "";
    }
}

std::string Generated() {
    std::random_device device;
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Each draw of 32 bits gives eight digits, lowest four bits first: 0x1234abcd becomes
        // dcba4321.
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
        _identifier = ResolveIdentifier(std::filesystem::path(MachineIdFile), _engine.Service<Prefs>(),
                                        _engine.Service<Folders>().PersistentDir() / CopyFileName);
    return _identifier;
}

std::string DeviceInfo::ResolveIdentifier(const std::filesystem::path& machineIdFile, Prefs& prefs,
                                          const std::filesystem::path& copyFile) {
    std::string inPrefs = prefs.GetString(PrefsKey);
    // Read even when the preferences win, so that a missing or differing file is noticed and
    // rewritten below.
    std::string inCopy = ReadCopy(copyFile);
    // The preferences were the only place once, so they win when the two disagree.
    std::string id = IsIdentifier(inPrefs) ? inPrefs : inCopy;
    if (id.empty()) id = FromMachineId(machineIdFile);
    if (id.empty()) id = Generated();
    try {
        if (id != inPrefs) prefs.SetString(PrefsKey, id);
    } catch (const std::exception& e) {
        EngineLog::Warning(std::string("The device identifier could not be kept in the preferences: ") + e.what());
    }
    // A try block of its own: failed preferences must not keep the file from being written, and
    // either failure still returns the id.
    try {
        if (id != inCopy) {
            if (copyFile.has_parent_path()) std::filesystem::create_directories(copyFile.parent_path());
            AtomicFile::Write(copyFile, id + "\n");
        }
    } catch (const std::exception& e) {
        EngineLog::Warning(std::string("The device identifier could not be kept in its own file: ") + e.what());
    }
    return id;
}

}  // namespace eng
