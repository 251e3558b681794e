#include "skarl2/controls/layout/BuildGroup.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/layout/BuildMode.h"
#include "skarl2/controls/layout/EditablePanel.h"
#include "skarl2/controls/layout/LayoutCheck.h"

namespace skarl2 {

namespace {

constexpr std::size_t kMaxNameStem = 24;

std::uint64_t membersExamined = 0;  // By the lookups of any group.

}  // namespace

BuildGroup::BuildGroup(EditablePanel& owner, Panel& context)
    : owner_(owner), context_(&context), buildMode_(std::make_unique<BuildMode>(*this)) {}

BuildGroup::~BuildGroup() {
  for (Panel* panel : GetGroupPanels()) {
    if (panel->buildGroup_ == this) panel->buildGroup_ = nullptr;
  }
}

KeyValues& BuildGroup::GetOwnerDialogVariables() const {
  return owner_.GetDialogVariables();
}

void BuildGroup::PanelAdded(Panel& panel) {
  // Panels come and go for as long as a window lives; forget the dead before growing.
  if (panels_.size() == panels_.capacity()) {
    if (std::erase_if(panels_, [](const PanelHandle& member) { return !member; }) > 0) {
      ForgetIndex();
    }
  }
  panels_.emplace_back(&panel);
}

std::vector<Panel*> BuildGroup::GetGroupPanels() const {
  return LivingPanels(panels_);
}

Panel* BuildGroup::FindControlByName(std::string_view name) const {
  // A member found dead or renamed since it was indexed sends the lookup to a fresh index once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    UpdateIndex();
    const auto first = firstByName_.find(text::ToLower(name));
    if (first == firstByName_.end()) return nullptr;
    ++membersExamined;
    Panel* panel = panels_[first->second].GetPanel();
    if (panel && text::EqualsNoCase(panel->GetName(), name)) return panel;
    ForgetIndex();
  }
  return nullptr;
}

std::uint64_t BuildGroup::GetMembersExamined() {
  return membersExamined;
}

void BuildGroup::UpdateIndex() const {
  if (indexedRenames_ != Panel::GetGroupMemberRenames()) ForgetIndex();
  for (; indexedCount_ < panels_.size(); ++indexedCount_) {
    ++membersExamined;
    if (const Panel* panel = panels_[indexedCount_].GetPanel()) {
      firstByName_.try_emplace(text::ToLower(panel->GetName()), indexedCount_);
    }
  }
}

void BuildGroup::ForgetIndex() const {
  firstByName_.clear();
  indexedCount_ = 0;
  indexedRenames_ = Panel::GetGroupMemberRenames();
}

void BuildGroup::RegisterControlSettingsFile(std::string_view resourceName) {
  if (std::ranges::count(registeredFiles_, resourceName) == 0) {
    registeredFiles_.emplace_back(resourceName);
  }
}

void BuildGroup::LoadControlSettings(std::string_view resourceName, std::string_view pathId) {
  RegisterControlSettingsFile(resourceName);
  KeyValues settings(resourceName);
  IFileSystem& files = *GetFileSystem();
  if (!pathId.empty() || !settings.LoadFromFile(files, resourceName, "SKIN", IsSoundLayout)) {
    settings.LoadFromFile(files, resourceName, pathId, IsSoundLayout);
  }
  resourceName_ = resourceName;
  if (!pathId.empty()) pathId_ = pathId;

  DeleteLayoutControls();
  ApplyDialogSettings(settings);
  owner_.InvalidateLayout();
  owner_.Repaint();
}

void BuildGroup::DeleteLayoutControls() {
  DeleteControls(panels_);
}

void BuildGroup::DeleteControls(std::vector<PanelHandle> controls) {
  for (const PanelHandle& handle : controls) {
    Panel* control = handle.GetPanel();
    // The owner may be a member of its own group, and its parent's file may have made it.
    if (control && control != &owner_ && control->IsBuildModeDeletable()) delete control;
  }
  buildMode_->SetCurrentPanel(context_);
  context_->InvalidateLayout();
  context_->Repaint();
}

