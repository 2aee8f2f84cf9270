/*
 * Selects the picture by type, then plays the show and hide animations in turn, skipping unset
 * ones.
 */
#include "chests/widgets/ChestEffect.h"

namespace carrom {

eng::Task<> ChestEffect::ShowAsync(std::string chestType) {
    for (auto& chest : _chests)
        if (chest) chest->Setup(chestType);
    if (auto show = _showAnimation) co_await show->AnimateAsync();
    if (auto hide = _hideAnimation) co_await hide->AnimateAsync();
}

}  // namespace carrom
