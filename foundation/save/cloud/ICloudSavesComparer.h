/*
 * Lets the rule that picks the newer of two dumps be swapped; the rule gets both containers with
 * their file texts still enciphered.
 */
#pragma once
#include "foundation/save/cloud/ComparisonResult.h"
#include "foundation/save/local/DumpFileContainer.h"

namespace carrom {

class UserFilesConfig;

class ICloudSavesComparer {
public:
    virtual ~ICloudSavesComparer() = default;
    virtual ComparisonResult Compare(const UserFilesConfig& filesConfig, const DumpFileContainer& local,
                                     const DumpFileContainer& remoteDump) const = 0;
};

}  // namespace carrom
