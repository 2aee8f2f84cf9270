#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace carrom::testing {

// A fresh folder per test for the files it plants, removed afterwards.
class PlantingTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = std::filesystem::temp_directory_path() / ("carrom_planted_" + std::to_string(::getpid()) + "_" +
                                                         info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    std::filesystem::path _dir;
};

// What can be found under the name of a file the game reads or writes, other than the file it expects.
enum class Hostile { Fifo, Symlink, DevZeroLink, Directory, Truncated, Garbage, TooDeep, TooBig };

inline const char* NameOf(Hostile kind) {
    switch (kind) {
        case Hostile::Fifo: return "FIFO";
        case Hostile::Symlink: return "symlink";
        case Hostile::DevZeroLink: return "link to /dev/zero";
        case Hostile::Directory: return "directory";
        case Hostile::Truncated: return "truncated";
        case Hostile::Garbage: return "garbage";
        case Hostile::TooDeep: return "too deep";
        case Hostile::TooBig: return "too big";
    }
    return "?";
}

inline std::vector<Hostile> EveryHostileFile() {
    return {Hostile::Fifo,      Hostile::Symlink, Hostile::DevZeroLink, Hostile::Directory,
            Hostile::Truncated, Hostile::Garbage, Hostile::TooDeep,     Hostile::TooBig};
}

// Plants `kind` at `file`. `good` is what the file would hold when sound (a JSON object for the JSON
// files); a truncated file is its first half, a file too big is `good` with a member padded past
// `maxBytes`, so that only its size is wrong. A symlink points at `linkTarget`, which is left as it is.
inline void Plant(Hostile kind, const std::filesystem::path& file, std::string_view good, uint64_t maxBytes,
                  const std::filesystem::path& linkTarget = {}) {
    namespace fs = std::filesystem;
    fs::create_directories(file.parent_path());
    auto write = [&](std::string_view text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) throw std::runtime_error("cannot plant " + file.string());
    };
    switch (kind) {
        case Hostile::Fifo:
            if (::mkfifo(file.c_str(), 0600) != 0) throw std::runtime_error("cannot make a FIFO at " + file.string());
            return;
        case Hostile::Symlink:
            fs::create_symlink(linkTarget, file);
            return;
        case Hostile::DevZeroLink:
            fs::create_symlink("/dev/zero", file);
            return;
        case Hostile::Directory:
            fs::create_directories(file / "inside");
            return;
        case Hostile::Truncated:
            write(good.substr(0, good.size() / 2));
            return;
        case Hostile::Garbage:
            write("\x89\x01garbage\xff\xfe{]\"");
            return;
        case Hostile::TooDeep:
            write(std::string(100000, '[') + std::string(100000, ']'));
            return;
        case Hostile::TooBig: {
            std::string text(good);
            size_t open = text.find('{');
            std::string pad = "\"padding\":\"" + std::string(maxBytes, 'x') + "\"";
            if (open != std::string::npos) {
                size_t next = text.find_first_not_of(" \t\r\n", open + 1);
                text.insert(open + 1, next != std::string::npos && text[next] == '}' ? pad : pad + ",");
            }
            else
                text += std::string(maxBytes + 1, 'x');
            write(text);
            return;
        }
    }
}

// `png` with its header changed to declare `width` x `height` pixels (its checksum mended), as a small
// file planted to cost the memory of a huge picture would.
inline std::vector<uint8_t> DeclaringSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
    if (png.size() < 33) throw std::invalid_argument("not a PNG");
    auto put = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 12; i < 29; ++i) {  // the chunk's type and data
        crc ^= png[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put(29, ~crc);
    return png;
}

}  // namespace carrom::testing
