#pragma once

#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

// A line between groups of controls.
class Divider : public Panel {
 public:
  Divider(Panel* parent, std::string_view name);

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;

 protected:
  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
};

}  // namespace skarl2
