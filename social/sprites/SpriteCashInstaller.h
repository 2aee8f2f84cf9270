#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Installer.h"
#include "social/sprites/SpriteCash.h"

namespace carrom {

// Binds the sprite cache set on it, made at the start of the context where it is placed.
class SpriteCashInstaller final : public eng::Component, public eng::Installer {
public:
    // Borrowed: a component of the same context's objects, which outlives its bindings.
    void SetSpriteCash(SpriteCash* spriteCash) { _spriteCash = spriteCash; }
    // std::logic_error when no cache was set.
    void InstallBindings(eng::Container& container) override;

private:
    eng::Ref<SpriteCash> _spriteCash;
};

}  // namespace carrom
