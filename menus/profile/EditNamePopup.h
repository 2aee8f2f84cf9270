#pragma once
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/InputField.h"
#include "framework/ui/PopupView.h"

namespace carrom {

class EditNamePopupData {
public:
    explicit EditNamePopupData(std::string currentName = {}) : _currentName(std::move(currentName)) {}
    const std::string& CurrentName() const { return _currentName; }

private:
    std::string _currentName;
};

// Asks for a new display name; a cancelled popup or an empty field keeps the old one, and a name longer
// than a name may be (PlayerName) is cut.
class EditNamePopup final : public PopupView<EditNamePopupData> {
public:
    static std::string Key();
    static void RegisterTemplate(eng::AssetCatalog& catalog);
    // A name is anything but empty: blanks count.
    static bool CheckName(const std::string& name) { return !name.empty(); }

    void SetInputField(eng::InputField* field) { _inputField = eng::Ref<eng::InputField>(field); }
    eng::InputField* InputField() const { return _inputField.Get(); }
    void Initialize(const EditNamePopupData& data) override;
    eng::Task<std::string> WaitInputAsync();

private:
    eng::Ref<eng::InputField> _inputField;
    std::string _currentName;
};

}  // namespace carrom
