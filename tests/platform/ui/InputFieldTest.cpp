// Typing into a text field: a tap selects it, text and editing keys change it at the caret,
// and the edit ends with Enter or a tap elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiTestScene.h"

using engine::InputField;
using engine::UiKey;

namespace {

// The field finds its two labels by the names in textComponent and placeholder, so renaming the
// children Text or Hint means changing those as well. Name and Elsewhere sit 300 units above and
// below the centre and do not overlap, so a tap on one cannot land on the other. "Player" takes
// six of the twelve characters the limit allows.
const char* kScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
    "children": [
      { "name": "Name", "components": [
          { "type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [800, 120] },
          { "type": "Image", "cornerRadius": 30 },
          { "type": "InputField", "text": "Player", "characterLimit": 12,
            "textComponent": "Text", "placeholder": "Hint" } ],
        "children": [
          { "name": "Text", "components": [ { "type": "RectTransform", "anchorMin": [0, 0],
              "anchorMax": [1, 1], "sizeDelta": [-40, 0] }, { "type": "Label", "alignment": 3 } ] },
          { "name": "Hint", "components": [ { "type": "RectTransform", "anchorMin": [0, 0],
              "anchorMax": [1, 1], "sizeDelta": [-40, 0] },
              { "type": "Label", "text": "Your name", "color": [1, 1, 1, 0.5] } ] } ] },
      { "name": "Elsewhere", "components": [
          { "type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [400, 120] },
          { "type": "Image" } ] }
    ] }
] })";

class UiInputField : public ::testing::Test {
 protected:
  // The listeners are added after Load, so changes and ends hold only what happens once the scene
  // is up.
  void SetUp() override {
    ui.Load(kScene);
    field = ui.Get<InputField>("Canvas/Name");
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
  }
  // The frame after the event makes each call a complete step, so its result can be read at once.
  void Type(const std::string& text) {
    ui.events().Text(text);
    ui.world().Frame();
  }
  void Press(UiKey key) {
    ui.events().Key(key);
    ui.world().Frame();
  }
  engine::Label* shown() { return ui.Get<engine::Label>("Canvas/Name/Text"); }

  ui_testing::UiScene ui;
  InputField* field = nullptr;
  std::vector<std::string> changes, ends;
};

}  // namespace

TEST_F(UiInputField, TypingGoesInAtTheCaretAndShowsInTheLabel) {
  EXPECT_EQ(shown()->text, "Player") << "the stored text shows from the start";
  Type("x");
  EXPECT_EQ(field->text(), "Player") << "nothing is typed into a field that is not selected";

  ui.Tap("Canvas/Name");
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(ui.events().wantsTextInput());
  EXPECT_EQ(shown()->caret(), 6) << "the caret starts at the end";
  // "Player One" loses its last letter to Backspace and gets it back from "e", which makes three
  // edits so far.
  Type(" One");
  Press(UiKey::Backspace);
  Type("e");
  EXPECT_EQ(field->text(), "Player One");
  EXPECT_EQ(shown()->text, "Player One");

  // Home puts the caret at 0, the star moves it to 1 and Right carries it over the P to 2, so
  // Delete takes the l that follows.
  Press(UiKey::Home);
  Type("★");  // any character the keyboard sends, one code point
  Press(UiKey::Right);
  Press(UiKey::Delete);
  EXPECT_EQ(field->text(), "★Payer One");
  // The caret counts characters, not bytes: the star alone is three bytes in UTF-8, so a byte
  // offset here would be 4.
  EXPECT_EQ(field->caretPosition(), 2);
  EXPECT_EQ(changes.back(), "★Payer One");
  // The five are " One", Backspace, "e", the star and Delete; the "x" typed before the tap left no
  // entry either.
  EXPECT_EQ(changes.size(), 5u) << "one change per edit, none for caret moves";
  EXPECT_TRUE(ends.empty());

  Press(UiKey::Enter);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"★Payer One"}));
  EXPECT_EQ(shown()->caret(), -1) << "no caret once the edit is over";
}

TEST_F(UiInputField, TheLimitTheEmptyTextAndEndingByATapElsewhere) {
  ui.Tap("Canvas/Name");
  // Ten letters meet six free places, so A to F go in and the rest are dropped; the text is cut to
  // fit, not refused whole.
  Type("ABCDEFGHIJ");
  EXPECT_EQ(field->text(), "PlayerABCDEF") << "twelve characters at most";
  Type("\n\tZ");
  EXPECT_EQ(field->text(), "PlayerABCDEF") << "controls never get in, nor anything past the limit";

  // Twelve key events wait for a single frame, and each must remove its own character; one
  // deletion per frame would leave eleven.
  for (int i = 0; i < 12; ++i)
    ui.events().Key(UiKey::Backspace);
  ui.world().Frame();
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(ui.Get<engine::Label>("Canvas/Name/Hint")->enabled()) << "the placeholder shows";

  ui.Tap("Canvas/Elsewhere");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{""})) << "an empty name is a name too";

  // Setting the text from code reports a change even though the field is no longer being edited,
  // but only when the text differs.
  field->SetText("Bob");
  field->SetText("Bob");
  EXPECT_EQ(changes.back(), "Bob");
  EXPECT_EQ(std::count(changes.begin(), changes.end(), "Bob"), 1)
      << "setting the same text again is no change";
  EXPECT_FALSE(ui.Get<engine::Label>("Canvas/Name/Hint")->enabled());
}
