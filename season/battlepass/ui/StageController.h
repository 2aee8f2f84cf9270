#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "framework/sound/AudioModel.h"

namespace carrom {

// One stage of the season screen: its number badge, the shade over a stage not yet unlocked and the
// marker of the next stage to unlock, with their animations. Each animation ends early, without an
// error, when its token is cancelled; the unlock run checks the token between them.
class StageController final : public eng::Component {
public:
    struct Parts {
        eng::SceneObject* levelHolder = nullptr;
        eng::Text* stageLevel = nullptr;
        eng::SceneObject* freeContainer = nullptr;
        eng::SceneObject* premiumContainer = nullptr;
        eng::SceneObject* darkPlane = nullptr;
        eng::SceneObject* delimiter = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetSounds(std::shared_ptr<const AudioModel> unlock, std::shared_ptr<const AudioModel> showDelimiter) {
        _unlockSound = std::move(unlock);
        _showDelimiterSound = std::move(showDelimiter);
    }
    eng::SceneObject* FreeContainer() const { return _freeContainer.Get(); }
    eng::SceneObject* PremiumContainer() const { return _premiumContainer.Get(); }
    eng::SceneObject* DarkPlane() const { return _darkPlane.Get(); }
    eng::SceneObject* Delimiter() const { return _delimiter.Get(); }

    void Initialize(int level, int currentLevel);
    eng::Task<> HideDelimiter(eng::CancellationToken token);
    eng::Task<> Unlock(eng::CancellationToken token);
    eng::Task<> ShowDelimiter(eng::CancellationToken token);

private:
    eng::Ref<eng::SceneObject> _levelHolder, _freeContainer, _premiumContainer, _darkPlane, _delimiter;
    eng::Ref<eng::Text> _stageLevel;
    std::shared_ptr<const AudioModel> _unlockSound, _showDelimiterSound;
};

}  // namespace carrom
