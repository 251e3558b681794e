#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/text/WordWrap.h"

namespace skarl2 {

class Menu;
class ScrollBar;

// What `TextEntry` and `RichText` share: a text in lines, selected with the mouse and copied from
// an edit menu.
class TextPanel : public Panel, private WordWrap::Ruler {
 public:
  std::string GetText() const;
  const std::u16string& GetWideText() const { return text_; }
  int GetTextLength() const { return static_cast<int>(text_.size()); }
  int GetNumLines() const { return GetLines().GetLineCount(); }
  virtual void SetFont(FontHandle font);
  FontHandle GetFont() const { return font_; }
  // Takes the height that shows every line.
  void SetToFullHeight();

  int GetCursorIndex() const { return cursorIndex_; }
  // A selection may be empty.
  std::optional<TextRange> GetSelectedRange() const;
  void SelectNone();

  // Panel:
  void SetBorder(IBorder* border) override;
  void OnSizeChanged(int wide, int tall) override;

 protected:
  enum class KeyResult { kHandled, kPassOn };

  static constexpr int kNoAnchor = -1;
  static constexpr int kLeftMargin = 3;
  static constexpr int kTopMargin = 1;
  static constexpr int kScrollBarWidth = 18;
  static constexpr int kLinesPerWheelStep = 3;

  TextPanel(Panel* parent, std::string_view name);

  // Keys. Those with Alt are passed on, as are the dialog's own.
  KeyResult HandleKey(KeyCode code);
  virtual KeyResult HandleControlKey(KeyCode code) = 0;
  virtual KeyResult HandlePlainKey(KeyCode code) = 0;
  static bool IsDialogKey(KeyCode code);
  // After a typed key has been handled or passed on, with the cursor where it was before.
  virtual void OnKeyDone(int /*cursorBefore*/) {}

  // What a subclass does for a key, alone or with Ctrl: its action answers whether it used it.
  template <typename PanelClass>
  struct KeyAction {
    KeyCode code;
    KeyResult (*run)(PanelClass& panel);
  };
  // The listed key's action, or else `unlisted`.
  template <typename PanelClass, std::size_t size>
  static KeyResult RunKeyAction(PanelClass& panel, const KeyAction<PanelClass> (&table)[size],
                                KeyCode code, KeyResult unlisted) {
    for (const KeyAction<PanelClass>& entry : table) {
      if (entry.code == code) return entry.run(panel);
    }
    return unlisted;
  }
  // The action of a key that is always used.
  template <auto action, typename PanelClass>
  static KeyResult Taken(PanelClass& panel) {
    (panel.*action)();
    return KeyResult::kHandled;
  }
  // An unlisted key without Ctrl is used, unless the dialog wants it.
  static KeyResult UnlistedPlainKey(KeyCode code) {
    return IsDialogKey(code) ? KeyResult::kPassOn : KeyResult::kHandled;
  }

  // A left press begins a selection, after this hook; a right press opens the edit menu.
  virtual void OnSelectionPress() = 0;

  // How a subclass sets its text out.
  virtual bool IsWrapped() const { return true; }
  virtual int GetLineGap() const { return kTopMargin; }
  virtual int GetYStart() const { return GetLineGap(); }
  virtual int GetFirstVisibleLine() const = 0;
  virtual int LeftEdgeAt(int index) const = 0;
  virtual char16_t ShownCharacterAt(int index) const { return CharacterAt(index); }
  virtual Color TextColorAt(int index) const = 0;
  virtual Color GetSelectionBgColor() const { return selectionBgColor_; }
  // The part of a line that is not scrolled out to the left.
  virtual TextRange GetShownLine(int line) const { return GetLines().GetLine(line); }

