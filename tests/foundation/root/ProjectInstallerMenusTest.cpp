/*
 * Runs the installed project and checks what its container binds for menus and match: the scene
 * navigator, the sprite catalogue and the popup templates. The second test first leaves a picture
 * in the folder the avatar save uses, then starts the game again over the same data and expects
 * the identity avatar to show it. Both tests tell a stored picture from none by comparing the
 * identity avatar with the default one.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/assets/AssetCatalog.h"
#include "engine/di/ProjectContext.h"
#include "engine/render/Texture.h"
#include "server/facebook/AvatarSaveFile.h"
#include "foundation/root/GameProject.h"
#include "foundation/save/storage/FolderSourceFactoryChooser.h"
#include "match/flow/ISceneNavigator.h"
#include "match/gameplay/ISkinInfo.h"
#include "menus/navigation/SceneNavigator.h"
#include "menus/popups/GamePopups.h"
#include "menus/skins/SkinInfo.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom {
namespace {

namespace fs = std::filesystem;

const fs::path ConfigFolder = fs::path(CARROM_SOURCE_DIR) / "assets" / "config";

class ProjectInstallerMenusTest : public testing::DataFolderTest {};

// The scene navigator (the project's own component) and the shipped sprite catalogue are bound for the
// whole run, under the names the match asks for.
TEST_F(ProjectInstallerMenusTest, TheSceneNavigatorAndTheSpriteCatalogueAreBound) {
    testing::GameRun run(_dir);
    ProjectInstaller& installer = GameProject::Install(run.engine, ConfigFolder);
    auto& context = run.engine.Service<eng::ProjectContext>();
    context.Run();
    auto& container = context.GetContainer();
    auto navigator = container.Get<SceneNavigator>();
    // The navigator is the very object the installer was configured with, so a second one made by
    // the container would fail here.
    EXPECT_EQ(navigator.get(), installer.Configured().sceneNavigator);
    EXPECT_EQ(container.Get<ISceneNavigator>().get(), static_cast<ISceneNavigator*>(navigator.get()));
    auto skins = container.Get<SkinInfo>();
    EXPECT_EQ(skins, installer.Configured().skinInfo);
    auto forTheMatch = container.Get<ISkinInfo>();
    // Asserted through the interface, because this is how the match reaches its sprites.
    ASSERT_NE(forTheMatch->GetStrikerSprite("StrikerDefault"), nullptr);
    EXPECT_NE(forTheMatch->GetPuckSprite("PuckDefaultBlack"), nullptr);
    // With no picture stored, the identity name gives the default avatar's own sprite rather than
    // null.
    EXPECT_EQ(skins->GetAvatarSprite(SkinInfo::IdentityAvatarName), skins->GetAvatarSprite("AvatarDefault"))
        << "no picture stored, no identity avatar";
    // The game's popups are templates every scene can list.
    for (const auto& name : GamePopups::ClassNames())
        EXPECT_TRUE(run.engine.Service<eng::AssetCatalog>().HasTemplate(GamePopups::KeyOf(name))) << name;
}

// A player who signed in before has the stored picture as an avatar before any screen opens.
TEST_F(ProjectInstallerMenusTest, TheStoredPictureIsAnAvatarFromTheStart) {
    {
        // This run stands while the picture is written and ends with the scope, so the next start
        // meets the picture only as a file.
        testing::GameRun earlier(_dir);
        auto folder = FolderSourceFactoryChooser::CreateFactory(FolderType::AndroidFiles)->Create();
        // One opaque colour over the whole surface means that scaling cannot change the pixel
        // sampled later, wherever it lies.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 160, 160, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 200, 40, 60, 255));
        ASSERT_EQ(IMG_SavePNG(picture, (fs::path(folder->GetPath()) / AvatarSaveFile::DefaultFileName).c_str()), 0);
        SDL_FreeSurface(picture);
    }
    testing::GameRun run(_dir);
    GameProject::Install(run.engine, ConfigFolder);
    auto& context = run.engine.Service<eng::ProjectContext>();
    context.Run();
    auto skins = context.GetContainer().Get<SkinInfo>();
    auto identity = skins->GetAvatarSprite(SkinInfo::IdentityAvatarName);
    // If the stored picture were ignored, both names would give the same sprite, and the size and
    // colour checks would describe the default avatar.
    ASSERT_NE(identity, skins->GetAvatarSprite("AvatarDefault"));
    // The file is 160 pixels wide, so 128 shows that the avatar is not used at its stored size.
    EXPECT_FLOAT_EQ(identity->TextureRect().width, 128);
    eng::Color pixel = identity->GetTexture()->GetPixel(10, 10);
    // Channels run from 0 to 1, so red 200 becomes about 0.784. The tolerance of 0.02 is roughly
    // five steps of 255, enough for rounding.
    EXPECT_NEAR(pixel.r, 200 / 255.0f, 0.02f);
}

}  // namespace
}  // namespace carrom
