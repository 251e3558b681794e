#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "skarl2/controls/text/FormatStream.h"
#include "skarl2/controls/text/TextPanel.h"

namespace skarl2 {

class ClickPanel;

// Shows a long text in several colours, with spans that signal "TextClicked" {"text"}. It also
// serves as a log: past the limit the oldest half goes, and a view at the end stays at the end.
class RichText : public TextPanel {
 public:
  RichText(Panel* parent, std::string_view name);

  void SetText(std::string_view textOrToken);
  void SetText(std::u16string_view text);
  using TextPanel::GetText;
  // Empty for an offset outside the text.
  std::u16string GetText(int offset) const;
  // 0 or less is no limit.
  void SetMaximumCharCount(int count) { maximumCharCount_ = count; }

  // Appending. A change of format holds for what is appended after it.
  void InsertChar(char16_t character) { InsertString(std::u16string_view(&character, 1)); }
  void InsertString(std::string_view textOrToken);
  void InsertString(std::u16string_view text);
  void InsertColorChange(Color color);
  void InsertIndentChange(int pixels);
  void InsertClickableTextStart() { InsertClickableChange(true); }
  void InsertClickableTextEnd() { InsertClickableChange(false); }
  // Makes a clickable span of every web address in the text.
  void InsertAutoURLString(std::string_view text, Color linkColor, Color normalColor);
  const TextFormat& GetFormatAt(int index) const { return formats_.At(index); }

  void SetVerticalScrollbar(bool shown);
  void GotoTextStart();
  void GotoTextEnd();
  void GotoWordLeft();
  void GotoWordRight();

  void SelectAllText();
  void SelectNoText() { SetSelection(0, 0); }
  virtual void CopySelected();
  // Only copies, since the text is read-only.
  virtual void CutSelected() { CopySelected(); }

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  bool RequestInfo(KeyValues& request) override;
  void SetFgColor(Color color) override;
  void ApplySettings(const KeyValues& settings) override;
  void GetSettings(KeyValues& settings) override;
  std::string GetDescription() const override;

 protected:
  virtual void OnSetText(std::u16string_view text) { SetText(text); }
  virtual void OnSliderMoved();
  virtual void OnClickPanel(int index);
  // Opens the text when it is a web or mail address.
  virtual void OnTextClicked(std::u16string_view text);

  // TextPanel:
  int GetLineGap() const override { return Scaled(kTopMargin); }
  int GetFirstVisibleLine() const override;
  int LeftEdgeAt(int index) const override;
  int GetLineWidthLimit() const override;
  // An indent narrows its lines on both sides.
  int MarginsAt(int index) const override { return 2 * formats_.At(index).indent; }
  Color TextColorAt(int index) const override;
  void MoveCursorToMouse() override;
  void FillEditMenu(Menu& menu) override;
  KeyResult HandleControlKey(KeyCode code) override;
  KeyResult HandlePlainKey(KeyCode code) override;

  // Panel:
  void PerformLayout() override;
  void PaintBackground() override;
  void OnSelectionPress() override;
  void OnMouseWheeled(int delta) override;
  void OnKeyDone(int cursorBefore) override;
  void OnKillFocus() override;

 private:
  static constexpr int kDefaultMaximumCharCount = 65536;

  // Where the next layout puts the view, once it knows the lines.
  enum class ScrollGoal { kNone, kStart, kEnd };

  void InsertClickableChange(bool clickable);
  void TruncateFront();
  void InvalidateView();
  void ScrollTo(ScrollGoal goal);
  void ScrollBy(int lines);
  void LayoutVerticalScrollBarSlider();
  void LayoutClickPanels();
  void LayoutClickPanel(std::size_t number, TextRange part);

  FormatStream formats_;
  int maximumCharCount_ = kDefaultMaximumCharCount;
  std::string settingsText_;  // As the layout file gave it.
  ScrollGoal scrollGoal_ = ScrollGoal::kNone;
  bool viewInvalid_ = false;              // Until the next layout, which paints again.
  ScrollBar* scrollBar_;                  // Owned by this panel.
  std::vector<ClickPanel*> clickPanels_;  // Owned by this panel, and reused.
};

}  // namespace skarl2