  // Characters and lines.
  char16_t CharacterAt(int index) const { return text_[static_cast<std::size_t>(index)]; }
  std::u16string_view TextOf(TextRange range) const;
  int FindWordLeft(int index) const;
  int FindWordRight(int index) const;
  const WordWrap& GetLines() const;
  void ResetLineBreaks(int fromIndex = 0) { lines_.InvalidateFrom(fromIndex); }
  // The index both ends one wrapped line and begins the next.
  bool IsLineBreak(int index) const { return GetLines().IsWrapPoint(index); }
  int GetLineHeight() const;
  int GetLinesThatFit() const;
  // The line after the last that shows, wholly or in part.
  int GetVisibleLinesEnd() const;
  // The nearest first line that leaves no room unused below the text.
  int ClampFirstLine(int line) const;

  // Between characters and local pixels.
  // The further room that keeps the text clear of rounded corners, on either side.
  int GetPixelOffset() const { return GetBorder() ? GetBorder()->GetCornerRadius() : 0; }
  int WidthOf(char16_t character) const;
  int WidthOf(TextRange range) const;
  Point PositionInLine(int line, int index) const;
  Point CursorToPixelSpace(int index) const {
    return PositionInLine(GetLines().FindLine(index), index);
  }
  int PixelToCursorSpace(Point point) const;
  int IndexInLine(int line, int x) const;
  // -1 above the first visible line; it may also lie past the last line.
  int LineAt(int y) const;
  Point GetLocalMousePos() const;

  // Painting. `DrawChar` answers the character's width.
  void DrawVisibleLines();
  void DrawLine(int line, int end);
  int DrawChar(char16_t character, int index, Point position);

  // Gives the bar its place and its range of lines.
  void LayoutScrollBar(ScrollBar& bar, int rightGap);
  ScrollBar* CreateScrollBar();

  // Selecting and copying.
  virtual void MoveCursorToMouse() = 0;
  void BeginMouseSelection();
  bool IsMouseSelecting() const { return mouseSelecting_; }
  void SetSelection(int anchor, int end);
  void CopySelectionToClipboard() const;

  // The edit menu, made anew for each right click.
  virtual void FillEditMenu(Menu& menu) = 0;
  void AddEditMenuItem(Menu& menu, std::string_view text, std::string_view message, bool enabled);
  void OpenEditMenu();
  bool IsEditMenuOpen() const;

  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void OnCursorMoved(int x, int y) override;
  void OnCursorEntered() override { selectingOutside_ = false; }
  void OnCursorExited() override { selectingOutside_ = mouseSelecting_; }
  void OnKeyCodeTyped(KeyCode code) override;
  void OnMousePressed(MouseCode code) override;
  void OnMouseDoublePressed(MouseCode code) override;
  void OnMouseReleased(MouseCode code) override;
  void OnMouseCaptureLost() override { mouseSelecting_ = false; }
  void OnMouseFocusTicked() override;

  // WordWrap::Ruler:
  int CharacterWidthAt(int index) const final { return WidthOf(ShownCharacterAt(index)); }

  std::u16string text_;
  int cursorIndex_ = 0;
  int selectionAnchor_ = kNoAnchor;
  int selectionEnd_ = 0;

 private:
  // The widths of the characters met while the lines are broken, for that pass alone.
  struct WidthCache {
    static constexpr std::size_t kSlots = 256;
    std::array<char16_t, kSlots> characters{};
    std::array<int, kSlots> widths;
    WidthCache() { widths.fill(-1); }
  };

  void RecalculateLineBreaks() const;
  int MeasureCharacter(char16_t character) const;
  void CreateEditMenu();

  mutable WordWrap lines_;                    // Brought up to date when read.
  mutable WidthCache* widthCache_ = nullptr;  // While the lines are broken.
  FontHandle font_ = kNoFont;
  Color selectionFgColor_;
  Color selectionBgColor_;
  HandleTo<Menu> editMenu_;
  bool mouseSelecting_ = false;
  bool selectingOutside_ = false;  // The mouse has left the panel with its button held.
};

}  // namespace skarl2
