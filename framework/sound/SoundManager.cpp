/*
 * Keeps the controller in a slot stored as a service of the current engine and sends each static
 * call to it. Setup fills the slot; Controller checks at each call that there is an engine, that
 * it has a slot and that the controller still lives. The public calls do nothing when it returns
 * null.
 */
#include "framework/sound/SoundManager.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"

namespace carrom {
namespace {

// The controller of one engine's run.
struct SoundControllerSlot {
    explicit SoundControllerSlot(eng::Engine&) {}

    ISoundController* controller = nullptr;
    std::shared_ptr<eng::Liveness> liveness;  // set when the controller is an engine object
};

}  // namespace

void SoundManager::Setup(ISoundController* soundController) {
    auto& slot = eng::Engine::Current().Service<SoundControllerSlot>();
    slot.controller = soundController;
    // The interface is not an engine object itself, so the cast looks at the real class behind it.
    // A null or plain controller gets no liveness, and a plain one is then used for as long as it
    // stays in the slot.
    auto* object = dynamic_cast<eng::EngineObject*>(soundController);
    slot.liveness = object ? object->GetLiveness() : nullptr;
}

ISoundController* SoundManager::Controller() {
    ISoundController* controller = nullptr;
    if (eng::Engine::HasCurrent()) {
        if (auto* slot = eng::Engine::Current().FindService<SoundControllerSlot>()) {
            // The pointer stays in the slot when a component dies, so the flag decides whether it
            // may be used.
            if (!slot->liveness || slot->liveness->alive) controller = slot->controller;
        }
    }
    if (!controller) eng::EngineLog::Warning("SoundManager: no sound controller is set up; the call is dropped");
    return controller;
}

void SoundManager::Play(const AudioModel& audioModel, float volume) {
    if (auto* controller = Controller()) controller->Play(audioModel, volume);
}

void SoundManager::Stop(const AudioModel& audioModel) {
    if (auto* controller = Controller()) controller->Stop(audioModel);
}

void SoundManager::StopAll() {
    if (auto* controller = Controller()) controller->StopAll();
}

void SoundManager::Mute() {
    if (auto* controller = Controller()) controller->Mute();
}

void SoundManager::Unmute() {
    if (auto* controller = Controller()) controller->Unmute();
}

void SoundManager::MuteMusic() {
    if (auto* controller = Controller()) controller->MuteMusic();
}

void SoundManager::UnmuteMusic() {
    if (auto* controller = Controller()) controller->UnmuteMusic();
}

}  // namespace carrom
