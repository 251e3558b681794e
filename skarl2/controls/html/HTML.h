#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Interfaces/runtime/HTMLBrowserWindow.h"
#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

class ScrollBar;

// Shows a web page through a browser of the runtime, and adds scroll bars to it. Tab goes through
// its links, and Enter follows one.
class HTML : public Panel, public IHTMLEvents {
 public:
  HTML(Panel* parent, std::string_view name);
  ~HTML() override;

  // While the client runs offline the offline page opens instead, unless `force` is set.
  virtual void OpenURL(std::string_view url, bool force = false);
  // Stop loading, load again, empty the view, and print.
  void BrowserCommandA();
  void BrowserCommandB();
  void BrowserCommandC();
  void BrowserCommandD();

  void SetScrollbarsEnabled(bool enabled) { scrollBarsEnabled_ = enabled; }
  void SetRightClickEnabled(bool enabled) { rightClickEnabled_ = enabled; }
  // Refuses every navigation that does not ask for a new window.
  void SetNewWindowsOnly(bool only) { newWindowsOnly_ = only; }
  // Renders the page again at this interval, provided that someone asks for this panel's ticks.
  void SetRefreshInterval(int millis) { refreshIntervalMillis_ = millis; }
  void ClearRefreshInterval();
  // An address that begins with the protocol is not opened: the target gets "CustomURL" {url,
  // protocol}, with the part after "://" as the url.
  void AddCustomURLHandler(std::string_view protocol, Panel* target);

  // IHTMLEvents:
  bool OnStartURL(std::string_view url, std::string_view target, bool first) override;
  void OnFinishURL() override;
  void OnUpdate() override;
  void OnLink() override;
  void OffLink() override;

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void SetVisible(bool visible) override;
  void OnSizeChanged(int wide, int tall) override;
  void RequestFocus(FocusDirection direction = FocusDirection::kNone) override;

 protected:
  // Panel:
  void OnTick() override;
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void PaintBackground() override;
  void PaintBorder() override;
  void OnCursorMoved(int x, int y) override;
  void OnMousePressed(MouseCode code) override;
  void OnMouseDoublePressed(MouseCode code) override;
  void OnMouseReleased(MouseCode code) override;
  void OnMouseWheeled(int delta) override;
  void OnKeyCodePressed(KeyCode code) override;
  void OnKeyCodeTyped(KeyCode code) override;
  void OnKeyTyped(char16_t) override {}
  void OnMove() override { BrowserResize(); }
  void OnParentVisibilityChanged(bool visible) override { SetVisible(visible); }

 private:
  struct HTMLCustomURLHandler {
    PanelHandle target;
    std::string protocol;
  };

  ScrollBar* MakeScrollBar(std::string_view name, bool vertical);
  void CalcScrollBars();
  void BrowserResize();
  void OnSliderMoved();
  void ScrollBy(Point distance);
  // False when no link is left in that direction.
  bool FocusNeighborLink(FocusDirection direction);
  int FindFirstLinkInView() const;
  // A number that no link has leaves the focus with the view itself.
  void FocusLink(int link);
  Rect GetFocusMarkBounds() const;
  void ForwardButton(MouseCode code, HTMLBrowserWindow::MouseAction action);
  void ShowCursor(CursorCode cursor);
  void RefreshIfDue();
  void InvalidatePage();

  HTMLBrowserWindow* browser_ = nullptr;  // Handed back to the surface by the destructor.
  ScrollBar* horizontalBar_ = nullptr;    // Owned by this panel.
  ScrollBar* verticalBar_ = nullptr;      // Owned by this panel.
  std::vector<HTMLCustomURLHandler> customURLHandlers_;
  std::optional<int> focusedLink_;
  Point lastCursor_;
  Point scroll_;
  Size reserved_;  // What the scroll bars take of the panel.
  std::int64_t nextRefreshMillis_ = 0;
  int refreshIntervalMillis_ = 0;
  bool needsPaint_ = true;
  bool scrollBarsEnabled_ = true;
  bool rightClickEnabled_ = true;
  bool newWindowsOnly_ = false;
  bool showBrowserAfterLayout_ = false;
};

}  // namespace skarl2
