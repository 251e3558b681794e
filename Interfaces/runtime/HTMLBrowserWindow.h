#pragma once

#include <optional>
#include <string_view>

#include "Interfaces/runtime/IImage.h"
#include "Interfaces/runtime/InputCodes.h"

namespace skarl2 {

// What a browser tells the panel that shows it.
class IHTMLEvents {
 public:
  // False refuses the navigation. `target` names a frame or window, and is empty for this view;
  // `first` is set for an address given to `OpenURL` and clear for a link.
  virtual bool OnStartURL(std::string_view url, std::string_view target, bool first) = 0;
  virtual void OnFinishURL() = 0;
  // The page's look or size has changed.
  virtual void OnUpdate() = 0;
  // The cursor has moved onto a link, or off it.
  virtual void OnLink() = 0;
  virtual void OffLink() = 0;

 protected:
  ~IHTMLEvents() = default;
};

// Loads a page without blocking, and renders it to an image.
class HTMLBrowserWindow {
 public:
  enum class MouseAction { kRelease = 0, kPress = 1, kMove = 2 };

  virtual void OpenURL(std::string_view url) = 0;
  virtual void StopLoading() = 0;
  virtual void Refresh() = 0;
  virtual void Clear() = 0;
  virtual void Print() = 0;

  // The part of the document in view: its scroll offset, and the view's width and height.
  virtual void SetRect(Rect view) = 0;
  // Empty until a page is laid out.
  virtual std::optional<Size> GetDocumentSize() = 0;
  virtual void SetVisible(bool visible) = 0;

  // `point` is relative to the view.
  virtual void OnMouse(MouseCode code, MouseAction action, Point point) = 0;
  virtual void OnKeyCode(KeyCode code) = 0;

  // The page's links, numbered in reading order. Bounds are relative to the view, and empty for a
  // number that no link has. Following a link does what a click on it does.
  virtual int GetLinkCount() const = 0;
  virtual Rect GetLinkBounds(int link) const = 0;
  virtual void FollowLink(int link) = 0;

  // The view as `ISurface::PaintHTMLWindow` last rendered it, or null.
  virtual IImage* GetBitmap() = 0;

 protected:
  ~HTMLBrowserWindow() = default;
};

}  // namespace skarl2
