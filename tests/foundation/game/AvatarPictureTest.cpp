/*
 * Plants one bad file after another where the stored avatar picture belongs and runs
 * AvatarSaveFile against each. Every case takes the same path: empty the folder, plant the file,
 * load, count the copies set aside, save a new picture and read it back. A sound 8 by 6 picture in
 * a second file is the target for a planted link, and its bytes are compared at the end of each
 * case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/RegularFile.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Texture.h"
#include "server/facebook/AvatarSaveFile.h"
#include "server/facebook/TextureStorage.h"
#include "tests/foundation/FoundationTestRun.h"
#include "tests/support/HostileFiles.h"

namespace carrom {
namespace {

using testing::DataFolderTest;
using testing::GameRun;
using testing::Hostile;
namespace fs = std::filesystem;

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Each match adds a bool, so the sum is the number of neighbours named like the file plus the
// marker; what follows the marker does not matter.
int KeptAside(const fs::path& file) {
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        kept += entry.path().filename().string().starts_with(file.filename().string() + ".unreadable-");
    return kept;
}

class AvatarPicture : public DataFolderTest {};

// Whatever stands at the stored picture's name, the start neither blocks nor decodes a picture of
// gigabytes: it loads no picture, keeps what stood there aside, and the next picture is saved. A link to
// a sound picture is read like the picture itself, and replaced, never written through, when saved.
TEST_F(AvatarPicture, HostileStoredPictureIsKeptAsideAndTheNextOneSaved) {
    GameRun run(_dir);
    AvatarSaveFile avatar;
    const fs::path file = TextureStorage::BuildPath(avatar.FileName());
    fs::create_directories(file.parent_path());
    const auto picture = eng::Texture::Blank(8, 6, "avatar");
    const std::vector<uint8_t> png = picture->EncodePng();
    const std::string good(png.begin(), png.end());
    const fs::path victim = _dir / "elsewhere.png";

    struct Case {
        std::string what;
        std::function<void()> plant;
        bool loads;
    };
    std::vector<Case> cases;
    for (Hostile kind : testing::EveryHostileFile())
        cases.push_back({testing::NameOf(kind),
                         [&, kind] { testing::Plant(kind, file, good, eng::FileCap::Picture, victim); },
                         kind == Hostile::Symlink});
    // Only the declared size is huge: 400 million pixels, or 1.6 GB once decoded at four bytes
    // each.
    cases.push_back({"20000x20000 pixels declared", [&] { WriteBytes(file, testing::DeclaringSize(png, 20000, 20000)); },
                     false});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy set aside by the previous case would be counted again by KeptAside, so each case
        // begins with an empty folder.
        for (const auto& entry : fs::directory_iterator(file.parent_path())) fs::remove_all(entry.path());
        WriteBytes(victim, png);
        c.plant();

        eng::LogCapture log;
        auto loaded = avatar.Load();
        EXPECT_EQ(loaded != nullptr, c.loads);
        EXPECT_EQ(KeptAside(file), c.loads ? 0 : 1);
        if (!c.loads) EXPECT_TRUE(log.Contains("is not used"));

        // The new picture is 5 wide and the old one 8, so the width read back tells which of them
        // was stored.
        avatar.Save(*eng::Texture::Blank(5, 5, "next"));
        // symlink_status does not follow links, so a link still standing here fails the check even
        // if its target is a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        auto reread = avatar.Load();
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->Width(), 5);
        std::ifstream in(victim, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), good) << "the link's target is untouched";
    }
}

}  // namespace
}  // namespace carrom
