#pragma once

#include "skarl2/controls/buttons/Button.h"

namespace skarl2 {

// The header of a ListPanel's column. It never takes the focus, and asks the list for its column
// menu on the right button.
class ColumnButton : public Button {
 public:
  ColumnButton(Panel* list, std::string_view name, std::string_view textOrToken);

  // Shows an image in place of the text, and keeps it alive.
  void SetHeaderImage(std::shared_ptr<IImage> image);

 private:
  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void OnMousePressed(MouseCode code) override;

  std::shared_ptr<IImage> image_;
};

}  // namespace skarl2
