#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Interfaces/runtime/ISurface.h"

namespace skarl2::runtime {

class Browser;
class TrayIcon;
class Browser;
class Canvas;
class Desktop;
class FontTable;
class InputQueue;
struct Journal;
class Localize;
class Messenger;
class Painter;
class PanelTree;
class SchemeManager;
class Skarl;
class WindowStack;

// The parts of the runtime that the surface uses, and gives the browsers and the tray icon that
// it makes.
struct SurfaceParts {
  Canvas& canvas;
  Desktop& desktop;
  FontTable& fonts;
  InputQueue& input;
  Journal& journal;
  Localize& localize;
  Messenger& messenger;
  Painter& painter;
  PanelTree& tree;
  SchemeManager& schemes;
  Skarl& skarl;
  WindowStack& windows;
};

// What panels see of the canvas, the fonts, the windows and the desktop.
class Surface final : public ISurface {
 public:
  explicit Surface(const SurfaceParts& parts);
  ~Surface() override;

  CursorCode GetCursor() const { return cursor_; }
  // Null while there is none.
  TrayIcon* GetTrayIcon() const { return trayIcon_.get(); }
  void SetProportionalBase(Size size) { proportionalBase_ = size; }
  // Paints the panel's window, and answers the text that the panel and its descendants draw.
  std::u16string Transcribe(RuntimePanel panel);
  // Lets the browsers tell their panels what has happened since the last frame.
  void UpdateBrowsers();

  // ISurface:
  void Shutdown() override;
  bool SupportsFeature(SurfaceFeature feature) const override;
  void SetEmbeddedPanel(RuntimePanel panel) override;
  RuntimePanel GetRootPanel() const override;
  Size GetScreenSize() const override;
  Rect GetWorkspaceBounds() const override;
  Size GetProportionalBase() const override;
  void RequestRepaint(RuntimePanel panel) override;
  void SolveTraverse(RuntimePanel panel, bool forceApplyScheme) override;
  void PaintTraverse(RuntimePanel panel) override;
  bool ShouldPaintChildPanel(RuntimePanel child) const override;
  void EndPaintTraverse(RuntimePanel) override {}
  void PushDrawContext(RuntimePanel panel, bool useInsets) override;
  void PopDrawContext(RuntimePanel panel) override;
  void DrawSetColor(Color color) override { color_ = color; }
  void DrawFilledRect(int x0, int y0, int x1, int y1) override;
  void DrawRoundedRect(int x0, int y0, int x1, int y1, int radius) override;
  void DrawOutlinedRect(int x0, int y0, int x1, int y1) override;
  void DrawLine(int x0, int y0, int x1, int y1) override;
  void DrawPolyLine(std::span<const Point> points) override;
  void DrawSetTextFont(FontHandle font) override { textFont_ = font; }
  void DrawSetTextColor(Color color) override { textColor_ = color; }
  void DrawSetTextPos(int x, int y) override { textPos_ = {x, y}; }
  void DrawPrintText(std::u16string_view text) override;
  void DrawUnicodeChar(char16_t character) override;
  void FlushText() override {}  // Text is drawn at once.
  int GetFontTall(FontHandle font) override;
  int GetCharacterWidth(FontHandle font, char16_t character) override;
  CharacterSpacing GetCharABCwide(FontHandle font, char16_t character) override;
  void CreatePopup(RuntimePanel panel, PopupStyle style) override;
  void BringToFront(RuntimePanel popup) override;
  void SetForegroundWindow(RuntimePanel popup) override;
  void SetAsTopMost(RuntimePanel popup, bool topMost) override;
  void SetPopupWindowVisible(RuntimePanel popup, bool visible) override;
  void SetMinimized(RuntimePanel popup, bool minimized) override;
  bool IsMinimized(RuntimePanel popup) const override;
  void SetWindowFlashing(RuntimePanel popup, bool flashing) override;
  void SetWindowTitle(RuntimePanel popup, std::u16string_view title) override;
  void SetCursor(CursorCode cursor) override;
  void CalculateMouseVisible() override {}  // Every frame does that.
  void PlaySound(std::string_view file) override;
  void SetNotifyIcon(RuntimePanel panel, IImage* icon, RuntimePanel receiver,
                     std::string_view tooltip) override;
  HTMLBrowserWindow* CreateHTMLWindow(IHTMLEvents& events, RuntimePanel panel) override;
  void PaintHTMLWindow(HTMLBrowserWindow* browser) override;
  void DeleteHTMLWindow(HTMLBrowserWindow* browser) override;

 private:
  struct Transcript {
    RuntimePanel panel = kNoPanel;
    std::u16string text;
    Point end;  // In the window, where the last character ended.
  };

  void NoteInTranscript(char16_t character, Point cell, int width);

  SurfaceParts parts_;
  Color color_;
  FontHandle textFont_ = kNoFont;
  Color textColor_;
  Point textPos_;
  char16_t lastCharacter_ = 0;
  CursorCode cursor_ = CursorCode::kArrow;
  std::optional<Size> proportionalBase_;
  std::optional<Transcript> transcript_;
  std::unique_ptr<TrayIcon> trayIcon_;
  std::vector<std::shared_ptr<Browser>> browsers_;  // Shared with a call that is under way.
};

}  // namespace skarl2::runtime
