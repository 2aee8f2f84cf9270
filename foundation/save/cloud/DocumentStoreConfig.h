#pragma once
#include <string>

namespace carrom {

// The names a document-store provider would use: the collection of saves and the field holding one.
class DocumentStoreConfig {
public:
    DocumentStoreConfig() = default;
    DocumentStoreConfig(std::string savesCollectionName, std::string saveContentKey)
        : _savesCollectionName(std::move(savesCollectionName)), _saveContentKey(std::move(saveContentKey)) {}

    const std::string& SavesCollectionName() const { return _savesCollectionName; }
    const std::string& SaveContentKey() const { return _saveContentKey; }

private:
    std::string _savesCollectionName = "Saves";
    std::string _saveContentKey = "Content";
};

}  // namespace carrom
