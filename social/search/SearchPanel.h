#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace carrom {

// The search box: a field with its hint and a clear button, passing on what happens in it.
class SearchPanel final : public eng::Component {
public:
    void SetParts(eng::SceneObject* placeholder, eng::Button* clearButton, eng::InputField* searchField) {
        _placeholder = placeholder;
        _clearButton = clearButton;
        _searchField = searchField;
    }
    eng::InputField* SearchInput() const { return _searchField.Get(); }
    eng::SceneObject* Placeholder() const { return _placeholder.Get(); }

    // Empties the field (which tells of the change like typing would) and shows the hint.
    void RestoreSearch();

    eng::Event<> OnClearEvent;
    eng::Event<> OnSelectEvent;
    eng::Event<const std::string&> OnEndEditEvent;
    eng::Event<const std::string&> OnValueChangedEvent;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::Ref<eng::SceneObject> _placeholder;
    eng::Ref<eng::Button> _clearButton;
    eng::Ref<eng::InputField> _searchField;
    eng::ListenerId _clear = 0, _endEdit = 0, _valueChanged = 0, _selected = 0;
};

}  // namespace carrom
