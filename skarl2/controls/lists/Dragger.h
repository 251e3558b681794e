#pragma once

#include <optional>

#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

// The invisible grip on the right edge of a ListPanel's column header.
class Dragger : public Panel {
 public:
  explicit Dragger(Panel* list);

  void SetColumn(int column) { column_ = column; }
  void SetMovable(bool movable);

 private:
  // Panel:
  void OnCursorMoved(int x, int y) override;
  void OnMousePressed(MouseCode code) override;
  void OnMouseDoublePressed(MouseCode code) override;
  void OnMouseReleased(MouseCode code) override;
  void OnMouseCaptureLost() override;

  int column_ = 0;
  bool movable_ = true;
  std::optional<int> lastScreenX_;  // Set during a drag.
};

}  // namespace skarl2
