#include "skarl2/controls/wizards/WizardPanel.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Commands.h"

namespace skarl2 {
namespace {

constexpr std::string_view kBackText = "#WizardPanel_Back";
constexpr std::string_view kNextText = "#WizardPanel_Next";
constexpr std::string_view kFinishText = "#WizardPanel_Finish";
constexpr std::string_view kCancelText = "#WizardPanel_Cancel";

constexpr Size kButtonSize = {82, 24};
constexpr int kButtonRowTall = 35;
constexpr int kBottomMargin = 12;
constexpr int kRightMargin = 20;
constexpr int kCancelGap = 20;
constexpr int kBackGap = 8;

}  // namespace

WizardPanel::WizardPanel(Panel* parent, std::string_view name) : Frame(parent, name) {
  SetSizeable(false);
  CreateButtons();
}

void WizardPanel::CreateButtons() {
  const auto create = [this](std::string_view name, std::string_view token) {
    Button* button = AddDialogButton(name, token, {});
    button->SetCommand(MakeKeyValues(name));
    button->SetSize(kButtonSize.wide, kButtonSize.tall);
    return button;
  };
  prevButton_ = create("PrevButton", kBackText);
  nextButton_ = create("NextButton", kNextText);
  cancelButton_ = create("CancelButton", kCancelText);
  finishButton_ = create("FinishButton", kFinishText);
}

const ClassMessageMap& WizardPanel::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("WizardPanel", Frame::GetMessageMap(),
                       {
                           {"NextButton", &WizardPanel::OnNextButton},
                           {"PrevButton", &WizardPanel::OnPrevButton},
                           {"FinishButton", &WizardPanel::OnFinishButton},
                           {"CancelButton", &WizardPanel::OnCancelButton},
                           {"ActivateNextSubPanel", &WizardPanel::OnActivateNextSubPanel, "panel"},
                       });
  return map;
}

void WizardPanel::Run(WizardSubPanel* firstPage) {
  ActivateNextSubPanel(FindNextValidSubPanel(firstPage));
  Activate();
}

WizardSubPanel* WizardPanel::FindNextValidSubPanel(WizardSubPanel* page) {
  for (; page; page = page->GetNextSubPanel()) {
    page->SetWizardPanel(this);
    if (page->ShouldDisplay()) return page;
  }
  return nullptr;
}

WizardSubPanel* WizardPanel::GetSubPanelByName(std::string_view name) const {
  return FindChild<WizardSubPanel>(name);
}

void WizardPanel::OnNextButton() {
  if (!currentPage_ || !currentPage_->ConfirmNext()) return;
  if (const Panel* next = FindNextValidSubPanel(currentPage_->GetNextSubPanel())) {
    PostMessage(this, MakeKeyValues("ActivateNextSubPanel", "panel", next));
  }
}

void WizardPanel::OnActivateNextSubPanel(Panel* page) {
  ActivateNextSubPanel(dynamic_cast<WizardSubPanel*>(page));
}

void WizardPanel::ActivateNextSubPanel(WizardSubPanel* page) {
  if (!page) return;
  const bool isFirst = !currentPage_;
  if (currentPage_ && currentPage_->ShouldDisplay()) {
    currentPage_->SetVisible(false);
    history_.push_back(currentPage_);
  }
  EnableAllButtons();
  if (buttonsShown_) {
    prevButton_->SetVisible(true);
    cancelButton_->SetVisible(true);
  }

  currentPage_ = page;
  page->SetParent(this);
  page->SetVisible(true);
  page->SetWizardPanel(this);
  page->RequestFocus();  // Before the hooks, which may want the focus elsewhere.
  page->OnDisplayAsNext();
  page->OnDisplay();
  FitToCurrentPage();
  if (isFirst) prevButton_->SetEnabled(false);
  OnPageTurned();
}

void WizardPanel::OnPrevButton() {
  if (!currentPage_ || currentPage_->ConfirmPrev()) ActivatePrevSubPanel();
}

