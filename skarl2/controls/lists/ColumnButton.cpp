/*
 * Gives a list column a clickable header with a text or an image. The list is both parent and
 * signal target: left clicks go through the Button's capture and selection, while a right press is
 * sent straight to the parent as a message.
 */
#include "skarl2/controls/lists/ColumnButton.h"

#include <utility>

#include "skarl2/controls/core/Messages.h"

namespace skarl2 {
namespace {

constexpr int kTextInset = 5;

}  // namespace

ColumnButton::ColumnButton(Panel* list, std::string_view name, std::string_view textOrToken)
    : Button(list, name, textOrToken) {
  ForceSolveTraverse();
  AddActionSignalTarget(list);
}

void ColumnButton::SetHeaderImage(std::shared_ptr<IImage> image) {
  SetTextImageIndex(kNoImageIndex);
  // The button gets the new raw pointer before image_ lets go of the old image, so it is never
  // left with a freed one.
  SetImageAtIndex(0, image.get(), 0);
  image_ = std::move(image);
}

void ColumnButton::ApplySchemeSettings(IScheme& scheme) {
  Button::ApplySchemeSettings(scheme);
  SetContentAlignment(ContentAlignment::kWest);
  SetTextInset(kTextInset, 0);
  SetFont(scheme.GetFont("DefaultSmall", IsProportional()));
  SetDefaultColor(scheme.GetColor("ColumnHeaderFgColor", GetButtonFgColor()),
                  scheme.GetColor("ColumnHeaderBgColor", GetButtonBgColor()));
  SetDefaultBorder(scheme.GetBorder("ColumnHeaderBorder"));
  SetDepressedBorder(scheme.GetBorder("ColumnHeaderBorder"));
  if (image_) SetHeaderImage(image_);
}

void ColumnButton::OnMousePressed(MouseCode code) {
  if (!IsEnabled()) return;
  // This comes before the click check, so a header that takes no left clicks still opens the menu.
  if (code == MouseCode::kRight) return SendToParent(MakeKeyValues(msg::kOpenColumnChoiceMenu));
  if (!IsMouseClickEnabled(code) || !IsUseCaptureMouse()) return;
  SetSelected(true);
  Repaint();
  GetInput()->SetMouseCapture(GetRuntimePanel());
}

}  // namespace skarl2
