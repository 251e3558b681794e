// A panel's section of a layout file.

#include <algorithm>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/core/PanelEditing.h"
#include "skarl2/controls/core/Tooltip.h"

namespace skarl2 {

namespace {

// Shared by all panels and never reset, so two equal readings mean that no counted rename came
// between them.
std::uint64_t groupMemberRenames = 0;  // Since the start.

// Beyond any screen, and small enough that painting a control dash by dash takes no time.
constexpr int kMaxPixels = 32'767;

// Applied to the number from the file before scaling, so 40000 becomes 32767 and a proportional
// panel then scales that.
int LimitPixels(int pixels) {
  return std::clamp(pixels, -kMaxPixels, kMaxPixels);
}

}  // namespace

void Panel::ApplySettings(const KeyValues& settings) {
  const Size screen = GetSurface()->GetScreenSize();
  // Starting from the present bounds lets a missing position or size key keep its value.
  Rect bounds = GetBounds();
  // `ReadCoordinate` changes an anchor only when it meets a prefix, so both must start at the near
  // edge. A leftover anchor would make it strip the first digit of a plain number.
  xAnchor_ = yAnchor_ = Anchor::kNearEdge;
  if (const KeyValues* x = settings.FindKey("xpos")) {
    bounds.x = ReadCoordinate(x->PeekString(), screen.wide, xAnchor_);
  }
  if (const KeyValues* y = settings.FindKey("ypos")) {
    bounds.y = ReadCoordinate(y->PeekString(), screen.tall, yAnchor_);
  }
  SetPos(bounds.x, bounds.y);
  if (settings.FindKey("zpos")) SetZPos(settings.GetInt("zpos"));
  if (settings.FindKey("wide")) bounds.wide = Scaled(LimitPixels(settings.GetInt("wide")));
  if (settings.FindKey("tall")) bounds.tall = Scaled(LimitPixels(settings.GetInt("tall")));
  SetSize(bounds.wide, bounds.tall);

  autoResize_ = static_cast<AutoResize>(settings.GetInt("AutoResize"));
  pinCorner_ = static_cast<PinCorner>(settings.GetInt("PinCorner"));
  if (settings.GetBool("IgnoreScheme")) PerformApplySchemeSettings();

  // A missing key counts as 1. Any value other than 0 or 1 leaves the visibility as it is.
  if (const int visible = settings.GetInt("visible", 1); visible == 0 || visible == 1) {
    SetVisible(visible == 1);
  }
  SetEnabled(settings.GetBool("enabled", true));
  SetTabPosition(settings.GetInt("tabPosition"));
  if (const std::string tip = settings.PeekString("tooltiptext"); !tip.empty()) {
    GetTooltip().SetText(tip);
  }
  // The default of -1 marks a missing key, so the flag changes only when the file gives a value of
  // 0 or more.
  if (const int on = settings.GetInt("paintbackground", -1); on >= 0) paintBackground_ = on != 0;
  if (const int on = settings.GetInt("paintborder", -1); on >= 0) paintBorder_ = on != 0;
  if (settings.FindKey("fieldName")) SetName(settings.PeekString("fieldName"));
}

void Panel::GetSettings(KeyValues& settings) {
  const Size screen = GetSurface()->GetScreenSize();
  const Rect bounds = GetBounds();
  settings.SetString("ControlName", GetClassName());
  settings.SetString("fieldName", name_);
  // The stored anchor picks the written form, so a position read from the right or the middle goes
  // back in the same form.
  WriteCoordinate(*settings.FindKey("xpos", true), bounds.x, screen.wide, xAnchor_);
  WriteCoordinate(*settings.FindKey("ypos", true), bounds.y, screen.tall, yAnchor_);
  if (tooltip_ && !tooltip_->GetText().empty()) {
    settings.SetString("tooltiptext", tooltip_->GetText());
  }
  // A depth of 0 is left out, and `ApplySettings` leaves the depth alone when the key is missing.
  if (const int z = GetPanelTree()->GetZPos(runtimePanel_)) settings.SetInt("zpos", z);
  settings.SetInt("wide", Normalized(bounds.wide));
  settings.SetInt("tall", Normalized(bounds.tall));
  settings.Set("AutoResize", autoResize_);
  settings.Set("PinCorner", pinCorner_);
  settings.Set("visible", IsVisible());
  settings.Set("enabled", IsEnabled());
  settings.SetInt("tabPosition", GetTabPosition());
}

std::string Panel::GetDescription() const {
  return "string fieldName, int xpos, int ypos, int wide, int tall, bool visible, bool enabled, "
         "int tabPosition, corner pinCorner, autoresize autoResize, string tooltiptext";
}

// A plain number counts from the near edge, "r" back from the far edge and "c" from the middle.
// With an extent of 640 and no scaling, "r100" gives 640 - 100 = 540 and "c-50" gives 320 - 50 =
// 270. Only the offset is scaled, as the extent is already in screen pixels.
int Panel::ReadCoordinate(std::string_view setting, int screenExtent, Anchor& anchor) const {
  if (text::StartsWithNoCase(setting, "r")) anchor = Anchor::kFarEdge;
  if (text::StartsWithNoCase(setting, "c")) anchor = Anchor::kMiddle;
  if (anchor != Anchor::kNearEdge) setting.remove_prefix(1);

  const int offset = Scaled(LimitPixels(text::ParseInt(setting)));
  if (anchor == Anchor::kFarEdge) return screenExtent - offset;
  return anchor == Anchor::kMiddle ? screenExtent / 2 + offset : offset;
}

// The reverse of `ReadCoordinate`: with an extent of 640 and no scaling, 540 at the far edge
// becomes "r100" and 270 at the middle becomes "c-50". The distance from the anchor is taken first
// and normalized afterwards, mirroring the order used in reading.
void Panel::WriteCoordinate(KeyValues& setting, int coordinate, int screenExtent,
                            Anchor anchor) const {
  switch (anchor) {
    case Anchor::kNearEdge:
      return setting.SetInt({}, Normalized(coordinate));
    case Anchor::kFarEdge:
      return setting.SetString({}, text::Format("r%d", Normalized(screenExtent - coordinate)));
    case Anchor::kMiddle:
      return setting.SetString({}, text::Format("c%d", Normalized(coordinate - screenExtent / 2)));
  }
}

void Panel::SetName(std::string_view name) {
  if (name_ == name) return;
  name_ = name;
  // Setting an equal name has already returned, so only real changes count, and only for panels
  // that have been given a group.
  if (joinedBuildGroup_) ++groupMemberRenames;
}

std::uint64_t Panel::GetGroupMemberRenames() {
  return groupMemberRenames;
}

void Panel::SetBuildGroup(PanelEditing* group) {
  buildGroup_ = group;
  // Null just drops the pointer. `joinedBuildGroup_` stays set, so later renames of this panel
  // still count.
  if (!group) return;
  joinedBuildGroup_ = true;
  group->PanelAdded(*this);
}

bool Panel::IsBuildGroupEnabled() const {
  return buildGroup_ && buildGroup_->IsBuildModeEnabled();
}

}  // namespace skarl2
