#pragma once
#include <concepts>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/json/PlainJson.h"
#include "engine/log/Log.h"
#include "engine/reactive/Event.h"
#include "foundation/save/local/DumpFileContainer.h"
#include "foundation/save/local/FileIOHelper.h"
#include "foundation/save/local/UserFileBase.h"
#include "foundation/save/storage/LocalStorage.h"

namespace carrom {

// A type's name without its namespaces: "carrom::UserData" gives "UserData".
std::string SimpleTypeName(const std::type_info& type);

// A save file holding one data object, named after the data type unless told otherwise. Nothing saves
// by itself: owners change Data() in memory and call Save(), which writes the whole file and then
// raises OnDataChanged.
template <class TData>
requires std::default_initializable<TData> && eng::HasJsonFields<TData>
class UserFile : public UserFileBase {
public:
    // `data` holds the starting values, the ones a first run keeps while no file exists yet.
    explicit UserFile(TData data = TData{}, std::string fileName = {})
        : _data(std::move(data)), _fileName(fileName.empty() ? SimpleTypeName(typeid(TData)) : std::move(fileName)) {}

    // Raised after each successful Save().
    eng::Event<> OnDataChanged;

    std::string FileName() const override { return _fileName; }
    TData& Data() { return _data; }
    const TData& Data() const { return _data; }

    // Overlays the stored file (if any) on the data, then runs AfterLoad. Failures are logged; a file
    // that cannot be read leaves the data as it was and is kept aside under another name.
    void Load() override {
        try {
            FileIOHelper::Load(FileName(), _data);
            AfterLoad();
        } catch (const std::exception& e) {
            eng::EngineLog::Exception(e);
        } catch (...) {
            eng::EngineLog::Exception(std::current_exception());
        }
    }

    // Writes the whole data object (temporary file, flushed, renamed over the old one), then raises
    // OnDataChanged. A failure anywhere is logged; the event is raised only after the write succeeded.
    void Save() override {
        try {
            BeforeSave();
            FileIOHelper::Save(FileName(), _data);
            AfterSave();
        } catch (const std::exception& e) {
            eng::EngineLog::Exception(e);
        } catch (...) {
            eng::EngineLog::Exception(std::current_exception());
        }
    }

    // Constructor defaults (not the starting values) and no file. Neither saves nor raises the event.
    void Reset() override {
        ResetData();
        LocalStorage::Current()->Delete(FileName());
    }

    void ResetData() { _data = TData{}; }
    // A deep copy of `value`; on failure (logged) the data stays as it was.
    void ResetData(const TData& value) {
        try {
            _data = FileIOHelper::Clone(value);
        } catch (const std::exception& e) {
            eng::EngineLog::Exception(e);
        }
    }

    void Apply() { OnApply(); }

    // This file's data as the dump holds it, deciphered with the dump's key; nothing when it lacks it.
    std::optional<TData> DecodeFromDump(const DumpFileContainer& container) const {
        const DumpFile* file = container[FileName()];
        if (!file) return std::nullopt;
        return file->Decode<TData>(container.key);
    }

protected:
    virtual void OnApply() {}
    virtual void BeforeSave() {}
    virtual void AfterSave() { OnDataChanged.Raise(); }
    virtual void AfterLoad() {}

private:
    TData _data;
    std::string _fileName;
};

}  // namespace carrom
