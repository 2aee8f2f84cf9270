/*
 * Carries a player's save files from one device to another as a single encrypted text, and
 * compares and applies such texts for cloud saves. A dump holds each file's stored text, still
 * enciphered with the key of the device that made it, together with that key, and the whole is
 * enciphered again with the standard key. Restoring deciphers each entry and writes it under the
 * receiving device's own key; the objects in memory change when LoadFiles runs afterwards.
 * CloudSavesConfig works on the same dumps and hands them to a provider.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DeviceInfo.h"
#include "engine/core/Prefs.h"
#include "engine/crypto/Base64.h"
#include "engine/log/LogCapture.h"
#include "engine/tasks/Task.h"
#include "foundation/save/cloud/CloudSavesComparer.h"
#include "foundation/save/cloud/CloudSavesConfig.h"
#include "foundation/save/local/UserFile.h"
#include "foundation/save/local/UserFilesConfig.h"
#include "foundation/security/StringEncryptor.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom {
namespace {

using testing::DataFolderTest;
using testing::GameRun;
namespace fs = std::filesystem;

struct WalletData {
    int coins = 0;
    // CloudSavesComparer takes its verdict from this order: the wallet with more coins counts as
    // the newer one.
    int CompareTo(const WalletData& other) const { return coins == other.coins ? 0 : (coins > other.coins ? 1 : -1); }
    template <class V>
    void Fields(V& v) {
        v("coins", coins);
    }
};

// Has no CompareTo, which a user file does not need; the comparer below is made for WalletData
// alone.
struct BadgeData {
    std::vector<std::string> badges;
    template <class V>
    void Fields(V& v) {
        v("badges", badges);
    }
};

// One device: its own data folder and device identifier, and the game's two user files.
struct Device {
    Device(const fs::path& dir, const std::string& id) {
        fs::create_directories(dir);
        // The identifier is stored before the GameRun is made, so the run starts as this device
        // and enciphers with its key.
        eng::Prefs(dir / eng::Prefs::FileName).SetString(eng::DeviceInfo::PrefsKey, id);
        run = std::make_unique<GameRun>(dir);
        // Files and names are two parallel lists: the first name belongs to the wallet, the second
        // to the badges.
        config = std::make_shared<UserFilesConfig>(std::vector<std::shared_ptr<UserFileBase>>{wallet, badges},
                                                   std::vector<std::string>{"WalletData", "BadgeData"});
    }
    // Declared first and so destroyed last: the user files and their configuration go while the
    // run still exists. The two files are built before the constructor body, thus before the run,
    // and touch no storage until they are saved or loaded.
    std::unique_ptr<GameRun> run;
    std::shared_ptr<UserFile<WalletData>> wallet = std::make_shared<UserFile<WalletData>>();
    std::shared_ptr<UserFile<BadgeData>> badges = std::make_shared<UserFile<BadgeData>>();
    std::shared_ptr<UserFilesConfig> config;
};

// Identifiers of 32 characters whose first four differ; those four end the device key, as in
// KeyPrefix + "aaaa".
const std::string IdA = "aaaa" + std::string(28, '1');
const std::string IdB = "bbbb" + std::string(28, '2');

class Dumps : public DataFolderTest {};

TEST_F(Dumps, ADumpMovesEverySaveToAnotherDevice) {
    std::string dump;
    {
        // The block ends this run before the second device starts, so the two runs never overlap.
        Device a(_dir / "a", IdA);
        a.wallet->Data().coins = 750;
        a.wallet->Save();
        a.badges->Data().badges = {"Ünï"};
        a.badges->Save();
        DumpFileContainer container = a.config->CreateDumpContainer();
        EXPECT_EQ(container.key, std::string(StringEncryptor::KeyPrefix()) + "aaaa");
        ASSERT_EQ(container.files.size(), 2u);
        EXPECT_EQ(container.files[0].key, "WalletData");
        EXPECT_EQ(container.files[0].value, testing::ReadFile(_dir / "a" / "WalletData")) << "stored text unchanged";
        // The outer layer opens with the standard key, which every device can build; the device
        // key inside then opens the entries.
        dump = a.config->GetDataAsEncryptedJson();
        auto json = StringEncryptor::Decrypt(dump, StringEncryptor::ToAscii(StringEncryptor::StdKey()));
        EXPECT_TRUE(json.starts_with("{\"key\":\"")) << json;
        EXPECT_NE(json.find("\"files\":[{\"key\":\"WalletData\",\"value\":\""), std::string::npos) << json;
        EXPECT_EQ(a.wallet->DecodeFromDump(container)->coins, 750);
        // A file whose name is not in the dump gives an empty optional, not a default wallet.
        EXPECT_FALSE(UserFile<WalletData>(WalletData{}, "Missing").DecodeFromDump(container).has_value());
    }
    Device b(_dir / "b", IdB);
    b.config->SetDataByEncryptedJson(dump);
    // The restore wrote to disk; this brings the new content into the objects.
    b.config->LoadFiles();
    EXPECT_EQ(b.wallet->Data().coins, 750);
    EXPECT_EQ(b.badges->Data().badges, std::vector<std::string>{"Ünï"});
    EXPECT_NE(testing::ReadFile(_dir / "b" / "WalletData"), testing::ReadFile(_dir / "a" / "WalletData"))
        << "re-enciphered with this device's key";
}

TEST_F(Dumps, RestoreWritesOnlyKnownFilesAndSkipsEmptyOrBrokenEntries) {
    Device b(_dir / "b", IdB);
    b.badges->Data().badges = {"kept"};
    b.badges->Save();
    std::string keptBadges = testing::ReadFile(_dir / "b" / "BadgeData");

    auto deviceA = StringEncryptor::ToAscii(std::string(StringEncryptor::KeyPrefix()) + "aaaa");
    std::string wallet = StringEncryptor::Encrypt("{\"coins\":42}", deviceA);
    DumpFileContainer container;
    container.key = std::string(StringEncryptor::KeyPrefix()) + "aaaa";
    // The first two names end in a known file name but carry a path, and "Prefs.json" aims at the
    // file that would hold the identifier. None may be written; the last entry shows that they do
    // not stop the restore.
    container.files = {
        {"../WalletData", wallet}, {"sub/WalletData", wallet}, {"..", wallet}, {"Prefs.json", wallet}, {"", wallet},
        {"BadgeData", ""},         {"WalletData", wallet},
    };
    eng::LogCapture log;
    b.config->SetDataByEncryptedJson(container.ToEncryptedString());
    EXPECT_EQ(testing::ReadFile(_dir / "b" / "BadgeData"), keptBadges) << "an empty entry leaves this device's file";
    b.config->LoadFiles();
    EXPECT_EQ(b.wallet->Data().coins, 42);
    EXPECT_FALSE(fs::exists(_dir / "WalletData"));
    EXPECT_FALSE(fs::exists(_dir / "b" / "sub"));
    EXPECT_EQ(eng::Prefs(_dir / "b" / eng::Prefs::FileName).GetString(eng::DeviceInfo::PrefsKey), IdB);
    // Six of the seven entries are not written but four warnings come, so a skipped entry does not
    // always leave one.
    EXPECT_EQ(log.Count(eng::LogLevel::Warn), 4u) << "each refused name is reported";

    // An entry that does not decipher with the dump's key leaves this device's copy too.
    container.files = {{"WalletData", StringEncryptor::Encrypt("{\"coins\":1}", StringEncryptor::ToAscii("wrongkey"))}};
    // The container still names device A's key, so the text made with "wrongkey" fails to decipher
    // and 42 stays.
    b.config->SetDataByEncryptedJson(container.ToEncryptedString());
    b.config->LoadFiles();
    EXPECT_EQ(b.wallet->Data().coins, 42);
}

TEST_F(Dumps, ADumpUnderAnotherStandardKeyRestoresNothingAndNonBase64Throws) {
    Device b(_dir / "b", IdB);
    b.wallet->Data().coins = 5;
    b.wallet->Save();
    DumpFileContainer container = b.config->CreateDumpContainer();
    std::string foreign =
        StringEncryptor::Encrypt(eng::PlainJson::ToJson(container), StringEncryptor::ToAscii("Other8ch"));
    // Valid Base64 under the wrong key is ignored without an exception, whereas text that is not
    // Base64 throws, so a caller has to expect both.
    b.config->SetDataByEncryptedJson(foreign);
    EXPECT_THROW(b.config->SetDataByEncryptedJson("%%% not base64 %%%"), eng::crypto::FormatException);
    b.config->LoadFiles();
    EXPECT_EQ(b.wallet->Data().coins, 5);
}

TEST_F(Dumps, DumpNamesUseLocalTimeAndAttachmentsCarryTheText) {
    Device a(_dir / "a", IdA);
    a.run->clock->SetUtcNow(eng::DateTime::FromCivil(2024, 12, 31, 23, 5, 9));
    a.run->clock->SetLocalOffset(eng::TimeSpan::FromHours(2));
    // 23:05:09 UTC plus two hours is 01:05:09 of the next day, which here also changes the month
    // and the year.
    EXPECT_EQ(a.config->CreateDumpFileName(), "2025.01.01.01-05-09.dump");
    DumpFileAttachment attachment = a.config->CreateDumpAttachment();
    EXPECT_EQ(attachment.dumpName, "2025.01.01.01-05-09.dump");
    // Two dumps of unchanged files are equal, so enciphering adds nothing random; the comparison
    // with the provider's copy further down relies on this too.
    EXPECT_EQ(FileIOHelper::BytesToString(attachment.dumpFile), a.config->GetDataAsEncryptedJson());
}

// Answers with tasks that are already complete, so the results can be read without running frames.
class RecordingProvider final : public ICloudSavesProvider {
public:
    eng::Task<SavingStatus> Save(CloudArgs args) override {
        saved = args.content;
        return eng::Task<SavingStatus>::FromResult(SavingStatus::Succeeded);
    }
    eng::Task<LoadResponse> Load(CloudArgs) override {
        return eng::Task<LoadResponse>::FromResult(LoadResponse(saved));
    }
    std::string saved;
};

TEST_F(Dumps, CloudFrontEndFailsWithoutAProviderAndComparesDumpsByOneFile) {
    std::string remote;
    {
        Device a(_dir / "a", IdA);
        a.wallet->Data().coins = 900;
        a.wallet->Save();
        remote = a.config->GetDataAsEncryptedJson();
    }
    Device b(_dir / "b", IdB);
    CloudSavesConfig cloud(b.config);
    auto save = cloud.Save(CloudArgs("user-1"));
    ASSERT_TRUE(save.IsCompleted());
    // Without a provider the task is complete at once with a failed status; nothing is thrown and
    // nothing waits.
    EXPECT_EQ(save.GetResult(), SavingStatus::Failed);
    EXPECT_EQ(cloud.Load(CloudArgs("user-1", "slot")).GetResult().status, LoadingStatus::Failed);

    CloudSavesComparer<WalletData> byWallet("WalletData");
    EXPECT_EQ(cloud.Compare(byWallet, remote), ComparisonResult::RemoteNewer) << "this device has no wallet yet";
    // Saved before comparing, because a dump carries the stored text of a file.
    b.wallet->Data().coins = 900;
    b.wallet->Save();
    EXPECT_EQ(cloud.Compare(byWallet, remote), ComparisonResult::NoChanges);
    b.wallet->Data().coins = 1000;
    b.wallet->Save();
    EXPECT_EQ(cloud.Compare(byWallet, remote), ComparisonResult::LocalNewer);

    auto provider = std::make_shared<RecordingProvider>();
    cloud.SetProvider(provider);
    EXPECT_EQ(cloud.Save(CloudArgs("user-1")).GetResult(), SavingStatus::Succeeded);
    EXPECT_EQ(provider->saved, b.config->GetDataAsEncryptedJson());
    // Writes and reloads in one call and makes no comparison of its own: the 1000 coins judged
    // newer above give way to 900.
    cloud.ApplyRemoteSave(remote);
    EXPECT_EQ(b.wallet->Data().coins, 900) << "applied and reloaded";
}

}  // namespace
}  // namespace carrom
