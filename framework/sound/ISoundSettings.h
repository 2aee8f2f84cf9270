#pragma once
#include "engine/reactive/ReactiveProperty.h"

namespace carrom {

// The player's two sound switches, as the settings save keeps them: all sound, and music only.
class ISoundSettings {
public:
    virtual ~ISoundSettings() = default;
    virtual const eng::ReactiveProperty<bool>& Sound() const = 0;
    virtual const eng::ReactiveProperty<bool>& Music() const = 0;
};

}  // namespace carrom
