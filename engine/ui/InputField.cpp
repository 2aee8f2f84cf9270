/*
 * Edits one line of UTF-8 text and shows it through a text component, a placeholder and a caret.
 * Each change of the text passes through Assign, which applies the limit, stores, refreshes the
 * visuals and then notifies. Focus lasts from ActivateInputField to StopEditing; meanwhile
 * OnUpdate handles typed characters, Backspace and Return in that order and places the caret last.
 * Selection in PointerRouter and focus can each trigger the other, and the _focused checks keep
 * that from repeating events.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// Byte length of the UTF-8 sequence starting with `lead`.
size_t SequenceLength(unsigned char lead) {
    // The lead byte's high bits give the length: 0xE2 matches 1110xxxx, so 3 bytes.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // Stray continuation bytes and invalid leads count as one byte, so the loops built on this
    // keep advancing.
    return 1;
}

int CountCharacters(const std::string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); i += SequenceLength(uint8_t(s[i]))) ++n;
    return n;
}

// The first `count` characters.
std::string Head(const std::string& s, int count) {
    size_t i = 0;
    for (int n = 0; n < count && i < s.size(); ++n) i += SequenceLength(uint8_t(s[i]));
    // A sequence cut off at the end of the string can carry i past its size.
    return s.substr(0, std::min(i, s.size()));
}

void DropLastCharacter(std::string& s) {
    if (s.empty()) return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a three-byte character
    // goes as a whole.
    size_t i = s.size() - 1;
    while (i > 0 && (uint8_t(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

bool HasPlatform() {
    return Engine::HasCurrent() && Engine::Current().GetPlatform();
}

}  // namespace

void InputField::SetText(std::string text) {
    Assign(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Assign(std::move(text), false);
}

void InputField::Assign(std::string text, bool notify) {
    // Cut before the comparison, so typing into a full field ends up with the old text and raises
    // no change event.
    if (_characterLimit > 0 && CountCharacters(text) > _characterLimit) text = Head(text, _characterLimit);
    if (text == _text) {
        // Unchanged text is still redrawn, which picks up a content type set in the meantime, as
        // SetContentType does not refresh.
        Refresh();
        return;
    }
    _text = std::move(text);
    Refresh();
    if (notify) _onValueChanged.Invoke(_text);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = std::max(0, limit);
    // Shortens the present text at once when it exceeds the new limit, and listeners hear of it.
    Assign(_text, true);
}

std::string InputField::Filter(const std::string& typed) const {
    std::string out;
    for (size_t i = 0; i < typed.size();) {
        size_t len = SequenceLength(uint8_t(typed[i]));
        std::string ch = typed.substr(i, len);
        // Moved on before the checks, because each continue below drops the character and goes
        // straight to the next.
        i += len;
        // Multi-byte characters become 0 here and so fail the digit and letter tests.
        char c = ch.size() == 1 ? ch[0] : 0;
        bool digit = c >= '0' && c <= '9';
        // Includes what this batch has already accepted, so a second point or a late minus is
        // refused: typing ".5" after "3." adds just "5".
        std::string sofar = _text + out;
        switch (_contentType) {
            case ContentType::IntegerNumber:
                if (!digit && !(c == '-' && sofar.empty())) continue;
                break;
            case ContentType::DecimalNumber:
                if (!digit && !(c == '-' && sofar.empty()) && !(c == '.' && sofar.find('.') == std::string::npos))
                    continue;
                break;
            case ContentType::Alphanumeric:
                if (!digit && !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) continue;
                break;
            default:
                if (ch == "\n" || ch == "\r" || ch == "\t") continue;
                break;
        }
        out += ch;
    }
    return out;
}

void InputField::Refresh() {
    if (Text* t = _textComponent.Get()) {
        if (_contentType == ContentType::Password) {
            std::string dots;
            // One bullet per character, not per byte, so the length shown matches what was typed.
            for (int i = CountCharacters(_text); i > 0; --i) dots += "\xE2\x80\xA2";
            t->SetPlainText(dots);
        } else {
            t->SetPlainText(_text);
        }
    }
    if (Graphic* p = _placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    if (HasPlatform()) SDL_StartTextInput();
    _onSelect.Invoke(_text);
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Focus is cleared before listeners run, so they see the field as no longer focused and a
    // nested call returns early.
    StopEditing();
    _onEndEdit.Invoke(_text);
}

void InputField::StopEditing() {
    _focused = false;
    if (HasPlatform()) SDL_StopTextInput();
    if (Image* caret = _caret.Get()) caret->SetEnabled(false);
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    PointerRouter::Current().SetSelectedObject(&GetObject());
    // Covers a field that is still selected but no longer focused; if selecting it has already
    // activated it, this returns at once.
    ActivateInputField();
}

void InputField::OnSelect() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnUpdate() {
    if (!_focused) return;
    // Working on a copy turns a frame's typing and Backspace into a single Assign, with at most
    // one change event.
    std::string text = _text;
    const std::string& typed = Input::InputString();
    if (!typed.empty()) text += Filter(typed);
    if (Input::GetKeyDown(Key::Backspace)) DropLastCharacter(text);
    Assign(std::move(text), true);
    if (Input::GetKeyDown(Key::Return)) {
        // If deselecting already ends the edit through OnDeselect, the call below finds _focused
        // false and sends no second end-edit event.
        if (PointerRouter::Current().SelectedObject() == &GetObject())
            PointerRouter::Current().SetSelectedObject(nullptr);
        DeactivateInputField();
        return;
    }
    // A caret after the text, blinking twice a second.
    Text* label = _textComponent.Get();
    if (!label) return;
    if (!_caret) {
        auto& o = SceneObject::Create("Caret", &label->GetObject());
        auto& image = o.AddComponent<Image>();
        // Lets touches pass through the caret.
        image.SetRaycastTarget(false);
        image.SetColor(label->GetColor());
        _caret = &image;
    }
    Image* caret = _caret.Get();
    Vec2 end = label->Layout().EndPosition();
    RectTransform& rt = caret->GetRectTransform();
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetPivot({0, 0});
    // 8% of the font size but at least 2: size 50 gives 4.
    rt.SetSizeDelta({std::max(2.0f, label->FontSize() * 0.08f), label->Layout().LineHeight()});
    Rect lr = label->GetRectTransform().GetRect();
    Vec2 centre = lr.Center();
    // The anchors sit at the label's centre, so the text end becomes an offset from there: end.x
    // 40 with centre.x 10 gives 30.
    rt.SetAnchoredPosition({end.x - centre.x, end.y - centre.y});
    // Depends on the fraction of the second: 3.2 shows the caret, 3.7 hides it.
    caret->SetEnabled(std::fmod(Time::UnscaledTime(), 1.0) < 0.5);
}

void InputField::OnDisabled() {
    Selectable::OnDisabled();
    // Quietly: this also runs while a scene is torn down, when the listeners may be gone already.
    if (_focused) StopEditing();
    // Comes after StopEditing, so a deselect caused here finds the field unfocused and sends no
    // end-edit event.
    if (PointerRouter* router = Engine::Current().FindService<PointerRouter>();
        router && router->SelectedObject() == &GetObject())
        router->SetSelectedObject(nullptr);
}

}  // namespace eng
