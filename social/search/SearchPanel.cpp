/*
 * Turns the field's and the clear button's own events into the panel's events, so that a listener
 * needs only the panel. The hint goes away on selection and comes back when editing ends with an
 * empty text or the field is restored.
 */
#include "social/search/SearchPanel.h"

#include "engine/core/SceneObject.h"

namespace carrom {

void SearchPanel::OnCreated() {
    if (auto* button = _clearButton.Get())
        _clear = button->OnClick().AddListener([this] {
            // Restores before raising, so that listeners find the field already empty.
            RestoreSearch();
            OnClearEvent.Raise();
        });
    auto* field = _searchField.Get();
    if (!field) return;
    _endEdit = field->OnEndEdit().AddListener([this](const std::string& text) {
        if (text.empty())
            if (auto* p = _placeholder.Get()) p->SetActive(true);
        if (auto* f = _searchField.Get()) OnEndEditEvent.Raise(f->GetText());
    });
    _valueChanged = field->OnValueChanged().AddListener([this](const std::string&) {
        if (auto* f = _searchField.Get()) OnValueChangedEvent.Raise(f->GetText());
    });
    _selected = field->OnSelected().AddListener([this](const std::string&) {
        OnSelectEvent.Raise();
        if (auto* p = _placeholder.Get()) p->SetActive(false);
    });
}

void SearchPanel::OnDestroyed() {
    if (auto* button = _clearButton.Get()) button->OnClick().RemoveListener(_clear);
    if (auto* field = _searchField.Get()) {
        field->OnEndEdit().RemoveListener(_endEdit);
        field->OnValueChanged().RemoveListener(_valueChanged);
        field->OnSelected().RemoveListener(_selected);
    }
}

// Does not raise OnClearEvent, so the screen can call this while closing without running its own
// clear handler.
void SearchPanel::RestoreSearch() {
    if (auto* field = _searchField.Get()) field->SetText("");
    if (auto* p = _placeholder.Get()) p->SetActive(true);
}

}  // namespace carrom
