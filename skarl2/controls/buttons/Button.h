#pragma once

#include <string>

#include "skarl2/controls/labels/Label.h"

namespace skarl2 {

enum class ButtonActivationType {
  kOnPressAndRelease,
  kOnPress,
  kOnRelease,  // Wherever the press was.
};

// A label that the user presses, by mouse or key, to post its command as an action signal.
class Button : public Label {
 public:
  Button(Panel* parent, std::string_view name, std::string_view textOrToken);
  Button(Panel* parent, std::string_view name, std::u16string_view text);

  // A text becomes the message "Command"; "url " and an address also opens that address.
  void SetCommand(std::string_view command);
  void SetCommand(KeyValuesPtr message) { command_ = std::move(message); }
  virtual void DoClick();
  virtual void FireActionSignal();

  // Armed is lit by the cursor or a key, selected is pushed, and depressed is drawn pushed in.
  virtual void SetArmed(bool armed);
  virtual void SetSelected(bool selected);
  void ForceDepressed(bool depressed);
  bool IsArmed() const { return armed_; }
  bool IsSelected() const { return selected_; }
  bool IsDepressed() const { return IsEnabled() && (forceDepressed_ || (armed_ && selected_)); }

  // Input.
  void SetButtonActivationType(ButtonActivationType type) { activationType_ = type; }
  void SetMouseClickEnabled(MouseCode code, bool enabled);
  bool IsMouseClickEnabled(MouseCode code) const { return mouseClickMask_ & MouseBit(code); }
  void SetUseCaptureMouse(bool capture) { useCaptureMouse_ = capture; }
  bool IsUseCaptureMouse() const { return useCaptureMouse_; }

  // Both mark the button and tell its parent, which presses the current default on Enter.
  virtual bool CanBeDefaultButton() const { return true; }
  void SetAsDefaultButton(bool isDefault);
  void SetAsCurrentDefaultButton(bool isDefault);

  // Look. Applying the scheme replaces the colours and borders.
  void SetDefaultColor(Color fg, Color bg) { Restyle(defaultColors_, {fg, bg}); }
  void SetArmedColor(Color fg, Color bg) { Restyle(armedColors_, {fg, bg}); }
  void SetDepressedColor(Color fg, Color bg) { Restyle(depressedColors_, {fg, bg}); }
  virtual Color GetButtonFgColor() const { return CurrentColors().fg; }
  virtual Color GetButtonBgColor() const { return CurrentColors().bg; }
  void SetDefaultBorder(IBorder* border) { Restyle(defaultBorder_, border); }
  void SetDepressedBorder(IBorder* border) { Restyle(depressedBorder_, border); }
  void SetKeyFocusBorder(IBorder* border) { Restyle(keyFocusBorder_, border); }
  // Whether the key-focus border may be drawn.
  void SetButtonBorderEnabled(bool enabled) { Restyle(buttonBorderEnabled_, enabled); }

  // An empty file name is no sound.
  void SetArmedSound(std::string_view file) { armedSound_ = file; }
  void SetDepressedSound(std::string_view file) { depressedSound_ = file; }
  void SetReleasedSound(std::string_view file) { releasedSound_ = file; }

  // Label:
  using Label::GetBorder;
  const ClassMessageMap& GetMessageMap() const override;
  bool RequestInfo(KeyValues& request) override;
  void SetEnabled(bool enabled) override;
  void ApplySettings(const KeyValues& settings) override;
  void GetSettings(KeyValues& settings) override;
  std::string GetDescription() const override;
  void SizeToContents() override;
  void OnSetFocus() override;

 protected:
  virtual IBorder* GetBorder(bool depressed, bool armed, bool selected, bool keyFocus);
  virtual void DrawFocusBorder(int x0, int y0, int x1, int y1);
  virtual void OnSetState(bool selected);

  // Label:
  int GetTextIndent() const override;
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void Paint() override;
  void OnHotkey() override { DoClick(); }
  void OnKillFocus() override;
  void OnCursorEntered() override;
  void OnCursorExited() override;
  void OnMousePressed(MouseCode code) override;
  void OnMouseDoublePressed(MouseCode code) override { OnMousePressed(code); }
  void OnMouseReleased(MouseCode code) override;
  void OnKeyCodePressed(KeyCode code) override;
  void OnKeyCodeReleased(KeyCode code) override;

 private:
  struct Colors {
    Color fg;
    Color bg;

    bool operator==(const Colors&) const = default;
  };

  static constexpr unsigned MouseBit(MouseCode code) { return 1u << static_cast<int>(code); }

  // Stores something that the look depends on.
  template <typename T>
  void Restyle(T& field, const T& value) {
    if (field == value) return;
    field = value;
    InvalidateLayout();
  }

  const Colors& CurrentColors() const;
  bool IsUnderMouse() const;
  void MarkAsDefault(bool isDefault, std::string_view messageToParent);

  KeyValuesPtr command_;
  ButtonActivationType activationType_ = ButtonActivationType::kOnPressAndRelease;
  unsigned mouseClickMask_ = MouseBit(MouseCode::kLeft);
  Colors defaultColors_;
  Colors armedColors_;
  Colors depressedColors_;
  Color focusColor_;
  IBorder* defaultBorder_ = nullptr;
  IBorder* depressedBorder_ = nullptr;
  IBorder* keyFocusBorder_ = nullptr;
  std::string armedSound_;
  std::string depressedSound_;
  std::string releasedSound_;
  bool armed_ = false;
  bool selected_ = false;
  bool forceDepressed_ = false;
  bool heldByKey_ = false;
  bool isDefault_ = false;
  bool buttonBorderEnabled_ = true;
  bool useCaptureMouse_ = true;
};

}  // namespace skarl2
