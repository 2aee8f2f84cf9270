#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RegularFile.h"
#include "engine/log/LogCapture.h"
#include "foundation/game/ConfigAsset.h"
#include "foundation/root/GameProject.h"
#include "foundation/root/ProjectInstaller.h"
#include "tests/support/HostileFiles.h"

namespace carrom {
namespace {

namespace fs = std::filesystem;
using testing::Hostile;

class ShippedSettings : public testing::PlantingTest {
protected:
    // A copy of the shipped configuration with `kind` in the named documents' places.
    fs::path Damaged(Hostile kind, std::initializer_list<const char*> documents) {
        const fs::path folder = _dir / "assets" / "config";
        fs::remove_all(_dir / "assets");
        fs::create_directories(folder);
        fs::copy(ConfigAsset::Folder(), folder, fs::copy_options::recursive);
        for (const char* name : documents) {
            const std::string good = ConfigAsset::ReadText(name);
            fs::copy_file(folder / name, _dir / (std::string("sound-") + name), fs::copy_options::overwrite_existing);
            fs::remove(folder / name);
            testing::Plant(kind, folder / name, good, eng::FileCap::Config, _dir / (std::string("sound-") + name));
        }
        return folder;
    }
};

// Advertisement settings that cannot be read are logged, and the game shows no advertisements; a link
// to sound settings is read like them.
TEST_F(ShippedSettings, UnreadableAdvertisementSettingsFillNoAdvertisement) {
    for (Hostile kind : testing::EveryHostileFile()) {
        SCOPED_TRACE(testing::NameOf(kind));
        const fs::path folder = Damaged(kind, {"AdNetwork.json"});
        eng::LogCapture log;
        auto settings = ProjectInstaller::DesktopAdNetworkSettings(folder);
        bool sound = kind == Hostile::Symlink;
        for (const auto* unit : {&settings.banner, &settings.interstitial, &settings.rewardedVideo})
            EXPECT_EQ(unit->fill, sound);
        EXPECT_EQ(log.Count(eng::LogLevel::Error), sound ? 0u : 1u);
    }
}

// Damaged shipped documents never stop the game from making its configuration.
TEST_F(ShippedSettings, DamagedShippedDocumentsStillMakeTheConfiguration) {
    for (Hostile kind : testing::EveryHostileFile()) {
        SCOPED_TRACE(testing::NameOf(kind));
        const fs::path folder = Damaged(kind, {"DesktopStore.json", "GlobalConfig.json", "Leagues.json"});
        eng::Engine engine(eng::EngineOptions{.dataDir = _dir / "data"});
        eng::LogCapture log;
        EXPECT_NO_THROW(GameProject::CreateReferences(folder));
    }
}

}  // namespace
}  // namespace carrom
