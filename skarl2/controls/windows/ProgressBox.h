#pragma once

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/windows/Frame.h"

namespace skarl2 {

class Button;
class Label;
class ProgressBar;

// Shows how far a long operation is and how long it has left. Cancelling sends the action signal
// "ProgressBoxCancelled". It deletes itself when it closes.
class ProgressBox : public Frame {
 public:
  // "%s1" stands for the percentage in the title, and for the time left in the text. The last text
  // shows while there is no estimate. Narrow texts other than the title must be tokens to outlast
  // the first progress.
  ProgressBox(std::string_view titleOrToken, std::string_view textToken,
              std::string_view noEstimateToken, Panel* parent = nullptr);
  ProgressBox(std::u16string_view title, std::u16string_view text,
              std::u16string_view noEstimateText, Panel* parent = nullptr);

  // Shows the box centred over a window, or without one on the screen.
  virtual void ShowOver(Panel* window = nullptr);
  // The same, and no other window gets input until the box closes. Returns at once.
  virtual void DoModal(Panel* window = nullptr);

  // From 0 to 1. The operation is timed from the first change.
  virtual void SetProgress(float progress);
  virtual void SetCancelButtonVisible(bool visible);
  virtual void SetCancelButtonEnabled(bool enabled);

  // Frame:
  const ClassMessageMap& GetMessageMap() const override;
  void OnCommand(std::string_view command) override;
  const ClassCommands& GetCommands() const override;
  static const Command<ProgressBox> kCommands[];

 protected:
  virtual void OnCancel();
  virtual void OnShutdownRequest();

  // Frame:
  void OnCloseFrameButtonPressed() override { OnCancel(); }
  void OnTick() override;
  void OnThink() override;
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;

 private:
  void UpdateTitle();

  Label* infoLabel_;  // Owned by this panel, as are the next two.
  ProgressBar* progressBar_;
  Button* cancelButton_;
  std::u16string titleTemplate_;
  std::u16string timeTemplate_;
  std::u16string noEstimateText_;
  std::optional<float> startTime_;
  float lastProgressTime_ = 0;
  float progress_ = 0;
};

}  // namespace skarl2
