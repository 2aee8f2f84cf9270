#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "foundation/save/storage/FolderType.h"
#include "foundation/save/storage/IStorage.h"
#include "foundation/save/storage/IStorageFactory.h"
#include "foundation/save/storage/StorageType.h"

namespace carrom {

// The store every user file reads and writes: by default a file store over the app's files folder.
// The current store belongs to the running engine, so each run (and each test) starts from the default.
class LocalStorage {
public:
    static std::shared_ptr<IStorage> Current();
    // Replaces the current store at once by factory.Create().
    static void OverrideStorage(const IStorageFactory& factory);

    // Values outside StorageType throw std::out_of_range ("storageType").
    static std::shared_ptr<IStorage> CreateStorage(StorageType storageType);
    static std::shared_ptr<IStorageFactory> CreateStorageFactory(StorageType storageType);
    static std::shared_ptr<IStorage> CreatePrefStorage();
    static std::shared_ptr<IStorage> CreateFileStorage(FolderType folderType);
    static bool AreStorageEqual(StorageType a, StorageType b) { return a == b; }

    // Moves each listed key that the source has and the target lacks; a key in both stays in both.
    // A failure ends the migration at that key (logged as a warning): moved keys stay moved, the rest
    // stay in the source, and nothing is ever lost from both.
    static void Migrate(StorageType source, StorageType target, const std::vector<std::string>& files);

    // Per-engine home of the default factory and the current store.
    class State {
    public:
        explicit State(eng::Engine& engine);
        std::shared_ptr<IStorageFactory> kDefaultStorageFactory;
        std::shared_ptr<IStorage> _defaultStorage;
    };
};

}  // namespace carrom
