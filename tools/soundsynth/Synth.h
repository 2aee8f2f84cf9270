#pragma once
#include <vector>

#include "tools/soundsynth/Recipe.h"

namespace eng::soundsynth {

// Renders a recipe to mono samples in -1..1, normalised to the recipe's peak. Throws when the recipe
// renders silence. The same recipe always renders the same samples.
std::vector<float> Render(const Recipe& recipe, int sampleRate);

}  // namespace eng::soundsynth
