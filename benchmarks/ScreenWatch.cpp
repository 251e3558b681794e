#include "benchmarks/ScreenWatch.h"

#include <xcb/damage.h>

#include <cstdlib>
#include <stdexcept>

namespace bench {

ScreenWatch::ScreenWatch() : connection_(xcb_connect(nullptr, nullptr)) {
  if (xcb_connection_has_error(connection_)) throw std::runtime_error("There is no X server");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  // The server answers nothing else of an extension until it has been told the version.
  xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION);
  xcb_damage_create(connection_, xcb_generate_id(connection_), root,
                    XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  TakeCount();  // A new watch is told of the whole screen.
}

ScreenWatch::~ScreenWatch() {
  xcb_disconnect(connection_);
}

int ScreenWatch::TakeCount() {
  // A reply comes behind all the events so far.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  int count = 0;
  for (; xcb_generic_event_t* event = xcb_poll_for_event(connection_); ++count)
    std::free(event);
  return count;
}

}  // namespace bench
