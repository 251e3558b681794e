#pragma once

struct xcb_connection_t;

namespace bench {

// Counts the drawing on the X server of DISPLAY, whether or not it changes a pixel.
class ScreenWatch {
 public:
  ScreenWatch();
  ~ScreenWatch();
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  // The areas drawn since the last call.
  int TakeCount();

 private:
  xcb_connection_t* connection_;
};

}  // namespace bench
