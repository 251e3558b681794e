/*
 * Passes what panels ask of drawing, windows, sounds and browsers on to the runtime's other parts,
 * and keeps the state that lasts between calls. Colours, font and text position are set first and
 * used by the draw calls after them, which work in the context that `PushDrawContext` put on the
 * canvas. Text ends up in `DrawUnicodeChar`, one UTF-16 unit at a time, which moves the text
 * position, notes the transcript if one is being taken, and draws the glyph. Setters for a popup's
 * window change its record in the window stack, and do nothing if the popup has no window there.
 */
#include "host/runtime/drawing/Surface.h"

#include <array>
#include <utility>

#include "host/runtime/browser/Browser.h"
#include "host/runtime/browser/Layout.h"
#include "host/runtime/core/Journal.h"
#include "host/runtime/core/PanelTree.h"
#include "host/runtime/core/Rects.h"
#include "host/runtime/core/Skarl.h"
#include "host/runtime/desktop/Desktop.h"
#include "host/runtime/desktop/TrayIcon.h"
#include "host/runtime/drawing/Canvas.h"
#include "host/runtime/drawing/FontTable.h"
#include "host/runtime/schemes/Bitmap.h"
#include "host/runtime/schemes/SchemeManager.h"
#include "host/runtime/windows/Painter.h"
#include "host/runtime/windows/WindowStack.h"

