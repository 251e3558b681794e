#include "skarl2/controls/layout/BuildMode.h"

#include <algorithm>

#include "skarl2/controls/core/DrawContext.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/layout/BuildGroup.h"
#include "skarl2/controls/layout/EditablePanel.h"

namespace skarl2 {

namespace {

// The strip along a control's left edge, and the corners within it, that have their own cursors.
constexpr int kEdgeWidth = 2;
constexpr int kCornerHeight = 4;

constexpr Color kRulerColor = {255, 255, 255, 255};
// How far a ruler's number reaches over its line.
constexpr int kRulerOverlap = 3;

// Continues each edge of a control to the sides of its container.
void DrawRulerLines(Rect control, Size area) {
  ISurface& surface = *GetSurface();
  surface.DrawSetColor(kRulerColor);
  for (int y : {control.y, control.Bottom() - 1}) {
    surface.DrawFilledRect(0, y, control.x, y + 1);
    surface.DrawFilledRect(control.Right(), y, area.wide, y + 1);
  }
  for (int x : {control.x, control.Right() - 1}) {
    surface.DrawFilledRect(x, 0, x + 1, control.y);
    surface.DrawFilledRect(x, control.Bottom(), x + 1, area.tall);
  }
}

Size ShowDistance(Label& label, int distance) {
  if (const std::string number = std::to_string(distance); number != label.GetText()) {
    label.SetText(number);
  }
  label.SizeToContents();
  return label.GetSize();
}

}  // namespace

BuildMode::~BuildMode() {
  delete editor_.GetPanel();
  for (const HandleTo<Label>& label : rulerLabels_)
    delete label.Get();
}

void BuildMode::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  current_ = {};
  group_.GetOwnerPanel().Repaint();
  if (enabled) return ShowEditorDialog();

  if (Panel* editor = editor_.GetPanel()) editor->OnCommand("Close");
  group_.GetOwnerPanel().RequestFocus();
}

void BuildMode::ShowEditorDialog() {
  if (!editor_) editor_.SetPanel(RequestEditorDialog());
  Panel* editor = editor_.GetPanel();
  if (!editor) return;
  editor->SetVisible(true);
  current_.SetPanel(&group_.GetOwnerPanel());
  ShowCurrentPanelInEditor();
}

Panel* BuildMode::RequestEditorDialog() {
  KeyValues request(msg::kBuildDialog);
  request.SetPtr(key::kBuildGroupPtr, &group_);
  if (!group_.GetContextPanel().RequestInfo(request)) return nullptr;
  auto* editor = static_cast<Panel*>(request.GetPtr(key::kPanelPtr));
  // The editor needs input even when the edited dialog is modal.
  if (editor) GetInput()->ReleaseAppModalPanel();
  return editor;
}

void BuildMode::TellEditor(KeyValuesPtr message) {
  if (editor_) GetSkarl()->PostMessage(editor_.GetRuntimePanel(), std::move(message));
}

void BuildMode::ShowCurrentPanelInEditor() {
  TellEditor(MakeKeyValues(msg::kSetActiveControl, key::kPanelPtr, GetCurrentPanel()));
}

void BuildMode::DeleteSelectedControls() {
  group_.DeleteControls(selection_);
  std::erase_if(selection_, [](const PanelHandle& control) { return !control; });
}

void BuildMode::RevertToSaved() {
  delete editor_.GetPanel();
  group_.DeleteLayoutControls();
  if (const std::string file = group_.GetResourceName(); !file.empty()) {
    group_.GetOwnerPanel().LoadControlSettings(file, std::string(group_.GetPathId()));
  }
  selection_.clear();
  ShowEditorDialog();
}

void BuildMode::SwitchControlSettingsFile(const std::string& resourceName) {
  selection_.clear();
  current_.SetPanel(&group_.GetOwnerPanel());
  group_.GetOwnerPanel().LoadControlSettings(resourceName, std::string(group_.GetPathId()));
  ShowCurrentPanelInEditor();
}

void BuildMode::MousePressed(MouseCode code, Panel& panel) {
  if (&panel == editor_.GetPanel()) return TellEditor(MakeKeyValues("HideNewControlMenu"));
  if (panel.GetName().empty()) return;  // As the rulers' labels are.

  if (!GetInput()->IsShiftDown()) selection_.clear();
  group_.GetContextPanel().Repaint();
  if (code == MouseCode::kRight) TellEditor(MakeKeyValues("ShowNewControlMenu"));
  if (code != MouseCode::kLeft) return;

  TellEditor(MakeKeyValues("HideNewControlMenu"));
  StartDrag(panel);
  if (&panel != GetCurrentPanel()) {
    current_.SetPanel(&panel);
    ShowCurrentPanelInEditor();
  }
  TellEditor(MakeKeyValues(msg::kStoreUndo));
  panel.RequestFocus();
}

