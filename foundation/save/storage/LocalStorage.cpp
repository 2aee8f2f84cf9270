/*
 * Builds stores from a StorageType and holds the one in current use. Current makes the default
 * store on first use, unless OverrideStorage has already filled the slot; both find that slot in a
 * service of the running engine. The Create functions return new stores and leave the slot alone.
 * Migrate works on two such new stores, so it does not change which store is current.
 */
#include "foundation/save/storage/LocalStorage.h"

#include <stdexcept>

#include "engine/core/RegularFile.h"
#include "engine/log/Log.h"
#include "foundation/save/storage/DummyStorageFactory.h"
#include "foundation/save/storage/FileStorageFactory.h"
#include "foundation/save/storage/FolderSourceFactoryChooser.h"
#include "foundation/save/storage/PrefsStorage.h"
#include "foundation/save/storage/StorageFactory.h"

namespace carrom {
namespace {

// Marked noreturn so that the functions ending in this call need no return after their switch.
[[noreturn]] void OutOfRange(StorageType storageType) {
    throw std::out_of_range("storageType: no store for StorageType " + std::to_string(static_cast<int>(storageType)));
}

}  // namespace

// One folder source is made with the default factory, but its path is still looked up on each file
// access.
LocalStorage::State::State(eng::Engine&)
    : kDefaultStorageFactory(std::make_shared<FileStorageFactory>(
          AndroidFolderSourceFactoryChooser::CreateFactory(FolderType::AndroidFiles)->Create())) {}

std::shared_ptr<IStorage> LocalStorage::Current() {
    auto& state = eng::Engine::Current().Service<State>();
    // Created late, so an override made before the first use means the default store is never
    // built.
    if (!state._defaultStorage) state._defaultStorage = state.kDefaultStorageFactory->Create();
    return state._defaultStorage;
}

void LocalStorage::OverrideStorage(const IStorageFactory& factory) {
    // Only the slot changes: code that kept a pointer from an earlier Current call goes on using
    // the old store.
    eng::Engine::Current().Service<State>()._defaultStorage = factory.Create();
}

std::shared_ptr<IStorage> LocalStorage::CreatePrefStorage() {
    return StorageFactory<PrefsStorage>().Create();
}

std::shared_ptr<IStorage> LocalStorage::CreateFileStorage(FolderType folderType) {
    return std::make_shared<FileStorage>(FolderSourceFactoryChooser::CreateFactory(folderType)->Create());
}

std::shared_ptr<IStorage> LocalStorage::CreateStorage(StorageType storageType) {
    switch (storageType) {
        case StorageType::None:
            return DummyStorageFactory().Create();
        case StorageType::PreferencesStore:
            return CreatePrefStorage();
        case StorageType::PersistentDataPath:
            return CreateFileStorage(FolderType::PersistentDataPath);
        case StorageType::AndroidFiles:
            return CreateFileStorage(FolderType::AndroidFiles);
        case StorageType::AndroidAppDataFolder:
            return CreateFileStorage(FolderType::AndroidAppDataFolder);
    }
    OutOfRange(storageType);
}

std::shared_ptr<IStorageFactory> LocalStorage::CreateStorageFactory(StorageType storageType) {
    auto files = [](FolderType folder) {
        // The folder source is made now, once, and shared by the stores this factory later
        // creates.
        return std::make_shared<FileStorageFactory>(FolderSourceFactoryChooser::CreateFactory(folder)->Create());
    };
    switch (storageType) {
        case StorageType::None:
            return std::make_shared<DummyStorageFactory>();
        case StorageType::PreferencesStore:
            return std::make_shared<StorageFactory<PrefsStorage>>();
        case StorageType::PersistentDataPath:
            return files(FolderType::PersistentDataPath);
        case StorageType::AndroidFiles:
            return files(FolderType::AndroidFiles);
        case StorageType::AndroidAppDataFolder:
            return files(FolderType::AndroidAppDataFolder);
    }
    OutOfRange(storageType);
}

void LocalStorage::Migrate(StorageType source, StorageType target, const std::vector<std::string>& files) {
    auto from = CreateStorage(source);
    auto to = CreateStorage(target);
    // The keys are chosen before anything moves. With the same source and target, each existing
    // key is found in both, so the list stays empty and nothing is touched.
    std::vector<std::string> toMove;
    for (const auto& file : files)
        if (from->Exists(file) && !to->Exists(file)) toMove.push_back(file);
    if (toMove.empty()) return;
    for (const auto& file : toMove) {
        // One try per key, so an unusable file costs only itself; its handler stands before the
        // general one, which ends the whole run.
        try {
            // Written before deleted: at worst a key ends up in both stores, never in neither.
            to->Write(file, from->Read(file));
            // If this fails, the key stays in both stores, and a later run passes over it because
            // the target already has it.
            from->Delete(file);
        } catch (const eng::UnusableFile& e) {
            // No save to carry over (a folder, a FIFO, a file far too large): the others still move.
            eng::EngineLog::Warning("Migration skips \"" + file + "\": " + e.what());
        } catch (const std::exception& e) {
            eng::EngineLog::Warning("Migration stopped at \"" + file + "\": " + e.what());
            return;
        }
    }
}

}  // namespace carrom
