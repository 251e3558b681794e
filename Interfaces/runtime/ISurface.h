#pragma once

#include <span>
#include <string_view>

#include "Interfaces/Interface.h"
#include "Interfaces/runtime/Color.h"
#include "Interfaces/runtime/Geometry.h"
#include "Interfaces/runtime/Handles.h"
#include "Interfaces/runtime/InputCodes.h"

namespace skarl2 {

class HTMLBrowserWindow;
class IHTMLEvents;
class IImage;

enum class SurfaceFeature {
  kEscapeKey = 3,      // Escape cancels a frame.
  kMinimizing = 5,     // Windows can be minimised.
  kNativeBrowser = 6,  // Browsers draw themselves.
};

struct PopupStyle {
  bool minimized = false;
  bool showInTaskbar = true;
  // A passive window, such as a tooltip, never becomes the active one.
  bool passive = false;
  bool mouseInput = true;
  bool keyboardInput = true;
};

// The advance of a character: the space before it, its own width, and the space after it.
struct CharacterSpacing {
  int before = 0;
  int body = 0;
  int after = 0;

  constexpr int Advance() const { return before + body + after; }
};

// Drawing, fonts, desktop windows and the screen.
class ISurface : public IBaseInterface {
 public:
  static constexpr char kVersion[] = "SKARL_Surface026";

  // Closes every window and removes the tray icon.
  virtual void Shutdown() = 0;
  virtual bool SupportsFeature(SurfaceFeature feature) const = 0;

  // The root has no window. It gets the desktop's messages and is the ancestor of every window.
  virtual void SetEmbeddedPanel(RuntimePanel panel) = 0;
  virtual RuntimePanel GetRootPanel() const = 0;

  virtual Size GetScreenSize() const = 0;
  virtual Rect GetWorkspaceBounds() const = 0;
  virtual Size GetProportionalBase() const = 0;

  // Painting a tree.
  virtual void RequestRepaint(RuntimePanel panel) = 0;
  // Applies pending schemes and layout over a panel's tree now.
  virtual void SolveTraverse(RuntimePanel panel, bool forceApplyScheme = false) = 0;
  // Paints a panel's tree now, into the window being painted.
  virtual void PaintTraverse(RuntimePanel panel) = 0;
  // False for a child that is painted apart from its parent, as a popup is.
  virtual bool ShouldPaintChildPanel(RuntimePanel child) const = 0;
  virtual void EndPaintTraverse(RuntimePanel panel) = 0;

  // Drawing is local to the panel of the innermost context and clipped to it. Outside the paint
  // pass it draws nothing.
  virtual void PushDrawContext(RuntimePanel panel, bool useInsets) = 0;
  virtual void PopDrawContext(RuntimePanel panel) = 0;

  // A rectangle leaves out x1 and y1.
  virtual void DrawSetColor(Color color) = 0;
  virtual void DrawFilledRect(int x0, int y0, int x1, int y1) = 0;
  virtual void DrawRoundedRect(int x0, int y0, int x1, int y1, int radius) = 0;
  virtual void DrawOutlinedRect(int x0, int y0, int x1, int y1) = 0;
  virtual void DrawLine(int x0, int y0, int x1, int y1) = 0;
  virtual void DrawPolyLine(std::span<const Point> points) = 0;

  // The text position is the top left corner of the next character, and moves on as text is drawn.
  virtual void DrawSetTextFont(FontHandle font) = 0;
  virtual void DrawSetTextColor(Color color) = 0;
  virtual void DrawSetTextPos(int x, int y) = 0;
  virtual void DrawPrintText(std::u16string_view text) = 0;
  virtual void DrawUnicodeChar(char16_t character) = 0;
  virtual void FlushText() = 0;

  virtual int GetFontTall(FontHandle font) = 0;
  // Control characters have no width.
  virtual int GetCharacterWidth(FontHandle font, char16_t character) = 0;
  virtual CharacterSpacing GetCharABCwide(FontHandle font, char16_t character) = 0;

  // Gives a panel a frameless desktop window, which shows while it and its ancestors are visible.
  virtual void CreatePopup(RuntimePanel panel, PopupStyle style) = 0;
  // Raises the window and, unless it is passive, makes it the active one.
  virtual void BringToFront(RuntimePanel popup) = 0;
  // The same, also when another program is in front.
  virtual void SetForegroundWindow(RuntimePanel popup) = 0;
  virtual void SetAsTopMost(RuntimePanel popup, bool topMost) = 0;
  virtual void SetPopupWindowVisible(RuntimePanel popup, bool visible) = 0;
  virtual void SetMinimized(RuntimePanel popup, bool minimized) = 0;
  virtual bool IsMinimized(RuntimePanel popup) const = 0;
  virtual void SetWindowFlashing(RuntimePanel popup, bool flashing) = 0;
  virtual void SetWindowTitle(RuntimePanel popup, std::u16string_view title) = 0;

  virtual void SetCursor(CursorCode cursor) = 0;
  // Finds the panel under the mouse anew.
  virtual void CalculateMouseVisible() = 0;
  virtual void PlaySound(std::string_view file) = 0;

  // Sets, replaces or (with a null icon) removes the tray icon. `receiver` gets "NotifyIconMsg".
  virtual void SetNotifyIcon(RuntimePanel panel, IImage* icon, RuntimePanel receiver,
                             std::string_view tooltip) = 0;

  // `events` must outlive the browser. Null when there is no browser.
  virtual HTMLBrowserWindow* CreateHTMLWindow(IHTMLEvents& events, RuntimePanel panel) = 0;
  virtual void PaintHTMLWindow(HTMLBrowserWindow* browser) = 0;
  virtual void DeleteHTMLWindow(HTMLBrowserWindow* browser) = 0;
};

}  // namespace skarl2
