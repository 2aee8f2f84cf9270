#pragma once
#include <memory>

#include "foundation/game/UserSaveFile.h"
#include "framework/core/GlobalEventBus.h"
#include "tests/season/SeasonTestSupport.h"

namespace carrom::testing {

// A start after a match, again and again: each start reads the files as a killed game left them (nothing
// held in memory survives it) and builds what settles the match's booking over them.
class OwedMatchTest : public SeasonTest {
protected:
    // What the start builds over the files, once the player's file is read, and its release.
    virtual void BuildOverTheFiles() = 0;
    virtual void ReleaseBuilt() = 0;
    void Release() final {
        ReleaseBuilt();
        user.reset();
    }
    void Start() {
        Release();
        pump.reset();
        run.reset();
        run = std::make_unique<GameRun>(_dir);
        pump = std::make_unique<eng::FramePump>(run->engine);
        user = std::make_shared<UserSaveFile>();
        user->Load();
        BuildOverTheFiles();
    }
    // What a finished match writes to the player's file, in its one save: its number, and what `book`
    // puts beside it.
    template <class F>
    void BookMatch(F book) {
        UserData& data = user->Data();
        book(data, ++data.Stats.gamePlayed);
        user->Save();
    }

    std::shared_ptr<GlobalEventBus> bus = std::make_shared<GlobalEventBus>();
    std::shared_ptr<FakeRewardAds> ads = std::make_shared<FakeRewardAds>();
    std::shared_ptr<UserSaveFile> user;
};

}  // namespace carrom::testing
