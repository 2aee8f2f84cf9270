/*
 * Decides which of two dumps is newer by one chosen file. Presence settles it first; only when
 * both dumps hold the file are the two copies deciphered and compared.
 */
#pragma once
#include <string>

#include "foundation/save/cloud/ICloudSavesComparer.h"
#include "foundation/save/storage/MigrationStorageFileComparer.h"

namespace carrom {

// Compares two dumps by one of their files: 1 from the remote copy's CompareTo means it is newer.
template <ComparableSaveModel TUserModel>
class CloudSavesComparer final : public ICloudSavesComparer {
public:
    explicit CloudSavesComparer(std::string compareFile) : _compareFile(std::move(compareFile)) {}

    ComparisonResult Compare(const UserFilesConfig&, const DumpFileContainer& local,
                             const DumpFileContainer& remoteDump) const override {
        const DumpFile* localFile = local[_compareFile];
        const DumpFile* remoteFile = remoteDump[_compareFile];
        if (localFile && !remoteFile) return ComparisonResult::LocalNewer;
        if (!localFile && remoteFile) return ComparisonResult::RemoteNewer;
        // Both pointers are null or both are set by now, so one test covers a file missing from
        // both.
        if (!localFile) return ComparisonResult::NoChanges;
        // Each copy is deciphered with its own dump's key, as the two may come from different
        // devices.
        TUserModel localData = localFile->Decode<TUserModel>(local.key);
        TUserModel remoteData = remoteFile->Decode<TUserModel>(remoteDump.key);
        int result = remoteData.CompareTo(localData);
        if (result == 0) return ComparisonResult::NoChanges;
        if (result == 1) return ComparisonResult::RemoteNewer;
        // Any result other than 0 or 1, such as -1 or 2, ends here.
        return ComparisonResult::LocalNewer;
    }

private:
    std::string _compareFile;
};

}  // namespace carrom
