/*
 * Checks the borrowed reference before anything is bound, so a forgotten SetSpriteCash stops the
 * installation instead of binding a null component.
 */
#include "social/sprites/SpriteCashInstaller.h"

#include <stdexcept>

#include "engine/di/Container.h"

namespace carrom {

void SpriteCashInstaller::InstallBindings(eng::Container& container) {
    SpriteCash* spriteCash = _spriteCash.Get();
    if (!spriteCash) throw std::logic_error("The sprite cache installer has no sprite cache set");
    container.Bind<SpriteCash>().FromComponent(*spriteCash).AsSingle().NonLazy();
}

}  // namespace carrom
