/*
 * Makes a thin panel, 2 high at first, that takes its look from the scheme's depressed button
 * border, fetched anew each time scheme settings are applied.
 */
#include "skarl2/controls/labels/Divider.h"

namespace skarl2 {
namespace {

constexpr Size kInitialSize = {128, 2};

}  // namespace

Divider::Divider(Panel* parent, std::string_view name) : Panel(parent, name) {
  SetSize(kInitialSize.wide, kInitialSize.tall);
}

const ClassMessageMap& Divider::GetMessageMap() const {
  static const auto& map = DefineMessageMap("Divider", Panel::GetMessageMap());
  return map;
}

void Divider::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetBorder(scheme.GetBorder("ButtonDepressedBorder"));
}

}  // namespace skarl2
