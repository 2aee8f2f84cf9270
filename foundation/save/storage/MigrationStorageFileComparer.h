#pragma once
#include <concepts>
#include <string_view>

#include "engine/json/PlainJson.h"
#include "foundation/save/storage/MigrationCompareResult.h"
#include "foundation/security/StringEncryptor.h"

namespace carrom {

// A save data type that can say which of two copies is newer: 0 for equal, 1 when it is the newer one.
template <class T>
concept ComparableSaveModel = std::default_initializable<T> && requires(const T& a, const T& b) {
    { a.CompareTo(b) } -> std::convertible_to<int>;
};

// Tells which of two stored copies of a save (texts under the default key) is newer.
template <ComparableSaveModel TUserModel>
class MigrationStorageFileComparer {
public:
    MigrationCompareResult Compare(std::string_view source, std::string_view target) const {
        if (source.empty() && target.empty()) return MigrationCompareResult::NoChanges;
        if (source.empty()) return MigrationCompareResult::TargetNewer;
        if (target.empty()) return MigrationCompareResult::SourceNewer;
        TUserModel sourceModel = Decode(source);
        TUserModel targetModel = Decode(target);
        int result = targetModel.CompareTo(sourceModel);
        if (result == 0) return MigrationCompareResult::NoChanges;
        if (result == 1) return MigrationCompareResult::TargetNewer;
        return MigrationCompareResult::SourceNewer;
    }

private:
    static TUserModel Decode(std::string_view stored) {
        TUserModel model{};
        eng::PlainJson::FromJsonOverwrite(model, StringEncryptor::Decrypt(stored));
        return model;
    }
};

}  // namespace carrom
