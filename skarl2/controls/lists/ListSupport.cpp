/*
 * Stateless helpers for list controls, which look up an image, the focus or a colour, or prepare
 * text; FitScrollRange alone changes what it is given.
 */
#include "skarl2/controls/lists/ListSupport.h"

#include <algorithm>

#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/images/ImageList.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace skarl2 {

int FitScrollRange(ScrollBar& bar, int extent, int window) {
  bar.SetRangeWindow(window);
  bar.SetRange(0, extent);
  // With extent 224 and window 24 the greatest value is 200. An extent smaller than the window
  // would make the upper bound negative, so it is held at 0.
  const int value = std::clamp(bar.GetValue(), 0, std::max(0, extent - window));
  if (value != bar.GetValue()) bar.SetValue(value);
  return value;
}

IImage* FindListImage(const ImageList* images, int index) {
  return images && index > 0 && images->IsValidIndex(index) ? images->GetImage(index) : nullptr;
}

std::u16string AsCellText(std::u16string_view data) {
  std::u16string text;
  text.reserve(data.size());
  for (const char16_t character : data) {
    // Doubled so that it shows as a plain character: `a&b` becomes `a&&b`.
    if (character == u'&') text += character;
    text += character == u'\n' ? u' ' : character;
  }
  return text;
}

bool IsFocusAround(const Panel& panel) {
  return panel.HasFocus() ||
         GetPanelTree()->HasParent(GetInput()->GetFocus(), panel.GetRuntimeParent());
}

Color GetListBgColor(const IScheme& scheme) {
  return Panel::GetSchemeColorWithDefault(
      "ListBgColor", Panel::GetSchemeColor("WindowDisabledBgColor", scheme), scheme);
}

}  // namespace skarl2
