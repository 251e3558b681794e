#pragma once

#include "Interfaces/runtime/Geometry.h"

namespace skarl2 {

class Menu;

// Lays a context menu out and puts one of its corners at a point of the screen: the top left one,
// unless the menu would then reach the screen's right or bottom edge.
void PlaceMenuAt(Menu& menu, Point point);

}  // namespace skarl2
