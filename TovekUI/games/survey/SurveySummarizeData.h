#pragma once

#include <optional>

#include "Common/Network/datagram/Socket.h"
#include "TovekUI/games/survey/SurveyPages.h"

namespace skarl2 {
class ProgressBar;
class TextEntry;
}  // namespace skarl2

// Shows all that the survey has found. Next sends it, again and again until a server acknowledges
// it or the page gives up; either way the wizard then moves on.
class CSurveySummarizeData : public CSurveyPage {
 public:
  static constexpr std::string_view kName = kSurveySummarizeDataName;

  explicit CSurveySummarizeData(skarl2::Panel* parent);

 private:
  class CSurveyAckHandler;

  enum class UploadState { kIdle, kFindingServer, kWaiting, kAcknowledged, kGivenUp };

  // CSurveyPage:
  void OnDisplay() override;
  bool ConfirmNext() override;
  void OnTick() override;

  void SendSurvey();
  // Once the directory has answered.
  void SendWhenServerFound();
  void SendPayload();
  void ResendWhenDue();
  void GiveUp(std::string_view reason);
  void MoveOn(bool success);
  void ResetUpload();

  // Owned by this panel.
  skarl2::TextEntry* summary_;
  skarl2::ProgressBar* progressBar_;

  UploadState state_ = UploadState::kIdle;
  std::optional<common::CSocket> socket_;  // Its send buffer holds the report.
  common::NetAddress destination_;
  int sendCount_ = 0;
  double lastSendTime_ = 0;
};
