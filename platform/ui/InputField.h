#pragma once

#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

/// A one-line text entry: a tap selects it and puts the caret at the end; typed text goes in at
/// the caret, Backspace and Delete remove, Left, Right, Home and End move the caret; Enter,
/// Escape or a tap elsewhere ends the edit. Every change raises onValueChanged with the whole
/// text, the end of an edit onEndEdit. The text shows in textComponent, the placeholder while
/// the text is empty.
class InputField : public Selectable {
  HR_COMPONENT(InputField)
  Ref<Label> textComponent;
  Ref<Graphic> placeholder;
  /// Most characters (code points) the text may hold; 0 for no limit.
  int characterLimit = 0;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  template <class V>
  void Reflect(V& v) {
    ReflectSelectable(v);
    v("text", text_);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    v("characterLimit", characterLimit);
    v("onValueChanged", onValueChanged.calls);
    v("onEndEdit", onEndEdit.calls);
  }

  const std::string& text() const { return text_; }
  /// Replaces the text (cut to the limit); raises onValueChanged if it changed.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  /// Selected and taking typed text.
  bool isFocused() const { return focused_; }
  /// Caret position in code points.
  int caretPosition() const { return caret_; }

  int handledEvents() const override { return kPress | kSelect; }
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view typed) override;
  void OnKey(UiKey key) override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Changed();
  void Show();
  std::string text_;
  bool focused_ = false;
  int caret_ = 0;
};

}  // namespace engine
