// The frame's title bar, edges and system menu.

#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/windows/CaptionGripPanel.h"
#include "skarl2/controls/windows/Frame.h"
#include "skarl2/controls/windows/FrameButton.h"
#include "skarl2/controls/windows/FrameSystemButton.h"

namespace skarl2 {
namespace {

constexpr int kEdge = 5;
constexpr int kCaptionTall = 23;
constexpr int kTitleBarBottom = 28;
constexpr int kTitleBarPadding = 13;  // The client area starts this far below a line of the title.
constexpr Point kTitlePos = {28, 9};
constexpr int kTitleMargins = 72;
constexpr Rect kSystemButtonBounds = {7, 8, 18, 18};
constexpr int kButtonTop = 8;
constexpr int kButtonStep = 20;

// An x of -1 is the left edge and a y of -1 the top. The corners come last, so PerformLayout,
// which raises the grips in this order, puts them above the strips.
constexpr Point kGripEdges[] = {{0, -1},  {0, 1},  {-1, 0}, {1, 0},
                                {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

constexpr std::string_view kMinimizeGlyph = "0";
constexpr std::string_view kMaximizeGlyph = "1";
constexpr std::string_view kToTrayGlyph = "o";
constexpr std::string_view kCloseGlyph = "r";

float ScreenScale() {
  return static_cast<float>(GetSurface()->GetScreenSize().tall) /
         static_cast<float>(GetSurface()->GetProportionalBase().tall);
}

// Drops the fraction: 5 pixels at a scale of 2.25 become 11.
int Scale(int pixels, float scale) {
  return static_cast<int>(static_cast<float>(pixels) * scale);
}

}  // namespace

void Frame::CreateDecoration(bool hasParent) {
  for (const Point edges : kGripEdges)
    resizeGrips_.push_back(new GripPanel(*this, edges));
  captionGrip_ = new CaptionGripPanel(*this);

  minimizeButton_ = new FrameButton(this, kMinimizeGlyph);
  minimizeButton_->SetCommand(MakeKeyValues(msg::kMinimize));
  minimizeButton_->SetVisible(!hasParent &&
                              GetSurface()->SupportsFeature(SurfaceFeature::kMinimizing));
  maximizeButton_ = new FrameButton(this, kMaximizeGlyph);
  maximizeButton_->SetVisible(false);
  minimizeToSysTrayButton_ = new FrameButton(this, kToTrayGlyph);
  minimizeToSysTrayButton_->SetCommand("MinimizeToSysTray");
  minimizeToSysTrayButton_->SetVisible(false);
  closeButton_ = new FrameButton(this, kCloseGlyph);
  closeButton_->SetCommand(MakeKeyValues(msg::kCloseFrameButtonPressed));

  systemButton_ = new FrameSystemButton(this);
  // GetSysMenu reads the minimize, maximize and close buttons, so they must exist by now. The
  // maximize button is hidden at this point, so its menu item starts out disabled.
  systemButton_->SetMenu(GetSysMenu());
  SetSizeable(sizeable_);
}

// From right to left.
std::array<FrameButton*, 4> Frame::GetTitleButtons() const {
  return {closeButton_, minimizeToSysTrayButton_, maximizeButton_, minimizeButton_};
}

void Frame::SetSizeable(bool sizeable) {
  sizeable_ = sizeable;
  for (GripPanel* grip : resizeGrips_)
    grip->ShowSizeable(sizeable);
}

// Overrides what was set for the menu, minimize, maximize and close buttons one by one. The tray
// button keeps its own visibility.
void Frame::SetTitleBarVisible(bool visible) {
  titleBarVisible_ = visible;
  SetMenuButtonVisible(visible);
  SetMinimizeButtonVisible(visible);
  SetMaximizeButtonVisible(visible);
  SetCloseButtonVisible(visible);
}

void Frame::SetMenuButtonVisible(bool visible) {
  systemButton_->SetVisible(visible);
}

void Frame::SetMinimizeButtonVisible(bool visible) {
  SetTitleButtonVisible(*minimizeButton_, visible);
}

void Frame::SetMaximizeButtonVisible(bool visible) {
  SetTitleButtonVisible(*maximizeButton_, visible);
}

void Frame::SetMinimizeToSysTrayButtonVisible(bool visible) {
  SetTitleButtonVisible(*minimizeToSysTrayButton_, visible);
}

void Frame::SetCloseButtonVisible(bool visible) {
  SetTitleButtonVisible(*closeButton_, visible);
}

// A hidden button takes no room in the row, so the others have to move whenever one appears or
// goes.
void Frame::SetTitleButtonVisible(FrameButton& button, bool visible) {
  button.SetVisible(visible);
  LayOutTitleButtons();
}

void Frame::SetMenuButtonResponsive(bool responsive) {
  systemButton_->SetResponsive(responsive);
}

// Builds the default menu on first use, unless SetSysMenu has put another in its place. An item is
// enabled if its button is visible at that moment; later calls return the menu as it is.
Menu* Frame::GetSysMenu() {
  if (sysMenu_) return sysMenu_.Get();

  auto* menu = new Menu(this, {});
  menu->SetVisible(false);
  menu->AddActionSignalTarget(this);
  const auto addItem = [&](const std::string& command, const FrameButton& button) {
    menu->AddMenuItem(command, "#SysMenu_" + command, command, this);
    // The command is also the name of the item's panel, which is how the new item is found here.
    menu->FindChildByName(command)->SetEnabled(button.IsVisible());
  };
  addItem("Minimize", *minimizeButton_);
  addItem("Maximize", *maximizeButton_);
  addItem("Close", *closeButton_);
  sysMenu_ = menu;
  return menu;
}

void Frame::SetSysMenu(Menu* menu) {
  // Without this check, setting the current menu again would mark it for deletion and then go on
  // using it.
  if (menu == sysMenu_.Get()) return;
  if (sysMenu_) sysMenu_->MarkForDeletion();
  sysMenu_ = menu;
  systemButton_->SetMenu(menu);
}

// The title's font decides where the area starts. With a font 16 tall, a frame of 400 by 300 gives
// {5, 29, 390, 266}. Without a title bar the area takes the full height, {5, 0, 390, 300}.
Rect Frame::GetClientArea() const {
  const Size size = GetSize();
  const int wide = size.wide - 2 * kEdge;
  if (!titleBarVisible_) return {kEdge, 0, wide, size.tall};
  const int top = GetSurface()->GetFontTall(title_.GetFont()) + kTitleBarPadding;
  return {kEdge, top, wide, size.tall - top - kEdge};
}

void Frame::ApplySchemeSettings(IScheme& scheme) {
  EditablePanel::ApplySchemeSettings(scheme);
  focusedColors_ = {GetSchemeColor("TitleBarFgColor", scheme),
                    GetSchemeColor("TitleBarBgColor", scheme)};
  unfocusedColors_ = {GetSchemeColor("TitleBarDisabledFgColor", scheme),
                      GetSchemeColor("TitleBarDisabledBgColor", scheme)};
  // The font must be set before the title is measured. GetClientArea depends on it too, so a
  // subclass that sizes itself by the client area has to let this run first.
  title_.SetFont(scheme.GetFont("Default", IsProportional()));
  title_.ResizeImageToContent();
}

void Frame::PerformLayout() {
  EditablePanel::PerformLayout();
  captionGrip_->SetSize(GetWide() - 2 * kEdge, kCaptionTall);
  // Each MoveToFront puts a panel above those raised before it, so the grips go first and the
  // buttons raised below end up over them.
  for (GripPanel* grip : resizeGrips_) {
    grip->LayOutOnFrame(GetSize());
    grip->MoveToFront();
  }
  maximizeButton_->MoveToFront();
  systemButton_->MoveToFront();
  minimizeButton_->MoveToFront();
  minimizeToSysTrayButton_->MoveToFront();
  systemButton_->SetBounds(kSystemButtonBounds);
  LayOutTitleButtons();
}

void Frame::LayOutTitleButtons() {
  const float scale = IsProportional() ? ScreenScale() : 1;
  // x is the left edge of the last button placed. In a frame 400 wide at scale 1 it starts at 395,
  // the close button goes to 375 and the next visible one to 355. A button is 18 wide, which
  // leaves a gap of 2.
  int x = GetWide() - Scale(kEdge, scale);
  for (FrameButton* button : GetTitleButtons()) {
    if (!button->IsVisible()) continue;
    x -= Scale(kButtonStep, scale);
    button->SetPos(x, Scale(kButtonTop, scale));
    button->SetScale(scale);
  }
}

void Frame::PaintBackground() {
  EditablePanel::PaintBackground();
  // The focus is read at each paint, before the flash check and PaintTitleBar, which both go by
  // focusedLook_.
  SetFocusedLook(ContainsFocus());
  if (focusedLook_ && flashing_) FlashWindowStop();
  if (IBorder* border = GetIScheme()->GetBorder("FrameBorder")) border->Paint(GetRuntimePanel());
  if (titleBarVisible_) PaintTitleBar();
}

void Frame::SetFocusedLook(bool focused) {
  // This runs inside a paint and ends with Repaint, so without the early return each paint would
  // ask for another.
  if (focused == focusedLook_) return;
  focusedLook_ = focused;
  for (FrameButton* button : GetTitleButtons()) {
    button->SetDisabledLook(!focused);
    button->InvalidateLayout(true);
  }
  // The system button has no separate disabled look: enabling it is what changes its icon and
  // background.
  systemButton_->SetEnabled(focused);
  systemButton_->InvalidateLayout(true);
  Repaint();
}

void Frame::PaintTitleBar() {
  const TitleColors& colors = focusedLook_ ? focusedColors_ : unfocusedColors_;
  ISurface& surface = *GetSurface();
  surface.DrawSetColor(colors.band);
  surface.DrawFilledRect(kEdge, kEdge, GetWide() - kEdge, Scale(kTitleBarBottom, ScreenScale()));
  title_.SetColor(colors.text);
  title_.SetPos(kTitlePos.x, kTitlePos.y);
  // The text gets what the buttons leave: in a frame 400 wide it runs from x 28 to 356.
  title_.SetSize(GetWide() - kTitleMargins, surface.GetFontTall(title_.GetFont()));
  title_.Paint();
}

}  // namespace skarl2
