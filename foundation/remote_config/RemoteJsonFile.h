#pragma once
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/PlainJson.h"
#include "engine/log/Log.h"
#include "foundation/remote_config/RemoteConfigManager.h"
#include "foundation/save/local/FileIOHelper.h"
#include "foundation/save/local/UserFile.h"
#include "foundation/save/storage/LocalStorage.h"

namespace carrom {

// A user file whose data comes from one remote value. A load takes the first source that has the
// document: the remote value under the key, else the last fetched document cached on the device, else
// the default document shipped with the game; each is written over the data as it stands, so members a
// document lacks keep their values.
template <class TData>
class RemoteJsonFile : public UserFile<TData> {
public:
    // `keyName` is the remote value's key, `textAsset` the text of the shipped default document.
    RemoteJsonFile(std::string keyName, std::string textAsset, TData data = TData{}, std::string fileName = {})
        : UserFile<TData>(std::move(data), std::move(fileName)),
          _keyName(std::move(keyName)),
          _textAsset(std::move(textAsset)) {}

    const std::string& KeyName() const { return _keyName; }

    // A document that cannot be read is logged and changes nothing; AfterLoad is then skipped.
    void Load() override {
        try {
            if (!TryLoadRemoteData()) LoadLocalData();
            this->AfterLoad();
        } catch (const std::exception& e) {
            eng::EngineLog::Exception(e);
        } catch (...) {
            eng::EngineLog::Exception(std::current_exception());
        }
    }

    // Caches the remote document, as it came, enciphered under the file's name; nothing when there is no
    // remote document. A document that does not fit the data is not cached, so that a broken fetch never
    // replaces a cache that works. Raises no data-changed event.
    void Save() override {
        try {
            std::string json;
            if (!TryGetJson(json)) return;
            TData check{};
            eng::PlainJson::FromJsonOverwrite(check, json);
            this->BeforeSave();
            FileIOHelper::Save(this->FileName(), std::string_view(json));
        } catch (const std::exception& e) {
            eng::EngineLog::Exception(e);
        } catch (...) {
            eng::EngineLog::Exception(std::current_exception());
        }
    }

    // The data comes from documents, never from the player: nothing to reset.
    void Reset() override {}

protected:
    bool TryLoadRemoteData() {
        std::string json;
        if (!TryGetJson(json)) return false;
        eng::PlainJson::FromJsonOverwrite(this->Data(), json);
        return true;
    }

    // The cache, else the shipped default. A cache that cannot be read is logged and set aside by the
    // save library, and the default is used in its place.
    void LoadLocalData() {
        bool cached = false;
        try {
            cached =
                FileIOHelper::Load(this->FileName(), this->Data()) && LocalStorage::Current()->Exists(this->FileName());
        } catch (const std::exception& e) {
            eng::EngineLog::Exception(e);
            cached = false;
        }
        if (!cached) eng::PlainJson::FromJsonOverwrite(this->Data(), _textAsset);
    }

    bool TryGetJson(std::string& json) { return RemoteConfigManager::Current()->TryGetValue(_keyName, json); }

private:
    std::string _keyName;
    std::string _textAsset;
};

}  // namespace carrom