namespace skarl2::runtime {

namespace {

// The second corner lies just outside: (2, 3) to (10, 8) makes a rectangle 8 wide and 5 tall.
Rect Between(int x0, int y0, int x1, int y1) {
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Surface::Surface(const SurfaceParts& parts) : parts_(parts) {}

Surface::~Surface() {
  // Browsers are given this surface when they are made, so they are let go while its members still
  // stand.
  browsers_.clear();
  Layout::LetProcessEnd();
}

std::u16string Surface::Transcribe(RuntimePanel panel) {
  // `DrawUnicodeChar` takes notes for as long as `transcript_` is set, which is just during this
  // painting. A hidden panel is not painted and gives an empty text.
  transcript_ = Transcript{panel};
  if (parts_.tree.IsShown(panel)) parts_.painter.Paint(parts_.tree.GetWindowOf(panel));
  return std::exchange(transcript_, std::nullopt)->text;
}

void Surface::UpdateBrowsers() {
  // An update tells panels what happened, and they may create or delete browsers in answer. The
  // loop runs over a copy so that `browsers_` can change meanwhile, and the copy's shared pointers
  // keep a deleted browser alive until its update has returned.
  for (const auto& browser : std::vector(browsers_))
    browser->Update();
}

void Surface::Shutdown() {
  trayIcon_.reset();
  parts_.windows.Close();
}

bool Surface::SupportsFeature(SurfaceFeature feature) const {
  return feature == SurfaceFeature::kEscapeKey || feature == SurfaceFeature::kMinimizing;
}

void Surface::SetEmbeddedPanel(RuntimePanel panel) {
  parts_.windows.SetRoot(panel);
}

RuntimePanel Surface::GetRootPanel() const {
  return parts_.windows.GetRoot();
}

Size Surface::GetScreenSize() const {
  return parts_.desktop.GetScreenSize();
}

Rect Surface::GetWorkspaceBounds() const {
  return parts_.desktop.GetWorkspace();
}

Size Surface::GetProportionalBase() const {
  return proportionalBase_ ? *proportionalBase_ : GetScreenSize();
}

void Surface::RequestRepaint(RuntimePanel panel) {
  const PanelTree& tree = parts_.tree;
  const RuntimePanel painting = parts_.painter.GetWindowBeingPainted();
  // A painting panel asks this for each popup among its children, whose pixels it cannot harm.
  if (panel != painting && tree.IsPopup(panel) && tree.HasParent(panel, painting)) return;
  parts_.painter.NoteChange(panel);
}

void Surface::SolveTraverse(RuntimePanel panel, bool /*forceApplyScheme*/) {
  parts_.skarl.Solve(panel);  // Hidden panels always get their scheme.
}

void Surface::PaintTraverse(RuntimePanel panel) {
  parts_.tree.PaintTraverse(panel, true, true);
}

bool Surface::ShouldPaintChildPanel(RuntimePanel child) const {
  return !parts_.tree.IsPopup(child);
}

void Surface::PushDrawContext(RuntimePanel panel, bool useInsets) {
  const PanelTree& tree = parts_.tree;
  const RuntimePanel window = parts_.painter.GetWindowBeingPainted();
  // A panel outside the window being painted gets a context without an origin or a clip of its
  // own. It is pushed all the same, so that the matching `PopDrawContext` takes off this one and
  // not its caller's.
  if (!window || tree.GetWindowOf(panel) != window) {
    parts_.canvas.Push({panel});
    return;
  }
  // The tree counts from the screen's corner and the context from the window's. For a window at
  // (100, 50) and a panel at (110, 70) with an inset of 5, the area starts at (115, 75) and the
  // origin becomes (15, 25). The clip is cut to the panel's clip rectangle while both are still in
  // screen coordinates, then moved likewise.
  const Point toWindow = Point() - tree.GetPos(window);
  const Rect area = Shrunk(tree.GetScreenBounds(panel), useInsets ? tree.GetInset(panel) : Inset());
  parts_.canvas.Push({panel, TopLeft(area) + toWindow,
                      Moved(Intersection(area, tree.GetClipRect(panel)), toWindow)});
}

void Surface::PopDrawContext(RuntimePanel) {
  parts_.canvas.Pop();
}

void Surface::DrawFilledRect(int x0, int y0, int x1, int y1) {
  parts_.canvas.Fill(Between(x0, y0, x1, y1), color_);
}

void Surface::DrawRoundedRect(int x0, int y0, int x1, int y1, int radius) {
  parts_.canvas.Fill(Between(x0, y0, x1, y1), color_, radius);
}

void Surface::DrawOutlinedRect(int x0, int y0, int x1, int y1) {
  parts_.canvas.Outline(Between(x0, y0, x1, y1), color_);
}

void Surface::DrawLine(int x0, int y0, int x1, int y1) {
  DrawPolyLine(std::array{Point{x0, y0}, Point{x1, y1}});
}

void Surface::DrawPolyLine(std::span<const Point> points) {
  parts_.canvas.DrawLines(points, color_);
}

void Surface::DrawPrintText(std::u16string_view text) {
  for (const char16_t character : text)
    DrawUnicodeChar(character);
}

void Surface::DrawUnicodeChar(char16_t character) {
  Canvas& canvas = parts_.canvas;
  // The halves of a surrogate pair come in separate calls, so each character is remembered, even
  // one that ends up not being drawn.
  const char16_t before = std::exchange(lastCharacter_, character);
  const Point cell = textPos_;
  const int width = GetCharacterWidth(textFont_, character);
  // The position moves on before the early returns below, so text in a fully transparent colour
  // takes up as much room as visible text.
  textPos_.x += width;

  Font* font = parts_.fonts.Find(textFont_);
  if (!font || !canvas.GetContext() || textColor_.a == 0 ||
      (!IsPlainAscii(character) && QChar::category(character) == QChar::Other_Control))
    return;
  // Comes before the check for pairs, so that both halves reach the transcript although they share
  // one glyph.
  if (transcript_) NoteInTranscript(character, cell, width);
  // U+1F600 comes as D83D and then DE00. The first draws nothing and has no width, so the second
  // still finds the cell where the pair began, and draws the whole character there. A half without
  // its partner draws nothing.
  const bool endsPair = QChar::isHighSurrogate(before) && QChar::isLowSurrogate(character);
  if (QChar::isSurrogate(character) && !endsPair) return;
  const char32_t whole = endsPair ? QChar::surrogateToUcs4(before, character) : character;
  canvas.DrawGlyph(cell, font->GetGlyph(whole, canvas.GetPixelRatio()), textColor_);
}

int Surface::GetFontTall(FontHandle font) {
  return parts_.fonts.GetTall(font);
}

int Surface::GetCharacterWidth(FontHandle font, char16_t character) {
  return parts_.fonts.GetWidth(font, character);
}

CharacterSpacing Surface::GetCharABCwide(FontHandle font, char16_t character) {
  return {.body = GetCharacterWidth(font, character)};  // A glyph carries its own side bearings.
}

void Surface::CreatePopup(RuntimePanel panel, PopupStyle style) {
  parts_.windows.Add(panel, style);
}

void Surface::BringToFront(RuntimePanel popup) {
  parts_.windows.BringToFront(popup);
}

void Surface::SetForegroundWindow(RuntimePanel popup) {
  parts_.windows.SetForeground(popup);
}

void Surface::SetAsTopMost(RuntimePanel popup, bool topMost) {
  if (Window* window = parts_.windows.Find(popup)) window->topMost = topMost;
}

void Surface::SetPopupWindowVisible(RuntimePanel popup, bool visible) {
  if (Window* window = parts_.windows.Find(popup)) window->withheld = !visible;
}

void Surface::SetMinimized(RuntimePanel popup, bool minimized) {
  if (Window* window = parts_.windows.Find(popup)) window->style.minimized = minimized;
}

bool Surface::IsMinimized(RuntimePanel popup) const {
  const Window* window = parts_.windows.Find(popup);
  return window && window->style.minimized;
}

void Surface::SetWindowFlashing(RuntimePanel popup, bool flashing) {
  if (Window* window = parts_.windows.Find(popup)) window->flashing = flashing;
}

void Surface::SetWindowTitle(RuntimePanel popup, std::u16string_view title) {
  if (Window* window = parts_.windows.Find(popup)) window->title = title;
}

void Surface::SetCursor(CursorCode cursor) {
  if (cursor == CursorCode::kNone) cursor = CursorCode::kArrow;
  // Compares the new cursor with the former one, so the windows hear of it only when it changes.
  if (std::exchange(cursor_, cursor) != cursor) parts_.windows.ShowCursor(cursor);
}

void Surface::PlaySound(std::string_view file) {
  parts_.journal.NoteSound(file);  // The runtime is silent.
}

void Surface::SetNotifyIcon(RuntimePanel, IImage* icon, RuntimePanel receiver,
                            std::string_view tooltip) {
  // A null icon, or one that is not a `Bitmap`, takes the tray icon away.
  const auto* bitmap = dynamic_cast<Bitmap*>(icon);
  if (!bitmap) {
    trayIcon_.reset();
    return;
  }
  if (!trayIcon_)
    trayIcon_ =
        std::make_unique<TrayIcon>(parts_.desktop, parts_.input, parts_.messenger, parts_.schemes);
  trayIcon_->Set(bitmap->RenderIcon(), receiver, tooltip);
}

HTMLBrowserWindow* Surface::CreateHTMLWindow(IHTMLEvents& events, RuntimePanel panel) {
  // The caller gets a bare pointer, while `browsers_` keeps the ownership until `DeleteHTMLWindow`
  // or the end of the surface.
  return browsers_
      .emplace_back(std::make_shared<Browser>(
          BrowserParts{parts_.canvas, parts_.desktop, parts_.fonts, parts_.localize, parts_.tree,
                       parts_.schemes, parts_.skarl, *this},
          events, panel))
      .get();
}

void Surface::PaintHTMLWindow(HTMLBrowserWindow* browser) {
  if (browser) static_cast<Browser*>(browser)->Render();
}

void Surface::DeleteHTMLWindow(HTMLBrowserWindow* browser) {
  // Must come before the erasure, which may destroy the browser. If a call such as
  // `UpdateBrowsers` still shares it, it lives on a little, but detached.
  if (browser) static_cast<Browser*>(browser)->Detach();
  std::erase_if(browsers_, [&](const auto& each) { return each.get() == browser; });
}

void Surface::NoteInTranscript(char16_t character, Point cell, int width) {
  // The caller has made sure that there are both a context and a transcript.
  const Canvas::Context& context = *parts_.canvas.GetContext();
  if (!parts_.tree.HasParent(context.panel, transcript_->panel)) return;
  const Point start = context.origin + cell;
  // Text runs on only where the last character ended, even across panels, since both points are in
  // the window. After an end at (40, 10), a character at (40, 10) joins the line, while one at
  // (44, 10) or (0, 24) starts a new one.
  if (!transcript_->text.empty() && start != transcript_->end) transcript_->text += u'\n';
  transcript_->text += character;
  transcript_->end = start + Point{width, 0};
}

}  // namespace skarl2::runtime
