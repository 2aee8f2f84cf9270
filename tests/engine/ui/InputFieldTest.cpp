/*
 * Follows a text field from selection through typing to the end of the edit. A click sent through
 * the router selects the field; text and keys go into InputState and reach the field when the next
 * frame is pumped. Three listeners record what the field reports, so the tests can tell which
 * actions count as a change or an end and which must stay silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiKit.h"

namespace {

using namespace eng;
using namespace eng::test;

class FieldScene : public ::testing::Test {
protected:
    FieldScene() {
        Canvas& canvas = OverlayCanvas();
        rt = &Centered("field", canvas.GetObject(), {0, 200}, {800, 100});
        AddImage(*rt, nullptr);
        placeholder = &AddText(Element("placeholder", rt->GetObject(), {0, 0}, {1, 1}, {}, {}), "Name...", 40);
        label = &AddText(Element("text", rt->GetObject(), {0, 0}, {1, 1}, {}, {}), "", 40);
        field = &rt->GetObject().AddComponent<InputField>();
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->OnValueChanged().AddListener([this](const std::string& s) { changes.push_back(s); });
        field->OnEndEdit().AddListener([this](const std::string& s) { ended.push_back(s); });
        field->OnSelected().AddListener([this](const std::string&) { ++selects; });
        // Spans -500 to -300 in height, clear of the field at 150 to 250, so a click here cannot
        // hit the field.
        elsewhere = &Centered("elsewhere", canvas.GetObject(), {0, -400}, {200, 200});
        AddImage(*elsewhere, nullptr);
    }

    void Type(const std::string& text) {
        input.InjectText(text);
        pump.Frame();
    }
    void Press(Key key) {
        input.InjectKeyDown(key);
        pump.Frame();
    }

    // Declared before the engine and therefore destroyed after it, so a listener that fires during
    // teardown still finds them alive.
    std::vector<std::string> changes, ended;
    int selects = 0;
    Engine engine;
    FramePump pump{engine};
    PointerRouter& router = engine.Service<PointerRouter>();
    InputState& input = engine.Service<InputState>();
    RectTransform* rt;
    RectTransform* elsewhere;
    Text* placeholder;
    Text* label;
    InputField* field;
};

TEST_F(FieldScene, TapSelectsTypingEditsAndReturnEnds) {
    Type("ignored");
    EXPECT_TRUE(field->GetText().empty()) << "typing goes nowhere until the field is selected";
    router.InjectClick(ScreenPoint(*rt));
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(selects, 1);
    Type("Ann");
    Type("a\xC3\xA9");
    EXPECT_EQ(field->GetText(), "Anna\xC3\xA9");
    EXPECT_FALSE(placeholder->Enabled());
    Press(Key::Backspace);
    EXPECT_EQ(field->GetText(), "Anna") << "one character, not one byte";
    Press(Key::Return);
    EXPECT_FALSE(field->IsFocused());
    // One entry for each frame that altered the text, however many characters came in; neither the
    // text typed before selection nor Return adds one.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "Anna\xC3\xA9", "Anna"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"Anna"}));
}

TEST_F(FieldScene, APressElsewhereEndsTheEdit) {
    router.InjectClick(ScreenPoint(*rt));
    Type("Bo");
    router.InjectClick(ScreenPoint(*elsewhere));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Bo"}));
    router.InjectClick(ScreenPoint(*rt));
    EXPECT_TRUE(field->IsFocused()) << "and it can be selected again";
}

TEST_F(FieldScene, HidingTheFieldStopsTheEditQuietly) {
    router.InjectClick(ScreenPoint(*rt));
    Type("Cy");
    rt->GetObject().SetActive(false);
    EXPECT_FALSE(field->IsFocused());
    // Unlike Return or a press elsewhere, hiding reports no end of edit, and it clears the
    // router's selection too.
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(router.SelectedObject(), nullptr);
    rt->GetObject().SetActive(true);
    Type("x");
    EXPECT_EQ(field->GetText(), "Cy") << "no longer taking the keyboard";
}

TEST_F(FieldScene, LimitAndContentTypeFilterWhatIsTyped) {
    field->SetCharacterLimit(4);
    field->SetContentType(InputField::ContentType::IntegerNumber);
    router.InjectClick(ScreenPoint(*rt));
    Type("-1a2.3456");
    // The minus sign, 1, 2 and 3 fill the limit of four; the letter and the point are dropped
    // without using it up, and 456 no longer fits.
    EXPECT_EQ(field->GetText(), "-123");
    field->SetContentType(InputField::ContentType::Standard);
    // Five characters of two bytes each: the limit also holds for SetText and leaves eight bytes.
    field->SetText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(field->GetText(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9") << "four characters, cut on a character";
    changes.clear();
    field->SetTextWithoutNotify("x");
    EXPECT_TRUE(changes.empty());
}

TEST_F(FieldScene, TypedMarkupIsShownAsWritten) {
    router.InjectClick(ScreenPoint(*rt));
    Type("<sprite=1><br>x");
    EXPECT_EQ(field->GetText(), "<sprite=1><br>x");
    EXPECT_EQ(RichText::PlainText(label->GetText()), "<sprite=1><br>x");
    // Read as markup, the break would give a second line.
    EXPECT_EQ(label->Layout().LineCount(), 1);
}

}  // namespace