void WizardPanel::ActivatePrevSubPanel() {
  WizardSubPanel* page = PopHistory();
  if (!page) {
    GetSkarl()->ErrorPrintf(
        "Error: WizardPanel::ActivatePrevSubPanel(): no previous panel to go back to\n");
    return;
  }
  if (currentPage_) currentPage_->SetVisible(false);
  EnableAllButtons();

  currentPage_ = page;
  page->RequestFocus();
  page->SetWizardPanel(this);
  page->OnDisplayAsPrev();
  page->OnDisplay();
  FitToCurrentPage();
  currentPage_->SetVisible(true);
  if (history_.empty()) prevButton_->SetEnabled(false);
  OnPageTurned();
}

// Takes the page that Back leads to out of the history, along with all that came after it.
WizardSubPanel* WizardPanel::PopHistory() {
  if (history_.empty()) return nullptr;
  const WizardSubPanel* wanted = currentPage_ ? currentPage_->GetPrevSubPanel() : nullptr;
  auto entry =
      std::ranges::find(history_.rbegin(), history_.rend(), wanted, &HandleTo<WizardSubPanel>::Get);
  if (!wanted || entry == history_.rend()) entry = history_.rbegin();
  WizardSubPanel* page = entry->Get();
  history_.erase(std::prev(entry.base()), history_.end());
  return page;
}

// A page's display hooks may have turned the page again, so this looks the current one up anew.
void WizardPanel::FitToCurrentPage() {
  currentPage_->InvalidateLayout();
  currentPage_->ForceSolveTraverse();
  if (const std::optional<Size> size = currentPage_->GetDesiredWizardSize()) {
    SetSize(size->wide, size->tall);
  }
}

void WizardPanel::OnPageTurned() {
  AssignTabPositions();
  InvalidateLayout();
  Repaint();
}

void WizardPanel::OnFinishButton() {
  if (currentPage_ && currentPage_->ConfirmFinish()) Dismiss();
}

void WizardPanel::OnCancelButton() {
  if (currentPage_ && currentPage_->ConfirmCancel()) Dismiss();
}

void WizardPanel::Dismiss() {
  if (IsAutoDeleteSet()) SetDeleteSelfOnClose(true);
  Frame::OnClose();
}

// Every other way of closing goes through a button, so that the page has its say.
void WizardPanel::OnClose() {
  if (cancelButton_->IsEnabled()) {
    cancelButton_->DoClick();
  } else if (finishButton_->IsEnabled()) {
    finishButton_->DoClick();
  }
}

void WizardPanel::OnCloseFrameButtonPressed() {
  if (cancelButton_->IsEnabled()) Frame::OnCloseFrameButtonPressed();
}

const Command<WizardPanel> WizardPanel::kCommands[] = {
    {"Cancel",
     [](WizardPanel& wizard) {
       if (wizard.cancelButton_->IsEnabled()) wizard.cancelButton_->DoClick();
     }},
};

void WizardPanel::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
}

const ClassCommands& WizardPanel::GetCommands() const {
  static const ClassCommands commands(kCommands, Frame::GetCommands());
  return commands;
}

void WizardPanel::ActivateBuildMode() {
  if (currentPage_) currentPage_->ActivateBuildMode();
}

void WizardPanel::SetNextButtonEnabled(bool enabled) {
  SetButtonEnabled(*nextButton_, enabled);
}

void WizardPanel::SetPrevButtonEnabled(bool enabled) {
  SetButtonEnabled(*prevButton_, enabled);
}

void WizardPanel::SetFinishButtonEnabled(bool enabled) {
  SetButtonEnabled(*finishButton_, enabled);
}

void WizardPanel::SetCancelButtonEnabled(bool enabled) {
  SetButtonEnabled(*cancelButton_, enabled);
}

void WizardPanel::SetNextButtonVisible(bool visible) {
  nextButton_->SetVisible(visible);
}

void WizardPanel::SetPrevButtonVisible(bool visible) {
  prevButton_->SetVisible(visible);
}

void WizardPanel::SetFinishButtonVisible(bool visible) {
  finishButton_->SetVisible(visible);
}

