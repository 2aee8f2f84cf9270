#pragma once
#include "menus/screens/ScreenViewController.h"

namespace carrom {

// A screen kept for a daily challenge; the game has none yet, so it shows nothing and nothing opens it.
class DailyChallengeView final : public ScreenView {};

class DailyChallengeController final : public ScreenViewControllerBack<DailyChallengeView> {};

}  // namespace carrom
