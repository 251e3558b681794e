#pragma once

#include <string>

#include "tests/journeys/Window.h"

// Finds a thing in a window wherever the layout has put it: its image is replaced by a patch of a
// colour that the client doesn't use.
namespace test::desktop {

// By the image's path in the content, without the extension; before the client starts.
void MarkImage(const std::string& image);
// Brings the window to the front; answers a point of the first mark in it. Throws when none shows.
skarl2::Point AwaitMark(const Window& window);

}  // namespace test::desktop
