#pragma once

#include <string>
#include <vector>

#include "skarl2/controls/scrolling/ScrollBar.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {

// A parent that keeps the keys and wheel turns that its children pass on.
class ListOwner : public skarl2::Panel {
 public:
  using Panel::Panel;

  std::vector<skarl2::KeyCode> keys;
  int wheelSteps = 0;

 private:
  // skarl2::Panel:
  void OnKeyCodeTyped(skarl2::KeyCode code) override { keys.push_back(code); }
  void OnMouseWheeled(int delta) override { wheelSteps += delta; }
};

// A list of 300 by 200 in an owner, with a log of its signals.
template <typename List>
class ListTest : public ToolkitTest {
 protected:
  explicit ListTest(Fonts fonts = Fonts::kFixedWidth) : ToolkitTest(fonts) {
    list_.SetBounds(0, 0, 300, 200);
  }

  skarl2::Color SchemeColor(std::string_view name) {
    return skarl2::Panel::GetSchemeColor(name, *list_.GetIScheme());
  }

  ListOwner& owner_ = Add<ListOwner>({0, 0, 400, 300}, "Owner");
  List& list_ = *new List(&owner_, "List");
  MessageLog& log_ = Listen(list_);
};

}  // namespace test
