#pragma once

namespace eng {
class Scene;
}

namespace carrom {

class HeavyFeatureLoader;

// The main menu's one loader of the screens loaded on first open (the season's and the social ones
// alike), with its loading overlay, on a canvas of its own over the pages and under the popups.
HeavyFeatureLoader& PlaceHeavyFeatureLoader(eng::Scene& scene);

}  // namespace carrom
