#include "skarl2/controls/menus/MenuPlacement.h"

#include "skarl2/controls/menus/Menu.h"

namespace skarl2 {

void PlaceMenuAt(Menu& menu, Point point) {
  menu.ForceSolveTraverse();
  menu.InvalidateLayout(/*layoutNow=*/true);
  const Size size = menu.GetSize();
  const Size screen = GetSurface()->GetScreenSize();
  menu.SetPos(point.x < screen.wide - size.wide ? point.x : point.x - size.wide,
              point.y < screen.tall - size.tall ? point.y : point.y - size.tall);
}

}  // namespace skarl2
