/*
 * Keeps a line of UTF-8 text with a caret counted in code points, converting to byte offsets just
 * before it inserts or erases. OnSelect opens an edit and OnDeselect closes it; in between,
 * OnTextInput and OnKey change text_ and finish in Changed, which refreshes the view and then
 * notifies. Show pushes text_, the caret and the placeholder state into the other components, so
 * text_ stays the source and the label holds a copy.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/EventSystem.h"

namespace engine {

HR_REGISTER_COMPONENT(InputField, "InputField")

namespace {

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int CodepointCount(const std::string& s) {
  return static_cast<int>(
      std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(c); }));
}

/// Byte offset of code point index in s (its size past the end).
size_t ByteOffset(const std::string& s, int index) {
  int seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsContinuation(s[i])) continue;
    // In "aéb" the accented letter takes two bytes, so index 2 gives byte 3.
    if (seen++ == index) return i;
  }
  return s.size();
}

/// The first count code points of s.
std::string Cut(const std::string& s, int count) {
  return s.substr(0, ByteOffset(s, count));
}

}  // namespace

void InputField::SetText(const std::string& text) {
  const std::string before = text_;
  SetTextWithoutNotify(text);
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  text_ = characterLimit > 0 ? Cut(text, characterLimit) : text;
  // A shorter text must pull the caret back, since OnKey and OnTextInput use it as a position
  // within the text.
  caret_ = std::min(caret_, CodepointCount(text_));
  if (!focused_) caret_ = CodepointCount(text_);
  Show();
}

void InputField::OnSelect() {
  if (!IsInteractable()) return;
  focused_ = true;
  caret_ = CodepointCount(text_);
  Show();
}

void InputField::OnDeselect() {
  if (!focused_) return;
  // Cleared before Show so the caret hides, and before the event so a listener sees isFocused() as
  // false.
  focused_ = false;
  Show();
  onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(std::string_view typed) {
  if (!focused_ || !IsInteractable()) return;
  std::string add;
  for (char c : typed) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) add += c;  // one line: no controls
  }
  // With a limit of 5 and 3 code points present, typing 4 more adds the first 2.
  if (characterLimit > 0) add = Cut(add, std::max(0, characterLimit - CodepointCount(text_)));
  if (add.empty()) return;
  text_.insert(ByteOffset(text_, caret_), add);
  caret_ += CodepointCount(add);
  Changed();
}

void InputField::OnKey(UiKey key) {
  if (!focused_) return;
  const int length = CodepointCount(text_);
  switch (key) {
    case UiKey::Backspace:
      if (caret_ == 0) return;
      text_.erase(ByteOffset(text_, caret_ - 1),
                  ByteOffset(text_, caret_) - ByteOffset(text_, caret_ - 1));
      --caret_;
      return Changed();
    case UiKey::Delete:
      if (caret_ >= length) return;
      text_.erase(ByteOffset(text_, caret_),
                  ByteOffset(text_, caret_ + 1) - ByteOffset(text_, caret_));
      return Changed();
    case UiKey::Left:
      caret_ = std::max(0, caret_ - 1);
      break;
    case UiKey::Right:
      caret_ = std::min(length, caret_ + 1);
      break;
    case UiKey::Home:
      caret_ = 0;
      break;
    case UiKey::End:
      caret_ = length;
      break;
    case UiKey::Enter:
    case UiKey::Escape:
      gameObject()->world()->GetSystem<EventSystem>().SetSelected(nullptr);
      return;
  }
  Show();
}

void InputField::Changed() {
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::Show() {
  if (Label* label = textComponent.get()) {
    // The label's caret counts glyphs, and tags read as markup yield none, so the two positions
    // would drift apart.
    label->richText = false;  // what is typed shows as typed
    label->text = text_;
    label->SetCaret(focused_ ? caret_ : -1);
  }
  if (Graphic* p = placeholder.get(); p && p->enabled() != text_.empty())
    p->set_enabled(text_.empty());
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // Reflect fills text_ without touching caret_, so the caret is placed here.
  caret_ = CodepointCount(text_);
  Show();
}

void InputField::Update() {
  Selectable::Update();
  Show();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // focused_ is still set during this call, so an OnDeselect reached through it passes its guard
  // and raises onEndEdit.
  if (focused_) gameObject()->world()->GetSystem<EventSystem>().SetSelected(nullptr);
  focused_ = false;
  Show();
}

}  // namespace engine