void BuildGroup::ApplyDialogSettings(const KeyValues& settings) {
  for (const KeyValues& section : settings.SubKeys()) {
    if (section.GetDataType() != KeyValuesType::kNone) continue;
    if (Panel* control = FindControlByName(section.GetName())) {
      control->ApplySettings(section);
    } else {
      NewControl(section);
    }
  }
}

void BuildGroup::NewControl(const KeyValues& section) {
  KeyValues request(msg::kControlFactory);
  request.SetString(key::kControlName, section.PeekString("ControlName"));
  context_->RequestInfo(request);
  if (auto* control = static_cast<Panel*>(request.GetPtr(key::kPanelPtr))) {
    Adopt(std::unique_ptr<Panel>(control), section.GetName(), 0, 0).ApplySettings(section);
  }
}

Panel* BuildGroup::CreateControlAt(std::string_view className, int x, int y) {
  std::unique_ptr<Panel> control = owner_.CreateControlByName(className);
  if (!control) return nullptr;
  const std::string name = MakeUniqueControlName(*control);
  return &Adopt(std::move(control), name, x, y);
}

Panel& BuildGroup::Adopt(std::unique_ptr<Panel> control, std::string_view name, int x, int y) {
  Panel& child = *control.release();
  // Named before it joins, so that the group need not index its members again.
  child.SetName(name);
  child.SetParent(&owner_);
  child.SetBuildGroup(this);
  child.SetPos(x, y);
  child.AddActionSignalTarget(&owner_);
  child.SetBuildModeDeletable(true);
  child.SetAutoDelete(true);
  return child;
}

std::string BuildGroup::MakeUniqueControlName(const Panel& control) const {
  const std::string stem(control.GetClassName().substr(0, kMaxNameStem));
  for (int number = 1;; ++number) {
    std::string name = stem + std::to_string(number);
    if (!FindControlByName(name)) return name;
  }
}

void BuildGroup::GetDialogSettings(KeyValues& settings) const {
  for (Panel* panel : GetGroupPanels()) {
    const std::string_view name = panel->GetName();
    if (name.empty() || text::EqualsNoCase(name, "BuildDialog")) continue;
    if (KeyValues* section = settings.FindKey(name, true)) panel->GetSettings(*section);
  }
}

bool BuildGroup::SaveControlSettings() {
  if (resourceName_.empty()) return false;
  KeyValues settings(resourceName_);
  GetDialogSettings(settings);
  return settings.SaveToFile(*GetFileSystem(), resourceName_, pathId_);
}

bool BuildGroup::ControlSettingsFitTheirFile() const {
  KeyValues settings(resourceName_);
  GetDialogSettings(settings);
  return settings.ReadsBackWhole();
}

void BuildGroup::SetBuildModeEnabled(bool enabled) {
  buildMode_->SetEnabled(enabled);
}

bool BuildGroup::IsBuildModeEnabled() const {
  return buildMode_->IsEnabled();
}

void BuildGroup::MousePressed(MouseCode code, Panel& panel) {
  buildMode_->MousePressed(code, panel);
}

void BuildGroup::MouseReleased() {
  buildMode_->MouseReleased();
}

void BuildGroup::CursorMoved(Panel& panel) {
  buildMode_->CursorMoved(panel);
}

void BuildGroup::KeyCodeTyped(KeyCode code, Panel& panel) {
  buildMode_->KeyCodeTyped(code, panel);
}

CursorCode BuildGroup::GetEditCursor(const Panel& panel) const {
  return BuildMode::GetEditCursor(panel);
}

std::vector<Panel*> BuildGroup::GetSelectedControls() const {
  return buildMode_->GetSelectedControls();
}

bool BuildGroup::IsRulerDisplayOn() const {
  return buildMode_->IsRulerDisplayOn();
}

void BuildGroup::UpdateRulers() {
  buildMode_->UpdateRulers();
}

void BuildGroup::PanelSchemeApplied() {
  buildMode_->PanelSchemeApplied();
}

}  // namespace skarl2