void WizardPanel::SetCancelButtonVisible(bool visible) {
  cancelButton_->SetVisible(visible);
}

void WizardPanel::SetNextButtonText(std::optional<std::string_view> textOrToken) {
  nextButton_->SetText(textOrToken.value_or(kNextText));
}

void WizardPanel::SetPrevButtonText(std::optional<std::string_view> textOrToken) {
  prevButton_->SetText(textOrToken.value_or(kBackText));
}

void WizardPanel::SetFinishButtonText(std::optional<std::string_view> textOrToken) {
  finishButton_->SetText(textOrToken.value_or(kFinishText));
}

void WizardPanel::SetCancelButtonText(std::optional<std::string_view> textOrToken) {
  cancelButton_->SetText(textOrToken.value_or(kCancelText));
}

void WizardPanel::SetButtonEnabled(Button& button, bool enabled) {
  if (button.IsEnabled() == enabled) return;
  button.SetEnabled(enabled);
  InvalidateLayout();
}

// In tab order.
std::array<Button*, 4> WizardPanel::GetButtons() const {
  return {prevButton_, nextButton_, finishButton_, cancelButton_};
}

void WizardPanel::EnableAllButtons() {
  for (Button* button : GetButtons())
    button->SetEnabled(true);
}

void WizardPanel::ShowButtons(bool shown) {
  buttonsShown_ = shown;
  for (Button* button : GetButtons())
    button->SetVisible(shown);
  InvalidateLayout();
}

void WizardPanel::AssignTabPositions() {
  int position = 1;
  if (currentPage_) currentPage_->SetTabPosition(position);
  for (Button* button : GetButtons())
    button->SetTabPosition(++position);
}

void WizardPanel::ResetKeyFocus() {
  Panel* first = currentPage_ ? currentPage_.Get() : GetFocusNavGroup().GetDefaultPanel();
  if (first && first->IsEnabled() && first->IsVisible()) {
    first->RequestFocus();
  } else if (first) {
    RequestFocusNext(first->GetRuntimePanel());
  }
  ResetDefaultButton();
}

Button* WizardPanel::ChooseDefaultButton() const {
  const std::array candidates = {nextButton_, finishButton_, prevButton_};
  const auto first = std::ranges::find_if(candidates, &Button::IsEnabled);
  return first == candidates.end() ? nullptr : *first;
}

void WizardPanel::FocusDefaultButton() {
  if (Button* button = ChooseDefaultButton()) button->RequestFocus();
}

void WizardPanel::ResetDefaultButton() {
  if (Button* button = ChooseDefaultButton()) button->SetAsDefaultButton(true);
  for (Button* button : GetButtons())
    button->InvalidateLayout();
  Repaint();
}

Rect WizardPanel::GetClientArea() const {
  return buttonsShown_ ? Frame::GetClientArea() : Rect{0, 0, GetWide(), GetTall()};
}

void WizardPanel::PerformLayout() {
  Frame::PerformLayout();
  Rect area = GetClientArea();
  if (currentPage_ && currentPage_->HidesWizardButtons()) {
    currentPage_->SetBounds(area);
    for (Button* button : GetButtons())
      button->SetVisible(false);
    return;
  }
  if (buttonsShown_) area.tall -= kButtonRowTall;
  if (currentPage_) currentPage_->SetBounds(area);
  LayOutButtons();
  ResetDefaultButton();
}

void WizardPanel::LayOutButtons() {
  const Size button = cancelButton_->GetSize();
  const int y = GetTall() - button.tall - kBottomMargin;
  const int cancelX = GetWide() - button.wide - kRightMargin;
  const int forwardX = cancelX - button.wide - kCancelGap;
  cancelButton_->SetPos(cancelX, y);
  finishButton_->SetPos(forwardX, y);
  nextButton_->SetPos(forwardX, y);
  prevButton_->SetPos(forwardX - button.wide - kBackGap, y);
  if (buttonsShown_) {
    finishButton_->SetVisible(finishButton_->IsEnabled());
    nextButton_->SetVisible(!finishButton_->IsEnabled());
  }
}

}  // namespace skarl2
