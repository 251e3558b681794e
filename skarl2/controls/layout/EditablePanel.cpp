/*
 * Runs a container: it joins children to its build group, moves them as it is resized, and passes
 * messages, settings and key focus between them and its parent. Layout work goes to the BuildGroup
 * it owns, tab order to its FocusNavGroup. Focus requests and news of default buttons climb from
 * container to container, while key focus and hotkeys are looked up downwards.
 */
#include "skarl2/controls/layout/EditablePanel.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/layout/BuildGroup.h"

namespace skarl2 {

namespace {

ControlMaker controlMaker = nullptr;
BuildModeDialogMaker buildModeDialogMaker = nullptr;

// Where a child goes when its parent grows by that much.
Rect FollowParent(const Panel& child, Size growth) {
  // Pin and resize are applied independently. With a growth of 40 by 0, a child at x 100 pinned to
  // the bottom right moves to x 140, while one not pinned to the right that resizes to the right
  // keeps its x and becomes 40 wider.
  const PinCorner pin = child.GetPinCorner();
  const AutoResize resize = child.GetAutoResize();
  Rect bounds = child.GetBounds();
  if (pin == PinCorner::kTopRight || pin == PinCorner::kBottomRight) bounds.x += growth.wide;
  if (pin == PinCorner::kBottomLeft || pin == PinCorner::kBottomRight) bounds.y += growth.tall;
  if (resize == AutoResize::kRight || resize == AutoResize::kBoth) bounds.wide += growth.wide;
  if (resize == AutoResize::kBottom || resize == AutoResize::kBoth) bounds.tall += growth.tall;
  return bounds;
}

}  // namespace

void SetControlMaker(ControlMaker maker) {
  controlMaker = maker;
}

void SetBuildModeDialogMaker(BuildModeDialogMaker maker) {
  buildModeDialogMaker = maker;
}

EditablePanel::EditablePanel(Panel* parent, std::string_view name)
    : Panel(parent, name), ownGroup_(std::make_unique<BuildGroup>(*this, *this)) {}

EditablePanel::EditablePanel(Panel* parent, std::string_view name, std::string_view schemeName)
    : EditablePanel(parent, name) {
  SetSchemeByName(schemeName);
}

// Defined here because the header only declares BuildGroup, and unique_ptr needs the complete type
// to delete it.
EditablePanel::~EditablePanel() = default;

const ClassMessageMap& EditablePanel::GetMessageMap() const {
  static const ClassMessageMap& map = DefineMessageMap(
      "EditablePanel", Panel::GetMessageMap(),
      {
          {msg::kDefaultButtonSet, &EditablePanel::OnDefaultButtonSet, key::kButton},
          {msg::kCurrentDefaultButtonSet, &EditablePanel::OnCurrentDefaultButtonSet, key::kButton},
          {msg::kFindDefaultButton, &EditablePanel::OnFindDefaultButton},
      });
  return map;
}

void EditablePanel::OnChildAdded(RuntimePanel child) {
  Panel::OnChildAdded(child);
  if (Panel* panel = FromRuntimePanel(child)) {
    panel->SetBuildGroup(ownGroup_.get());
    panel->AddActionSignalTarget(this);
  }
}

void EditablePanel::OnSizeChanged(int wide, int tall) {
  Panel::OnSizeChanged(wide, tall);
  // Growth is the change since the last recorded size, so lastSize_ may be updated only after
  // this.
  const Size growth = {wide - lastSize_.wide, tall - lastSize_.tall};
  for (Panel* child : GetChildren()) {
    const Rect bounds = FollowParent(*child, growth);
    // A child that would reach past the right or bottom edge keeps its old bounds.
    if (bounds.Right() > wide || bounds.Bottom() > tall) continue;
    child->SetBounds(bounds);
    child->InvalidateLayout();
  }
  Repaint();
  lastSize_ = {wide, tall};
}

bool EditablePanel::RequestInfo(KeyValues& request) {
  if (text::EqualsNoCase(request.GetName(), msg::kBuildDialog)) {
    auto* group = static_cast<BuildGroup*>(request.GetPtr(key::kBuildGroupPtr));
    // release() passes ownership to whoever sent the request. Without a group or a registered
    // maker the answer is a null panel, yet the request counts as handled.
    Panel* editor =
        group && buildModeDialogMaker ? buildModeDialogMaker(*group).release() : nullptr;
    request.Set<Panel*>(key::kPanelPtr, editor);
    return true;
  }
  if (text::EqualsNoCase(request.GetName(), msg::kControlFactory)) {
    if (auto control = CreateControlByName(request.GetString(key::kControlName))) {
      request.SetPtr(key::kPanelPtr, control.release());
      return true;
    }
  }
  return Panel::RequestInfo(request);
}

std::unique_ptr<Panel> EditablePanel::CreateControlByName(std::string_view className) {
  return controlMaker ? controlMaker(className) : nullptr;
}

void EditablePanel::ApplySettings(const KeyValues& settings) {
  Panel::ApplySettings(settings);
  ownGroup_->ApplyDialogSettings(settings);
  // The next OnSizeChanged measures growth from the size that these settings leave, not from the
  // one before them.
  lastSize_ = GetSize();
}

void EditablePanel::LoadControlSettings(std::string_view resourceName, std::string_view pathId) {
  ownGroup_->LoadControlSettings(resourceName, pathId);
  // Children that the load has just created have not had the variables yet.
  BroadcastDialogVariables();
  InvalidateLayout();
}

void EditablePanel::LoadControlSettingsAndUserConfig(std::string_view resourceName, int dialogId) {
  LoadControlSettings(resourceName);
  LoadUserConfig(resourceName, dialogId);
}

void EditablePanel::RegisterControlSettingsFile(std::string_view resourceName) {
  ownGroup_->RegisterControlSettingsFile(resourceName);
}

void EditablePanel::ActivateBuildMode() {
  ownGroup_->SetBuildModeEnabled(true);
}

void EditablePanel::LoadUserConfig(std::string_view configName, int dialogId) {
  configName_ = configName;
  configId_ = dialogId;
  if (KeyValues* config = GetSystem()->GetUserConfigFileData(configName_, configId_)) {
    ApplyUserConfigSettings(*config);
  }
}

void EditablePanel::SaveUserConfig() {
  if (configName_.empty()) return;
  if (KeyValues* config = GetSystem()->GetUserConfigFileData(configName_, configId_)) {
    GetUserConfigSettings(*config);
  }
}

void EditablePanel::ApplyUserConfigSettings(KeyValues& config) {
  ForEachUserConfigChild(config, &Panel::ApplyUserConfigSettings);
}

void EditablePanel::GetUserConfigSettings(KeyValues& config) {
  ForEachUserConfigChild(config, &Panel::GetUserConfigSettings);
}

// Shared by loading and saving. The call through the member pointer is virtual, so a child that is
// itself an EditablePanel goes on through its own children, within its section. Names serve as
// section keys, which is why nameless children are skipped.
void EditablePanel::ForEachUserConfigChild(KeyValues& config, void (Panel::*visit)(KeyValues&)) {
  for (Panel* child : GetChildren()) {
    if (!child->HasUserConfigSettings() || child->GetName().empty()) continue;
    if (KeyValues* section = config.FindKey(child->GetName(), true)) (child->*visit)(*section);
  }
}

void EditablePanel::OnClose() {
  SaveUserConfig();
}

void EditablePanel::SetControlString(std::string_view name, std::string_view textOrToken) {
  PostMessageToChild(name, MakeKeyValues(msg::kSetText, key::kText, textOrToken));
}

void EditablePanel::SetControlInt(std::string_view name, int state) {
  PostMessageToChild(name, MakeKeyValues(msg::kSetState, key::kState, state));
}

std::string EditablePanel::GetControlString(std::string_view name,
                                            std::string_view fallback) const {
  KeyValues request("GetText");
  if (!RequestInfoFromChild(name, request)) return std::string(fallback);
  return request.GetString("text", fallback);
}

int EditablePanel::GetControlInt(std::string_view name, int fallback) const {
  KeyValues request("GetState");
  return RequestInfoFromChild(name, request) ? request.GetInt("state", fallback) : fallback;
}

void EditablePanel::SetControlEnabled(std::string_view name, bool enabled) {
  if (Panel* child = FindChildByName(name)) child->SetEnabled(enabled);
}

void EditablePanel::SetControlVisible(std::string_view name, bool visible) {
  if (Panel* child = FindChildByName(name)) child->SetVisible(visible);
}

KeyValues& EditablePanel::GetDialogVariables() {
  if (!dialogVariables_) dialogVariables_ = MakeKeyValues(msg::kDialogVariables);
  return *dialogVariables_;
}

// Sends the whole set to this panel and then to its direct children. Code that writes to
// GetDialogVariables() itself must call this afterwards, as SetDialogVariable does.
void EditablePanel::BroadcastDialogVariables() {
  if (!dialogVariables_) return;
  IPanelTree& tree = *GetPanelTree();
  const RuntimePanel self = GetRuntimePanel();
  tree.SendMessage(self, *dialogVariables_, self);
  for (int i = 0; i < GetChildCount(); ++i)
    tree.SendMessage(tree.GetChild(self, i), *dialogVariables_, self);
}

void EditablePanel::OnDefaultButtonSet(Panel* button) {
  GetFocusNavGroup().SetDefaultButton(button);
}

void EditablePanel::OnCurrentDefaultButtonSet(Panel* button) {
  if (!button) return;
  // Only records the button and posts nothing to the old or new one. The message below then
  // climbs, so that the containers above record it too, up to the nearest popup.
  GetFocusNavGroup().SetCurrentDefaultButton(button->GetRuntimePanel(), /*tellButtons=*/false);
  if (IsPopup()) return;  // The window that owns this one has default buttons of its own.
  PostMessageToRuntimePanel(GetRuntimeParent(),
                            MakeKeyValues(msg::kCurrentDefaultButtonSet, key::kButton, button));
}

void EditablePanel::OnFindDefaultButton() {
  FocusNavGroup& group = GetFocusNavGroup();
  // The search that UpdateDefaultButton starts climbs until a container has a default button,
  // which then becomes current in that container's own group.
  if (const RuntimePanel button = group.GetDefaultButton()) {
    group.SetCurrentDefaultButton(button);
  } else {
    PostMessageToRuntimePanel(GetRuntimeParent(), MakeKeyValues(msg::kFindDefaultButton));
  }
}

void EditablePanel::OnKeyCodeTyped(KeyCode code) {
  const RuntimePanel button = GetFocusNavGroup().GetCurrentDefaultButton();
  // Enter with a hidden or disabled button goes to the base class like any other key.
  if (code == KeyCode::kEnter && GetPanelTree()->IsVisible(button) &&
      GetPanelTree()->IsEnabled(button)) {
    PostMessageToRuntimePanel(button, MakeKeyValues(msg::kHotkey));
  } else {
    Panel::OnKeyCodeTyped(code);
  }
}

bool EditablePanel::RequestFocusNext(RuntimePanel from) {
  return GetFocusNavGroup().RequestFocusNext(from);
}

bool EditablePanel::RequestFocusPrev(RuntimePanel from) {
  return GetFocusNavGroup().RequestFocusPrev(from);
}

void EditablePanel::RequestFocus(FocusDirection direction) {
  // Entering forwards starts at the lowest tab position and entering backwards at the highest, so
  // a walk passes through a nested container in order.
  if (direction == FocusDirection::kForward) {
    RequestFocusNext();
  } else if (direction == FocusDirection::kBackward) {
    GetFocusNavGroup().RequestFocusLast();
  } else {
    Panel::RequestFocus();
  }
}

void EditablePanel::OnSetFocus() {
  FocusNavGroup& group = GetFocusNavGroup();
  // Focus given to the container goes on to the child that had it last, or else to the one at tab
  // position 1. The test against this keeps the container from handing the focus to itself.
  if (Panel* focus = group.GetCurrentFocus(); focus && focus != this) {
    focus->RequestFocus();
  } else if (Panel* first = group.GetDefaultPanel()) {
    first->RequestFocus();
    first->OnSetFocus();
  }
  Panel::OnSetFocus();
}

// Each container records the child that the request came through, then names itself to the base
// class in its place. The innermost container that finds a default button settles it, since
// SetCurrentFocus keeps one that is passed in. A popup child is not recorded, and a popup passes
// no button on, so its choice stays inside its window.
void EditablePanel::OnRequestFocus(RuntimePanel subFocus, RuntimePanel defaultPanel) {
  if (!GetPanelTree()->IsPopup(subFocus)) {
    defaultPanel = GetFocusNavGroup().SetCurrentFocus(subFocus, defaultPanel);
  }
  Panel::OnRequestFocus(GetRuntimePanel(), IsPopup() ? kNoPanel : defaultPanel);
}

// Follows the remembered focus down through nested containers and answers the innermost panel, or
// kNoPanel if this container has no child to name.
RuntimePanel EditablePanel::GetCurrentKeyFocus() {
  Panel* focus = GetFocusNavGroup().GetCurrentFocus();
  if (!focus || focus == this || focus->IsPopup()) return kNoPanel;
  const RuntimePanel inner = focus->GetCurrentKeyFocus();
  return inner ? inner : focus->GetRuntimePanel();
}

// Nested containers are asked in the same way, so hiding or disabling one silences the hotkeys of
// what is in it.
Panel* EditablePanel::HasHotkey(char16_t character) {
  return IsVisible() && IsEnabled() ? navGroup_.FindPanelByHotkey(character) : nullptr;
}

}  // namespace skarl2
