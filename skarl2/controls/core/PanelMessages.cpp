// How a panel receives and sends messages.

#include <algorithm>
#include <ranges>

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

namespace {

// A message may outlive the sender that it points to, and a newer panel may have that address now.
// Handles rise and are never used again.
void ForgetPanelsNewerThan(RuntimePanel sender, KeyValues& message) {
  // A panel with a higher handle was made after the sender, so the pointer may have meant an older
  // panel at that address. With sender 40, a pointer to panel 57 is cleared and one to panel 12
  // stays. A pointer to a newer panel that was truly meant is lost as well.
  for (KeyValues& key : message.SubKeys()) {
    const Panel* panel = Panel::FromPointer(key.GetPtr());
    if (panel && panel->GetRuntimePanel() > sender) key.SetPtr({}, nullptr);
  }
}

}  // namespace

void Panel::OnCommand(std::string_view command) {
  // The views are copied into strings because `%s` needs a terminating null, which a `string_view`
  // does not promise.
  GetSkarl()->DPrintf("%s \"%s\" takes no command \"%s\"\n", std::string(GetClassName()).c_str(),
                      std::string(GetName()).c_str(), std::string(command).c_str());
}

const ClassCommands& Panel::GetCommands() const {
  static const ClassCommands none;
  return none;
}

// Built on the first call and then shared. A pointer to a virtual method still dispatches
// virtually, so a subclass's override of a hook runs without an entry of its own. Raw input goes
// to the `Internal` methods, which filter it. `kOnCursorMoved` skips them and must already carry
// local coordinates.
const ClassMessageMap& Panel::GetMessageMap() const {
  static const ClassMessageMap& map = DefineRootMessageMap(
      "Panel",
      {
          {msg::kRepaint, &Panel::Repaint},
          {msg::kCommand, &Panel::OnCommand, key::kCommand},
          {msg::kMouseCaptureLost, &Panel::OnMouseCaptureLost},
          {msg::kSetFocus, &Panel::OnSetFocus},
          {msg::kKillFocus, &Panel::OnKillFocus},
          {msg::kDelete, &Panel::OnDelete},
          {msg::kTick, &Panel::OnTick},
          {msg::kOnCursorMoved, &Panel::OnCursorMoved, key::kX, key::kY},
          {msg::kOnMouseFocusTicked, &Panel::OnMouseFocusTicked},
          {msg::kOnRequestFocus, &Panel::OnRequestFocus, key::kSubFocus, key::kDefaultPanel},
          {msg::kCursorMoved, &Panel::InternalCursorMoved, key::kXpos, key::kYpos},
          {msg::kCursorEntered, &Panel::InternalCursorEntered},
          {msg::kCursorExited, &Panel::InternalCursorExited},
          {msg::kMousePressed, &Panel::InternalMousePressed, key::kCode},
          {msg::kMouseDoublePressed, &Panel::InternalMouseDoublePressed, key::kCode},
          {msg::kMouseReleased, &Panel::InternalMouseReleased, key::kCode},
          {msg::kMouseWheeled, &Panel::InternalMouseWheeled, key::kDelta},
          {msg::kKeyCodePressed, &Panel::InternalKeyCodePressed, key::kCode},
          {msg::kKeyCodeTyped, &Panel::InternalKeyCodeTyped, key::kCode},
          {msg::kKeyTyped, &Panel::InternalKeyTyped, key::kUnichar},
          {msg::kKeyCodeReleased, &Panel::InternalKeyCodeReleased, key::kCode},
          {msg::kKeyFocusTicked, &Panel::InternalKeyFocusTicked},
          {msg::kMouseFocusTicked, &Panel::InternalMouseFocusTicked},
          {msg::kInvalidate, &Panel::InternalInvalidateLayout},
          {msg::kMove, &Panel::InternalMove},
      });
  return map;
}

const ClassMessageMap& Panel::GetStaticMessageMap() const {
  static const ClassMessageMap map = {
      .className = "Panel", .entries = {{"RequestFocus", &Panel::RequestFocus, "direction"}}};
  return map;
}

// While the sender lives, or when there is none, the pointers are left as they are. The class's
// map is tried before the static one, and a message that neither knows is dropped.
void Panel::OnMessage(KeyValues& message, RuntimePanel sender) {
  if (sender && GetSkarl()->PanelToHandle(sender) == SerialHandle::kNone) {
    ForgetPanelsNewerThan(sender, message);
  }
  const MessageMapEntry* entry = GetMessageMap().FindEntry(message);
  if (!entry) entry = GetStaticMessageMap().FindEntry(message);
  if (entry) entry->Dispatch(*this, message);
}

void Panel::PostMessage(const Panel* target, KeyValuesPtr message, float delaySeconds) {
  if (!target) return;
  PostMessageToRuntimePanel(target->GetRuntimePanel(), std::move(message), delaySeconds);
}

void Panel::PostMessageToRuntimePanel(RuntimePanel target, KeyValuesPtr message,
                                      float delaySeconds) {
  // This panel goes along as the sender, which `OnMessage` checks on arrival.
  if (target) GetSkarl()->PostMessage(target, std::move(message), runtimePanel_, delaySeconds);
}

void Panel::PostMessageToChild(std::string_view childName, KeyValuesPtr message) {
  // Looks at direct children only. An unknown name gives a null target, which drops the message.
  PostMessage(FindChildByName(childName), std::move(message));
}

void Panel::SendToParent(KeyValuesPtr message) {
  if (const RuntimePanel parent = GetRuntimeParent()) {
    // Must stay the last step, since the receiver may delete this panel during the call.
    GetPanelTree()->SendMessage(parent, *message, runtimePanel_);
  }
}

void Panel::AddActionSignalTarget(Panel* target) {
  if (target) AddActionSignalTargetRuntimePanel(target->GetRuntimePanel());
}

// Targets are kept as handles, so one that is deleted later does no harm in the list. A null or
// dead target is not added, nor is one already there, so a signal reaches each target once.
void Panel::AddActionSignalTargetRuntimePanel(RuntimePanel target) {
  PanelHandle handle;
  handle.SetRuntimePanel(target);
  if (handle && std::ranges::count(actionSignalTargets_, handle) == 0) {
    actionSignalTargets_.push_back(handle);
  }
}

void Panel::RemoveActionSignalTarget(Panel* target) {
  // A null target makes an empty handle, which is never stored, so nothing is removed.
  std::erase(actionSignalTargets_, PanelHandle(target));
}

void Panel::PostActionSignal(KeyValuesPtr message) {
  message->SetPtr("panel", this);
  // Runs backwards so that the first target comes last and can take the original; moving it
  // earlier would leave nothing to copy. With targets A, B and C, C and B get copies and A gets
  // the message itself. A target that is gone gives a null panel, which the post ignores.
  for (const PanelHandle& target : actionSignalTargets_ | std::views::reverse) {
    const bool isFirst = &target == &actionSignalTargets_.front();
    PostMessageToRuntimePanel(target.GetRuntimePanel(),
                              isFirst ? std::move(message) : message->MakeCopy());
  }
}

// This base has no answers of its own and passes the request up to the parent.
bool Panel::RequestInfo(KeyValues& request) {
  return GetPanelTree()->RequestInfo(GetRuntimeParent(), request);
}

bool Panel::RequestInfoFromChild(std::string_view childName, KeyValues& request) const {
  Panel* child = FindChildByName(childName);
  // A child that does not answer passes the request to its parent, which is this panel, so the
  // answer may also come from here or from further up.
  return child && child->RequestInfo(request);
}

}  // namespace skarl2
