/*
 * Runs the life of a top-level window: its title, showing and closing, placement, stored settings
 * and keys. Requests arrive as messages through `GetMessageMap` or as commands through
 * `kCommands`, and both end in the same virtual handlers, which subclasses can replace. A close by
 * the user goes from `OnCloseFrameButtonPressed` through `OnCommand` and `Close` to `OnClose`,
 * which hides the frame and may mark it for deletion. Flashing keeps itself going with a delayed
 * message for as long as `flashing_` is set. Positions taken from the configuration or centred
 * over a window are held to the work area.
 */
#include "skarl2/controls/windows/Frame.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/layout/BuildGroup.h"

namespace skarl2 {
namespace {

constexpr Size kMinimumSize = {128, 66};
constexpr std::size_t kMaxWindowTitleLength = 127;
constexpr float kFlashIntervalSeconds = 1.8f;

// Moves a span into an area on one axis. The start wins when the span is too long.
int KeepInside(int start, int length, int areaStart, int areaLength) {
  // In an area from 0 to 1920, a span of 400 at 1800 moves to 1520. A span of 2000 would get -80,
  // which the outer `max` lifts to 0, so the left or top edge stays in view.
  return std::max(std::min(start, areaStart + areaLength - length), areaStart);
}

Point Centered(Size size, Rect area) {
  return {area.x + (area.wide - size.wide) / 2, area.y + (area.tall - size.tall) / 2};
}

void ReloadSchemes() {
  GetSchemeManager()->ReloadSchemes();
  if (Panel* root = Panel::FromRuntimePanel(GetSurface()->GetRootPanel())) {
    root->InvalidateLayout(false, true);
  }
}

}  // namespace

Frame::Frame(Panel* parent, std::string_view name, bool showInTaskbar)
    : EditablePanel(parent, name) {
  SetVisible(false);
  MakePopup(showInTaskbar);
  // Only a frame without a parent names the desktop's window here. Being called from the
  // constructor, this runs `Frame`'s own `SetTitle`, not a subclass's.
  SetTitle("Untitled", parent == nullptr);
  SetBuildGroup(GetBuildGroup());
  SetMinimumSize(kMinimumSize.wide, kMinimumSize.tall);
  GetFocusNavGroup().SetFocusTopLevel(true);
  CreateDecoration(parent != nullptr);
}

const ClassMessageMap& Frame::GetMessageMap() const {
  // The map is built at the first call and then shared by all frames, so it must not depend on the
  // state of one of them.
  static const ClassMessageMap& map =
      DefineMessageMap("Frame", EditablePanel::GetMessageMap(),
                       {
                           {msg::kClose, &Frame::Close},
                           {msg::kMinimize, &Frame::OnMinimize},
                           {msg::kCloseFrameButtonPressed, &Frame::OnCloseFrameButtonPressed},
                           {"SetTitle", &Frame::OnSetTitle, "text"},
                           {"FlashWindow", &Frame::OnFlashWindow},
                           {msg::kDialogVariables, &Frame::OnDialogVariables},
                       });
  return map;
}

void Frame::SetTitle(std::string_view textOrToken, bool setWindowTitle) {
  title_.SetText(textOrToken);
  // A token that has no translation still goes to the title bar, but the desktop gets an empty
  // name instead of the raw token.
  const bool unknownToken = textOrToken.starts_with('#') && !GetLocalize()->FindToken(textOrToken);
  OnTitleChanged(unknownToken ? u"" : Localize(textOrToken), setWindowTitle);
}

void Frame::SetTitle(std::u16string_view text, bool setWindowTitle) {
  title_.SetText(text);
  OnTitleChanged(text, setWindowTitle);
}

void Frame::OnTitleChanged(std::u16string_view windowTitle, bool setWindowTitle) {
  if (setWindowTitle) {
    // The desktop knows no hotkeys, so it gets a doubled "&" as the title bar draws it.
    const std::u16string plain =
        text::ToWide(text::ReplaceAll(text::ToNarrow(windowTitle), "&&", "&"));
    // The name is cut to its first 127 characters; a shorter one passes whole, as `substr` stops
    // at the end of the text.
    GetSurface()->SetWindowTitle(GetRuntimePanel(), plain.substr(0, kMaxWindowTitleLength));
  }
  Repaint();
}

void Frame::OnSetTitle(std::string_view textOrToken) {
  SetTitle(textOrToken);
}

void Frame::OnDialogVariables(const KeyValues& variables) {
  const StringIndex token = title_.GetUnlocalizedTextSymbol();
  // A title that was set as plain text has no token to fill in, so the variables leave it as it
  // is.
  if (token == StringIndex::kNone) return;
  SetTitle(GetLocalize()->ConstructStringWithVariables(token, variables));
}

void Frame::Activate() {
  MoveToFront();
  RequestFocus();
  SetVisible(true);
  SetEnabled(true);
  GetSurface()->SetMinimized(GetRuntimePanel(), false);
}

// A frame that is already on the screen is activated in the normal way, which also takes the key
// focus. Otherwise the focus stays where it was.
void Frame::ActivateMinimized() {
  if (IsVisible() && !IsMinimized()) {
    Activate();
    return;
  }
  // Minimising comes before showing, so the frame does not appear at its full size in between.
  GetSurface()->SetMinimized(GetRuntimePanel(), true);
  SetVisible(true);
  SetEnabled(true);
  FlashWindow();
}

bool Frame::IsMinimized() const {
  return GetSurface()->IsMinimized(GetRuntimePanel());
}

void Frame::OnMinimize() {
  GetSurface()->SetMinimized(GetRuntimePanel(), true);
}

void Frame::FlashWindow() {
  flashing_ = true;
  OnFlashWindow();
}

void Frame::OnFlashWindow() {
  // Each run posts the next one 1.8 seconds ahead. `FlashWindowStop` does not withdraw the message
  // under way; that message finds the flag cleared here and ends the chain.
  if (!flashing_) return;
  GetSurface()->SetWindowFlashing(GetRuntimePanel(), true);
  PostMessage(this, MakeKeyValues("FlashWindow"), kFlashIntervalSeconds);
}

void Frame::FlashWindowStop() {
  GetSurface()->SetWindowFlashing(GetRuntimePanel(), false);
  flashing_ = false;
}

const Command<Frame> Frame::kCommands[] = {
    {"Close", [](Frame& frame) { frame.Close(); }},
    {"Minimize", [](Frame& frame) { frame.OnMinimize(); }},
    {"MinimizeToSysTray", [](Frame& frame) { frame.OnMinimizeToSysTray(); }},
};

void Frame::OnCommand(std::string_view command) {
  // The frame's own commands win; a name that is not in the table goes on to the base class.
  if (!RunCommand(*this, kCommands, command)) EditablePanel::OnCommand(command);
}

const ClassCommands& Frame::GetCommands() const {
  static const ClassCommands commands(kCommands, EditablePanel::GetCommands());
  return commands;
}

void Frame::OnCloseFrameButtonPressed() {
  // Going through the command, not straight to `Close`, lets a subclass that overrides `OnCommand`
  // see this way of closing too.
  OnCommand("Close");
}

void Frame::OnClose() {
  // Modal input is released only if this frame holds it, so closing one frame does not end the
  // modality of another.
  if (GetInput()->GetAppModalPanel() == GetRuntimePanel()) GetInput()->ReleaseAppModalPanel();
  SetVisible(false);
  EditablePanel::OnClose();
  // Deletion is marked last, after the base class has done its part of the closing.
  if (deleteSelfOnClose_) MarkForDeletion();
}

void Frame::MoveToCenterOfScreen() {
  const Point pos = Centered(GetSize(), GetSurface()->GetWorkspaceBounds());
  SetPos(pos.x, pos.y);
}

void Frame::CenterOver(const Panel* window) {
  const Size screen = GetSurface()->GetScreenSize();
  // Without a window the whole screen is the area to centre in, not the work area; the work area
  // only limits the result below.
  const Rect area = window ? window->GetBounds() : Rect{0, 0, screen.wide, screen.tall};
  const Point pos = Centered(GetSize(), area);
  const Rect workArea = GetSurface()->GetWorkspaceBounds();
  SetPos(KeepInside(pos.x, GetWide(), workArea.x, workArea.wide),
         KeepInside(pos.y, GetTall(), workArea.y, workArea.tall));
}

Button* Frame::AddDialogButton(std::string_view name, std::string_view token,
                               std::string_view command) {
  auto* button = new Button(this, name, token);
  button->SetContentAlignment(ContentAlignment::kCenter);
  button->SetCommand(command);
  return button;
}

void Frame::SetTabOrder(std::initializer_list<Panel*> controls) {
  // Positions count from 1 in the order given. Each pointer is used unchecked, so none may be
  // null.
  int position = 0;
  for (Panel* control : controls)
    control->SetTabPosition(++position);
}

void Frame::LoadControlSettings(std::string_view resourceName, std::string_view pathId) {
  EditablePanel::LoadControlSettings(resourceName, pathId);
  // The focus is set after the base class has loaded the layout, and stays as it is when the group
  // has no default panel.
  if (Panel* first = GetFocusNavGroup().GetDefaultPanel()) first->RequestFocus();
}

void Frame::ApplySettings(const KeyValues& settings) {
  // A layout file never shows or hides a frame.
  const KeyValuesPtr adjusted = settings.MakeCopy();
  // The settings passed in are constant, so the changed value goes into a copy that only the base
  // class sees.
  adjusted->SetInt("visible", -1);
  EditablePanel::ApplySettings(*adjusted);

  // Only an explicit false has an effect: a missing key or true leaves the title bar as it is, and
  // an empty title likewise changes nothing.
  if (!settings.GetBool("settitlebarvisible", true)) SetTitleBarVisible(false);
  if (const std::string title = settings.GetString("title"); !title.empty()) SetTitle(title);
}

void Frame::GetSettings(KeyValues& settings) {
  EditablePanel::GetSettings(settings);
  settings.Set("settitlebarvisible", titleBarVisible_);
  // The text is stored before translation, so a token is written as a token and still follows the
  // language when it is loaded again.
  if (const std::string title = title_.GetUnlocalizedText(); !title.empty()) {
    settings.SetString("title", title);
  }
}

std::string Frame::GetDescription() const {
  return EditablePanel::GetDescription() + ", string title";
}

void Frame::ApplyUserConfigSettings(KeyValues& config) {
  Rect bounds = GetBounds();
  if (moveable_) {
    // The present bounds serve as defaults, so a missing key keeps that value.
    bounds.x = config.GetInt("xpos", bounds.x);
    bounds.y = config.GetInt("ypos", bounds.y);
  }
  if (sizeable_) {
    bounds.wide = config.GetInt("wide", bounds.wide);
    bounds.tall = config.GetInt("tall", bounds.tall);
  }
  // The missing "xpos" key alone marks a frame as having no stored place. An immovable frame never
  // counts as unplaced, as its position is not stored either.
  const bool unplaced = moveable_ && !config.FindKey("xpos");
  const std::optional<Rect> preferred = unplaced ? GetDefaultScreenPosition() : std::nullopt;
  // A preferred place replaces the whole rectangle, including a width and height just read from
  // the configuration.
  bounds = preferred.value_or(bounds);

  const Rect workArea = GetSurface()->GetWorkspaceBounds();
  // The size is settled before the position, because `KeepInside` needs the final lengths to find
  // the last start that fits.
  bounds.wide = std::max(bounds.wide, GetMinimumSize().wide);
  bounds.tall = std::max(bounds.tall, GetMinimumSize().tall);
  bounds.x = KeepInside(bounds.x, bounds.wide, workArea.x, workArea.wide);
  bounds.y = KeepInside(bounds.y, bounds.tall, workArea.y, workArea.tall);
  SetBounds(bounds);
  // Centring comes after `SetBounds`, since it reads the frame's new size.
  if (unplaced && !preferred) MoveToCenterOfScreen();

  EditablePanel::ApplyUserConfigSettings(config);
}

void Frame::GetUserConfigSettings(KeyValues& config) {
  const Rect bounds = GetBounds();
  // Only what the user can change is stored, under the same conditions by which
  // `ApplyUserConfigSettings` reads it.
  if (moveable_) SetKeys(config, "xpos", bounds.x, "ypos", bounds.y);
  if (sizeable_) SetKeys(config, "wide", bounds.wide, "tall", bounds.tall);
  EditablePanel::GetUserConfigSettings(config);
}

bool Frame::ContainsFocus() const {
  const RuntimePanel focus = GetInput()->GetFocus();
  return focus && GetPanelTree()->HasParent(focus, GetRuntimePanel());
}

void Frame::OnMousePressed(MouseCode code) {
  // If something inside the frame has the focus already, a click on the frame does not take it
  // away. In build mode a click leaves the focus alone altogether.
  if (!IsBuildGroupEnabled() && !ContainsFocus()) RequestFocus();
  EditablePanel::OnMousePressed(code);
}

void Frame::OnKeyCodePressed(KeyCode code) {
  if (code == KeyCode::kEscape && GetSurface()->SupportsFeature(SurfaceFeature::kEscapeKey)) {
    // `kCommands` has no "Cancel", so a frame that should react to Escape has to handle that
    // command itself. Other keys end here, as the base class is not called.
    PostMessage(this, MakeKeyValues(msg::kCommand, key::kCommand, "Cancel"));
  }
}

void Frame::OnKeyCodeTyped(KeyCode code) {
  const IInput& input = *GetInput();
  // The three modifiers together guard the developer keys. They are tested first, and Alt+F4 needs
  // only Alt.
  const bool developerKeys = input.IsControlDown() && input.IsShiftDown() && input.IsAltDown();
  if (developerKeys && code == KeyCode::kB) {
    ActivateBuildMode();
  } else if (developerKeys && code == KeyCode::kR) {
    ReloadSchemes();
  } else if (input.IsAltDown() && code == KeyCode::kF4) {
    PostMessage(this, MakeKeyValues(msg::kCloseFrameButtonPressed));
  } else if (code == KeyCode::kEnter) {
    const RuntimePanel button = GetFocusNavGroup().GetCurrentDefaultButton();
    // Enter acts as the hotkey of the current default button, but only while that button can be
    // seen and used.
    if (GetPanelTree()->IsVisible(button) && GetPanelTree()->IsEnabled(button)) {
      PostMessageToRuntimePanel(button, MakeKeyValues(msg::kHotkey));
    }
  }
}

void Frame::OnKeyTyped(char16_t character) {
  // The character is looked up among the panels of the focus group; one that matches no hotkey is
  // dropped.
  if (const Panel* panel = GetFocusNavGroup().FindPanelByHotkey(character)) {
    PostMessage(panel, MakeKeyValues(msg::kHotkey));
  }
}

}  // namespace skarl2
