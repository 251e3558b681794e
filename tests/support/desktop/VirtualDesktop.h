#pragma once

#include <string>

#include "Interfaces/runtime/Color.h"
#include "Interfaces/runtime/Geometry.h"
#include "tests/support/desktop/Program.h"

// An X server with a window manager, which last as long as this process.
namespace test::desktop {

// Starts them once, and makes the server this process's DISPLAY.
void Start();
// Runs xdotool to its end; false when it fails.
bool Xdotool(const Words& arguments);
// The same, for what it prints; empty when it fails.
std::string AskXdotool(const Words& arguments);
skarl2::Color ScreenPixel(skarl2::Point point);

}  // namespace test::desktop
