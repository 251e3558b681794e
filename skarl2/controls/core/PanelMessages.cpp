// How a panel receives and sends messages.

#include <algorithm>
#include <ranges>

#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

namespace {

// A message may outlive the sender that it points to, and a newer panel may have that address now.
// Handles rise and are never used again.
void ForgetPanelsNewerThan(RuntimePanel sender, KeyValues& message) {
  for (KeyValues& key : message.SubKeys()) {
    const Panel* panel = Panel::FromPointer(key.GetPtr());
    if (panel && panel->GetRuntimePanel() > sender) key.SetPtr({}, nullptr);
  }
}

}  // namespace

void Panel::OnCommand(std::string_view command) {
  GetSkarl()->DPrintf("%s \"%s\" takes no command \"%s\"\n", std::string(GetClassName()).c_str(),
                      std::string(GetName()).c_str(), std::string(command).c_str());
}

const ClassMessageMap& Panel::GetMessageMap() const {
  static const ClassMessageMap& map = DefineRootMessageMap(
      "Panel", {
                   {"Repaint", &Panel::Repaint},
                   {"Command", &Panel::OnCommand, "command"},
                   {"MouseCaptureLost", &Panel::OnMouseCaptureLost},
                   {"SetFocus", &Panel::OnSetFocus},
                   {"KillFocus", &Panel::OnKillFocus},
                   {"Delete", &Panel::OnDelete},
                   {"Tick", &Panel::OnTick},
                   {"OnCursorMoved", &Panel::OnCursorMoved, "x", "y"},
                   {"OnMouseFocusTicked", &Panel::OnMouseFocusTicked},
                   {"OnRequestFocus", &Panel::OnRequestFocus, "subFocus", "defaultPanel"},
                   {"CursorMoved", &Panel::InternalCursorMoved, "xpos", "ypos"},
                   {"CursorEntered", &Panel::InternalCursorEntered},
                   {"CursorExited", &Panel::InternalCursorExited},
                   {"MousePressed", &Panel::InternalMousePressed, "code"},
                   {"MouseDoublePressed", &Panel::InternalMouseDoublePressed, "code"},
                   {"MouseReleased", &Panel::InternalMouseReleased, "code"},
                   {"MouseWheeled", &Panel::InternalMouseWheeled, "delta"},
                   {"KeyCodePressed", &Panel::InternalKeyCodePressed, "code"},
                   {"KeyCodeTyped", &Panel::InternalKeyCodeTyped, "code"},
                   {"KeyTyped", &Panel::InternalKeyTyped, "unichar"},
                   {"KeyCodeReleased", &Panel::InternalKeyCodeReleased, "code"},
                   {"KeyFocusTicked", &Panel::InternalKeyFocusTicked},
                   {"MouseFocusTicked", &Panel::InternalMouseFocusTicked},
                   {"Invalidate", &Panel::InternalInvalidateLayout},
                   {"Move", &Panel::InternalMove},
               });
  return map;
}

const ClassMessageMap& Panel::GetStaticMessageMap() const {
  static const ClassMessageMap map = {
      .className = "Panel", .entries = {{"RequestFocus", &Panel::RequestFocus, "direction"}}};
  return map;
}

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
  if (target) GetSkarl()->PostMessage(target, std::move(message), runtimePanel_, delaySeconds);
}

void Panel::PostMessageToChild(std::string_view childName, KeyValuesPtr message) {
  PostMessage(FindChildByName(childName), std::move(message));
}

void Panel::SendToParent(KeyValuesPtr message) {
  if (const RuntimePanel parent = GetRuntimeParent()) {
    GetPanelTree()->SendMessage(parent, *message, runtimePanel_);
  }
}

void Panel::AddActionSignalTarget(Panel* target) {
  if (target) AddActionSignalTargetRuntimePanel(target->GetRuntimePanel());
}

void Panel::AddActionSignalTargetRuntimePanel(RuntimePanel target) {
  PanelHandle handle;
  handle.SetRuntimePanel(target);
  if (handle && std::ranges::count(actionSignalTargets_, handle) == 0) {
    actionSignalTargets_.push_back(handle);
  }
}

void Panel::RemoveActionSignalTarget(Panel* target) {
  std::erase(actionSignalTargets_, PanelHandle(target));
}

void Panel::PostActionSignal(KeyValuesPtr message) {
  message->SetPtr("panel", this);
  for (const PanelHandle& target : actionSignalTargets_ | std::views::reverse) {
    const bool isFirst = &target == &actionSignalTargets_.front();
    PostMessageToRuntimePanel(target.GetRuntimePanel(),
                              isFirst ? std::move(message) : message->MakeCopy());
  }
}

bool Panel::RequestInfo(KeyValues& request) {
  return GetPanelTree()->RequestInfo(GetRuntimeParent(), request);
}

bool Panel::RequestInfoFromChild(std::string_view childName, KeyValues& request) const {
  Panel* child = FindChildByName(childName);
  return child && child->RequestInfo(request);
}

}  // namespace skarl2
