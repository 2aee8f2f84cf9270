/*
 * Moves saves between the user files and a cloud provider. Saving hands the provider one
 * enciphered text; loading only fetches a response, and comparing or applying its content takes
 * separate calls.
 */
#include "foundation/save/cloud/CloudSavesConfig.h"

#include <stdexcept>

#include "foundation/save/cloud/DummyProvider.h"

namespace carrom {

CloudSavesConfig::CloudSavesConfig(std::shared_ptr<UserFilesConfig> userFilesConfig)
    : _userFilesConfig(std::move(userFilesConfig)) {
    if (!_userFilesConfig) throw std::invalid_argument("cloud saves need the user files");
}

ICloudSavesProvider& CloudSavesConfig::Provider() {
    // Also runs after SetProvider was given null, so the reference returned has an object behind
    // it.
    if (!_provider) _provider = std::make_shared<DummyProvider>();
    return *_provider;
}

eng::Task<SavingStatus> CloudSavesConfig::Save(CloudArgs cloudArgs) {
    cloudArgs.content = _userFilesConfig->GetDataAsEncryptedJson();
    // Kept alive for the whole wait, even if the provider is replaced meanwhile.
    Provider();
    auto provider = _provider;
    co_return co_await provider->Save(std::move(cloudArgs));
}

eng::Task<LoadResponse> CloudSavesConfig::Load(CloudArgs cloudArgs) {
    Provider();
    auto provider = _provider;
    co_return co_await provider->Load(std::move(cloudArgs));
}

ComparisonResult CloudSavesConfig::Compare(const ICloudSavesComparer& comparer, std::string_view remoteData) const {
    // The local side is built from stored files, so changes in memory that were not saved do not
    // count.
    DumpFileContainer local = DumpFileContainer::FromEncryptedString(_userFilesConfig->GetDataAsEncryptedJson());
    DumpFileContainer remote = DumpFileContainer::FromEncryptedString(remoteData);
    return comparer.Compare(*_userFilesConfig, local, remote);
}

void CloudSavesConfig::ApplyRemoteSave(std::string_view remoteData) {
    _userFilesConfig->SetDataByEncryptedJson(remoteData);
    // Without this reload the models would keep their old data, and their next Save would write it
    // over the restored files.
    _userFilesConfig->LoadFiles();
}

}  // namespace carrom
