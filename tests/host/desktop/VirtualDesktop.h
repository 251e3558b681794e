#pragma once

#include <string>
#include <vector>

#include "Interfaces/runtime/Color.h"
#include "Interfaces/runtime/Geometry.h"

// An X server with a window manager, which last as long as this process.
namespace test::desktop {

// Starts them once, and makes the server this process's DISPLAY.
void Start();
// Runs xdotool to its end; false when it fails.
bool Xdotool(std::vector<std::string> arguments);
skarl2::Color ScreenPixel(skarl2::Point point);

}  // namespace test::desktop