void BuildMode::StartDrag(Panel& panel) {
  GetInput()->SetMouseCapture(panel.GetRuntimePanel());
  if (const PanelHandle handle(&panel); std::ranges::count(selection_, handle) == 0) {
    selection_.push_back(handle);
  }
  dragged_.clear();
  for (Panel* control : GetSelectedControls())
    dragged_.push_back({PanelHandle(control), control->GetPos() - GetInput()->GetCursorPos()});
}

void BuildMode::MouseReleased() {
  dragged_.clear();
  GetInput()->SetMouseCapture(kNoPanel);
}

void BuildMode::CursorMoved(Panel& panel) {
  if (dragged_.empty()) return;
  for (const auto& [handle, offsetFromCursor] : dragged_) {
    const Point pos = GetInput()->GetCursorPos() + offsetFromCursor;
    if (Panel* control = handle.GetPanel()) control->SetPos(pos.x, pos.y);
  }
  TellEditor(MakeKeyValues(msg::kUpdateControlData, key::kPanel, GetCurrentPanel()));
  TellEditor(MakeKeyValues(msg::kEnableSaveButton));
  panel.Repaint();
  panel.SendToParent(MakeKeyValues(msg::kRepaint));
}

void BuildMode::KeyCodeTyped(KeyCode code, Panel& panel) {
  if (code == KeyCode::kUp) Nudge(panel, {0, -1});
  if (code == KeyCode::kLeft) Nudge(panel, {-1, 0});
  if (code == KeyCode::kDown) Nudge(panel, {0, 1});
  if (code == KeyCode::kRight) Nudge(panel, {1, 0});
  if (code == KeyCode::kDelete) TellEditor(MakeKeyValues(msg::kDeletePanel));

  if (!GetInput()->IsControlDown()) return;
  if (code == KeyCode::kC) TellEditor(MakeKeyValues(msg::kCopy));
  if (code == KeyCode::kV) TellEditor(MakeKeyValues(msg::kPaste));
  if (code == KeyCode::kZ) TellEditor(MakeKeyValues(msg::kUndo));
}

void BuildMode::Nudge(Panel& panel, Point step) {
  const Rect bounds = panel.GetBounds();
  if (GetInput()->IsShiftDown()) {
    panel.SetSize(bounds.wide + step.x, bounds.tall + step.y);
  } else {
    panel.SetPos(bounds.x + step.x, bounds.y + step.y);
  }
  panel.Repaint();
  panel.PostMessageToRuntimePanel(panel.GetRuntimeParent(), MakeKeyValues(msg::kRepaint));
  ShowCurrentPanelInEditor();
  TellEditor(MakeKeyValues(msg::kPanelMoved));
}

CursorCode BuildMode::GetEditCursor(const Panel& panel) {
  const Point cursor = panel.ScreenToLocal(GetInput()->GetCursorPos());
  if (cursor.x >= kEdgeWidth) return CursorCode::kMove;
  if (cursor.y < kCornerHeight) return CursorCode::kResizeFalling;
  return cursor.y < panel.GetTall() - kCornerHeight ? CursorCode::kResizeHorizontal
                                                    : CursorCode::kResizeRising;
}

void BuildMode::ToggleRulerDisplay() {
  for (HandleTo<Label>& label : rulerLabels_) {
    if (!label) label = new Label(&group_.GetContextPanel(), "", "");
  }
  rulersOn_ = !rulersOn_;
  SetRulersVisible(rulersOn_);
  group_.GetContextPanel().Repaint();
}

void BuildMode::SetRulersVisible(bool visible) {
  for (const HandleTo<Label>& label : rulerLabels_)
    label->SetVisible(visible);
}

void BuildMode::UpdateRulers() {
  if (!rulersOn_) return;
  const Panel& container = group_.GetContextPanel();
  const Panel* current = GetCurrentPanel();
  const bool measurable = current && current != &container;
  SetRulersVisible(measurable);
  if (!measurable) return;

  const Rect control = current->GetBounds();
  const DrawContext context(container.GetRuntimePanel());
  DrawRulerLines(control, container.GetSize());

  const auto& [left, top, right, bottom] = rulerLabels_;
  const int toRight = container.GetWide() - control.Right();
  const int toBottom = container.GetTall() - control.Bottom();
  Size size = ShowDistance(*left.Get(), control.x);
  left->SetPos(control.x / 2 - size.wide / 2, control.y - size.tall + kRulerOverlap);
  size = ShowDistance(*top.Get(), control.y);
  top->SetPos(control.x - size.wide + kRulerOverlap, control.y / 2 - size.tall / 2);
  size = ShowDistance(*right.Get(), toRight);
  right->SetPos(control.Right() + toRight / 2 - size.wide / 2, control.Bottom() - kRulerOverlap);
  size = ShowDistance(*bottom.Get(), toBottom);
  bottom->SetPos(control.Right(), control.Bottom() + toBottom / 2 - size.tall / 2);
}

}  // namespace skarl2
