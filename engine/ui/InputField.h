#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Graphic;
class Image;
class Text;

// A one-line text entry. A press selects it and starts SDL text input (the soft keyboard on a
// phone); typed text is appended, Backspace removes the last character, Return or a press elsewhere
// ends the edit (a field that is hidden while being edited stops without an end-edit call). What the
// player types is shown as plain text, never read as markup.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    // Shown while the text is empty.
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    // Characters (not bytes); 0 for no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type) { _contentType = type; }

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    UiEvent<const std::string&>& OnValueChanged() { return _onValueChanged; }
    UiEvent<const std::string&>& OnEndEdit() { return _onEndEdit; }
    UiEvent<const std::string&>& OnSelected() { return _onSelect; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData&) override {}
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    std::string Filter(const std::string& typed) const;
    void Assign(std::string text, bool notify);
    void StopEditing();
    void Refresh();

    std::string _text;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    Ref<Image> _caret;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    bool _focused = false;
    UiEvent<const std::string&> _onValueChanged, _onEndEdit, _onSelect;
};

}  // namespace eng
