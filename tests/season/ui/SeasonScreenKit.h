#pragma once
#include "season/ui/SeasonPopups.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {

// A menu scene with the season's popups listed beside the game's own.
struct SeasonScreen {
    explicit SeasonScreen(MenuScreen::Build build = {}, eng::Backend backend = eng::Backend::Headless)
        : screen(Wrap(std::move(build)), "Main", backend) {}

    static MenuScreen::Build Wrap(MenuScreen::Build build) {
        return [build = std::move(build)](MenuScreen& s, eng::Scene& scene, eng::SceneObject& canvas) {
            SeasonPopups::RegisterTemplates(s.engine.Service<eng::AssetCatalog>());
            if (build) build(s, scene, canvas);
        };
    }
    PopupController& Popups() {
        if (!_listed) {
            SeasonPopups::AddTo(*screen.popups);
            _listed = true;
        }
        return *screen.popups;
    }

    MenuScreen screen;

private:
    bool _listed = false;
};

// Colours of the season's art.
inline constexpr Rgb MarkGreen = Rgb::Hex(0x3fae5a);

}  // namespace carrom::testing
