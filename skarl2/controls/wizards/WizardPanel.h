#pragma once

#include <array>
#include <optional>
#include <vector>

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/windows/Frame.h"
#include "skarl2/controls/wizards/WizardSubPanel.h"

namespace skarl2 {

class Button;

// A frame that leads through a chain of pages with Back, Next, Finish and Cancel. After Finish or
// Cancel it deletes itself, unless auto-delete is off.
class WizardPanel : public Frame {
 public:
  WizardPanel(Panel* parent, std::string_view name);

  // Shows the wizard, at the first page from this one on that wants to be displayed.
  virtual void Run(WizardSubPanel* firstPage);

  // What the buttons do once the page confirms. Next turns the page through the message queue.
  virtual void OnNextButton();
  virtual void OnPrevButton();
  virtual void OnFinishButton();
  virtual void OnCancelButton();

  // An enabled Finish takes the place of Next.
  virtual void SetNextButtonEnabled(bool enabled);
  virtual void SetPrevButtonEnabled(bool enabled);
  virtual void SetFinishButtonEnabled(bool enabled);
  virtual void SetCancelButtonEnabled(bool enabled);
  virtual void SetNextButtonVisible(bool visible);
  virtual void SetPrevButtonVisible(bool visible);
  virtual void SetFinishButtonVisible(bool visible);
  virtual void SetCancelButtonVisible(bool visible);
  // `std::nullopt` restores the usual text.
  virtual void SetNextButtonText(std::optional<std::string_view> textOrToken);
  virtual void SetPrevButtonText(std::optional<std::string_view> textOrToken);
  virtual void SetFinishButtonText(std::optional<std::string_view> textOrToken);
  virtual void SetCancelButtonText(std::optional<std::string_view> textOrToken);
  // Without its buttons the wizard gives the page the whole frame, title bar included.
  virtual void ShowButtons(bool shown);
  virtual void ResetKeyFocus();
  virtual void ResetDefaultButton();
  // For a page whose first control is a button, which would take Enter for itself.
  void FocusDefaultButton();

  // The record in which the pages pass on what the user entered. Never null.
  virtual KeyValues* GetWizardData() { return &wizardData_; }

  virtual WizardSubPanel* GetCurrentSubPanel() const { return currentPage_.Get(); }
  virtual WizardSubPanel* GetSubPanelByName(std::string_view name) const;
  // These turn the page at once, without asking the current one.
  virtual void ActivateNextSubPanel(WizardSubPanel* page);
  virtual void ActivatePrevSubPanel();
  // Forgets the way back.
  virtual void ResetHistory() { history_.clear(); }

  // Frame:
  const ClassMessageMap& GetMessageMap() const override;
  Rect GetClientArea() const override;
  void OnCommand(std::string_view command) override;
  const ClassCommands& GetCommands() const override;
  static const Command<WizardPanel> kCommands[];
  void ActivateBuildMode() override;

 protected:
  virtual void OnActivateNextSubPanel(Panel* page);
  virtual void AssignTabPositions();

  // Frame:
  void OnClose() override;
  void OnCloseFrameButtonPressed() override;
  void PerformLayout() override;

 private:
  void CreateButtons();
  void SetButtonEnabled(Button& button, bool enabled);
  void EnableAllButtons();
  std::array<Button*, 4> GetButtons() const;
  void LayOutButtons();
  Button* ChooseDefaultButton() const;
  WizardSubPanel* FindNextValidSubPanel(WizardSubPanel* page);
  WizardSubPanel* PopHistory();
  void FitToCurrentPage();
  void OnPageTurned();
  void Dismiss();

  // Owned by this panel.
  Button* prevButton_ = nullptr;
  Button* nextButton_ = nullptr;
  Button* cancelButton_ = nullptr;
  Button* finishButton_ = nullptr;
  HandleTo<WizardSubPanel> currentPage_;
  std::vector<HandleTo<WizardSubPanel>> history_;  // The latest page is last.
  KeyValues wizardData_{"WizardData"};
  bool buttonsShown_ = true;
};

}  // namespace skarl2
