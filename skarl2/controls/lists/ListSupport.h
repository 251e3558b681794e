#pragma once

#include <string>
#include <string_view>

#include "Interfaces/runtime/Color.h"

// What the lists and the tree have in common.
namespace skarl2 {

class IImage;
class IScheme;
class ImageList;
class Panel;
class ScrollBar;

// Gives a scroll bar its range and window and answers its value, brought into 0 to
// max(0, extent - window). The bar alone would keep a value that the new range has left behind.
int FitScrollRange(ScrollBar& bar, int extent, int window);

// Null without a list, for the blank entry 0 and for an index outside the list.
IImage* FindListImage(const ImageList* images, int index);

// Data as a TextImage must be given it to show it unchanged on one line.
std::u16string AsCellText(std::u16string_view data);

// Whether the key focus is on the panel or anywhere inside its parent.
bool IsFocusAround(const Panel& panel);

Color GetListBgColor(const IScheme& scheme);

}  // namespace skarl2
