#pragma once

#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

// An invisible hot area over one line's part of a clickable span. A left press signals
// "ClickPanel" {"index"} to its parent.
class ClickPanel : public Panel {
 public:
  explicit ClickPanel(Panel* parent);

  // Where the whole span begins in the text.
  void SetStartIndex(int index) { startIndex_ = index; }

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;

 private:
  // Panel:
  void OnMousePressed(MouseCode code) override;

  int startIndex_ = 0;
};

}  // namespace skarl2
