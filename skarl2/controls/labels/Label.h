#pragma once

#include <optional>
#include <string>
#include <vector>

#include "skarl2/controls/core/ContentAlignment.h"
#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/images/TextImage.h"

namespace skarl2 {

// Shows a text, in a row with any further images, and may hand the focus to the control it names.
class Label : public Panel {
 public:
  enum class TextColorState { kNormal, kDull, kBright, kBrightBase };

  static constexpr int kNoImageIndex = -1;

  Label(Panel* parent, std::string_view name, std::string_view textOrToken);
  Label(Panel* parent, std::string_view name, std::u16string_view text);

  // The text. Its first single "&" marks the hotkey.
  virtual void SetText(std::string_view textOrToken);
  virtual void SetText(std::u16string_view text);
  std::string GetText() const { return textImage_.GetText(); }
  const std::u16string& GetWideText() const { return textImage_.GetWideText(); }
  static char16_t CalculateHotkey(std::u16string_view text);
  void SetHotkey(char16_t hotkey) { hotkey_ = hotkey; }
  // Gets the focus when the label is clicked or its hotkey is typed.
  void SetAssociatedControl(Panel* control);

  // Look.
  virtual void SetFont(FontHandle font);
  FontHandle GetFont() const { return textImage_.GetFont(); }
  void SetContentAlignment(ContentAlignment alignment);
  ContentAlignment GetContentAlignment() const { return alignment_; }
  void SetTextInset(int x, int y);
  Point GetTextInset() const { return textInset_; }
  void SetWrap(bool wrap);
  bool IsWrapping() const { return wrap_; }
  // Takes effect when the scheme is next applied.
  void SetTextColorState(TextColorState state);
  // Disabled text is drawn in the second colour over a shadow in the first.
  void SetDisabledFgColor1(Color color) { disabledColor1_ = color; }
  void SetDisabledFgColor2(Color color) { disabledColor2_ = color; }
  Color GetDisabledFgColor1() const { return disabledColor1_; }
  Color GetDisabledFgColor2() const { return disabledColor2_; }
  virtual Size GetContentSize();
  virtual void SizeToContents();

  // The row of images, which stay their owners'. Applying the scheme leaves only the text in it.
  int AddImage(IImage* image, int preOffset);
  void SetImageAtIndex(int index, IImage* image, int preOffset);
  void SetImagePreOffset(int index, int preOffset);
  // A negative value means that the image follows the one before, or has no limit.
  void SetImageBounds(int index, int fixedX, int widthLimit);
  IImage* GetImageAtIndex(int index) const;
  int GetImageCount() const { return static_cast<int>(images_.size()); }
  void ClearImages();
  TextImage* GetTextImage() { return &textImage_; }
  // Moves the text within the row, or out of it, and answers where it was.
  int SetTextImageIndex(int index);

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  bool RequestInfo(KeyValues& request) override;
  void SetFgColor(Color color) override;
  Panel* HasHotkey(char16_t character) override;
  void ApplySettings(const KeyValues& settings) override;
  void GetSettings(KeyValues& settings) override;
  std::string GetDescription() const override;

 protected:
  // The place of the whole row.
  Rect ComputeAlignment() const;
  // How far right of its place in the row the text is drawn.
  virtual int GetTextIndent() const { return textInset_.x; }
  static void DrawDashedLine(int x0, int y0, int x1, int y1, int dashLength, int gapLength);
  static void DrawDottedRect(int x0, int y0, int x1, int y1);

  virtual void OnSetText(const KeyValues& message);
  virtual void OnHotkey();
  virtual void OnDialogVariables(const KeyValues& variables);

  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void Paint() override;
  // The text takes another colour when the focus comes to or leaves the associated control.
  void OnThink() override;
  void OnMousePressed(MouseCode code) override;
  void OnRequestFocus(RuntimePanel subFocus, RuntimePanel defaultPanel) override;

 private:
  struct LabelImageEntry {
    IImage* image = nullptr;
    int preOffset = 0;
    int fixedX = -1;
    int widthLimit = -1;
  };

  bool IsImageIndex(int index) const { return index >= 0 && index < GetImageCount(); }
  void EnsureImageCapacity(int index);
  void OnTextChanged();
  void SetSchemeFont(std::string_view name);
  void ApplyLabelText(const std::string& labelText);
  bool FocusAssociatedControl();
  // Whether the text has the colour of a focused control.
  bool ShowsFocus() const;
  void PaintText();

  TextImage textImage_;
  std::vector<LabelImageEntry> images_ = {{&textImage_}};
  int textImageIndex_ = 0;
  ContentAlignment alignment_ = ContentAlignment::kWest;
  Point textInset_;
  TextColorState textColorState_ = TextColorState::kNormal;
  Color disabledColor1_;
  Color disabledColor2_;
  Color focusTextColor_;
  PanelHandle associate_;
  bool paintedFocused_ = false;  // Whether the text was last painted as that of a focused control.
  std::string pendingAssociateName_;  // Looked up at the next paint, when its control exists.
  std::string fontName_;
  char16_t hotkey_ = 0;
  bool wrap_ = false;
  bool passingFocus_ = false;
};

}  // namespace skarl2
