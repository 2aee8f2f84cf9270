/*
 * Keeps the list of undelivered transactions as JSON text under one preferences key. No copy stays
 * in memory: each change loads the list, alters it and writes it back, and each question loads it
 * again.
 */
#include "store/billing/PendingDeliveryRecord.h"

#include <algorithm>

#include "engine/core/Prefs.h"
#include "engine/json/PlainJson.h"
#include "engine/log/Log.h"

namespace carrom {
namespace {

// Gives the list a named member to sit under in the JSON.
struct Document {
    std::vector<PendingDeliveryRecord::Entry> Entries;

    template <class V>
    void Fields(V& v) {
        v("Entries", Entries);
    }
};

}  // namespace

std::vector<PendingDeliveryRecord::Entry> PendingDeliveryRecord::Load() const {
    Document document;
    const std::string text = eng::Prefs::Current().GetString(PrefsKey);
    if (text.empty()) return {};
    try {
        eng::PlainJson::FromJsonOverwrite(document, text);
    } catch (const std::exception& e) {
        // Unreadable text is logged and does not stop the caller; what the document holds by then
        // is returned.
        eng::EngineLog::Exception(e);
    }
    return document.Entries;
}

void PendingDeliveryRecord::Save(const std::vector<Entry>& entries) const {
    eng::Prefs::Current().SetString(PrefsKey, eng::PlainJson::ToJson(Document{entries}));
    eng::Prefs::Current().Save();
}

void PendingDeliveryRecord::Add(const std::string& transactionId, const std::string& productId) {
    auto entries = Load();
    // A transaction the store brings again keeps its first entry, and nothing is written.
    for (const auto& entry : entries)
        if (entry.TransactionId == transactionId) return;
    entries.push_back({transactionId, productId});
    Save(entries);
}

void PendingDeliveryRecord::Remove(const std::string& transactionId) {
    auto entries = Load();
    // erase_if returns the number removed, so an unknown id costs no write to disk.
    if (std::erase_if(entries, [&](const Entry& e) { return e.TransactionId == transactionId; })) Save(entries);
}

bool PendingDeliveryRecord::Contains(const std::string& transactionId) const {
    auto entries = Load();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.TransactionId == transactionId; });
}

}  // namespace carrom
