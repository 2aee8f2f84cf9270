/*
 * Draws random chest kinds from two sources that can differ in age: the chest kinds come from the
 * copy taken in the constructor, the leagues from the remote configuration at each call.
 */
#include "foundation/game/ChestEngine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace carrom {

// The settings are read through the member, since the parameter has already been moved from; this
// needs `_remoteGlobalConfig` declared before `_chestsConfig`.
ChestEngine::ChestEngine(std::shared_ptr<IEventBus> eventBus, std::shared_ptr<ChestsSaveFile> chestsSaveFile,
                         std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                         std::shared_ptr<IAdsService> adsService)
    : _eventBus(std::move(eventBus)),
      _chestsSaveFile(std::move(chestsSaveFile)),
      _remoteGlobalConfig(std::move(remoteGlobalConfig)),
      _adsService(std::move(adsService)),
      _chestsConfig(_remoteGlobalConfig->Data().ChestsConfig) {}

std::shared_ptr<ChestEngine> ChestEngine::Create(eng::Resolver& resolver) {
    return std::make_shared<ChestEngine>(resolver.Get<IEventBus>(), resolver.Get<ChestsSaveFile>(),
                                         resolver.Get<RemoteGlobalConfig>(), resolver.Get<IAdsService>());
}

ChestData ChestEngine::GetRandomChest() const {
    const auto& leagues = _remoteGlobalConfig->Data().Leagues;
    // Pointers into the engine's own list avoid copying every chest; only the drawn one is copied
    // out.
    std::vector<const ChestData*> candidates;
    for (const ChestData& chest : _chestsConfig.ChestsData)
        if (std::any_of(leagues.begin(), leagues.end(), [&](const League& l) { return l.Title == chest.League; }))
            candidates.push_back(&chest);
    if (candidates.empty()) throw std::runtime_error("No chest kind belongs to a configured league");
    // Counts on Range leaving out its upper bound: three candidates give index 0, 1 or 2.
    return *candidates[static_cast<size_t>(eng::Random::Current().Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace carrom
