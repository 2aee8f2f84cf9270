#include "foundation/log/LogManager.h"

#include "engine/core/Engine.h"
#include "foundation/log/FileLogSystem.h"

namespace carrom {

std::shared_ptr<ILogSystem>& LogManager::Slot() {
    if (eng::Engine::HasCurrent()) return eng::Engine::Current().Service<State>().currentLogSystem;
    // Stateless apart from the console pattern, so one for the whole process is harmless.
    static std::shared_ptr<ILogSystem> withoutEngine;
    return withoutEngine;
}

ILogSystem& LogManager::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<FileLogSystem>();
    return *slot;
}

void LogManager::SetCurrent(std::shared_ptr<ILogSystem> system) {
    Slot() = std::move(system);
}

void LogManager::Initialize() {
    Current().Initialize();
}

}  // namespace carrom
