#pragma once

#include <optional>
#include <vector>

#include "TovekUI/shared/PendingEngineCall.h"
#include "skarl2/controls/windows/Frame.h"

// Validates or decrypts the caches of some apps, one after the other, and then closes.
class CTovekCacheWorkDialog : public skarl2::Frame {
 public:
  CTovekCacheWorkDialog(skarl2::Panel* parent, std::string_view name, bool decrypt);

  void AddApp(int appId);
  // Posted when every app has succeeded; after a failure a box shows in its place.
  void SetCompletionCommand(skarl2::Panel* target, skarl2::KeyValuesPtr command);
  // Work that is under way goes on undisturbed.
  void StartWork();

 protected:
  // skarl2::Frame:
  void OnTick() override;

 private:
  void StartNextApp();
  void PollCall();
  bool Accept(const EngineError& result);
  std::string GetDisplayName(int appId) const;
  void Finish();

  bool decrypt_;
  std::vector<int> apps_;
  std::size_t startedCount_ = 0;
  PendingEngineCall call_;  // For the app that was started last.
  std::optional<int> failedApp_;
  skarl2::PanelHandle completionTarget_;
  skarl2::KeyValuesPtr completionCommand_;
};
