#include "TovekUI/games/survey/SurveySummarizeData.h"

#include "Common/Network/datagram/NetAPI.h"
#include "TovekUI/games/survey/SurveyReport.h"
#include "TovekUI/games/survey/SurveySummary.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/statistics/Reports.h"
#include "skarl2/controls/indicators/ProgressBar.h"
#include "skarl2/controls/text/TextEntry.h"
#include "skarl2/controls/wizards/WizardPanel.h"

using namespace skarl2;

namespace {

constexpr int kRetries = 3;
constexpr double kSecondsBetweenSends = 1.5;

}  // namespace

// Notes the acknowledgement of the server that the report went to.
class CSurveySummarizeData::CSurveyAckHandler : public common::CMsgHandler {
 public:
  explicit CSurveyAckHandler(CSurveySummarizeData& page) : page_(page) {}

 private:
  bool HandleMessage(const common::NetAddress& sender, common::CMsgBuffer& message) override {
    if (common::GetNetAPI().AddressesEqual(sender, page_.destination_) &&
        message.ReadByte() == static_cast<int>(ReportType::kSurveyAcknowledgement)) {
      page_.state_ = UploadState::kAcknowledged;
    }
    return true;
  }

  CSurveySummarizeData& page_;  // Owns the socket that owns this.
};

CSurveySummarizeData::CSurveySummarizeData(Panel* parent)
    : CSurveyPage(parent, kName, CSurveyResults::kName),
      summary_(new TextEntry(this, "QuarnSurveySummaryText")),
      progressBar_(new ProgressBar(this, "QuarnSurveyProgressBar")) {
  LoadLayout();
  summary_->SetEditable(false);
  summary_->SetMultiline(true);
  summary_->SetVerticalScrollbar(true);
  GetSkarl()->AddTickSignal(GetRuntimePanel());
}

void CSurveySummarizeData::OnDisplay() {
  CSurveyPage::OnDisplay();
  ResetUpload();
  GetSurface()->SetCursor(CursorCode::kBusy);
  summary_->SetText(SurveySummary(*GetWizardData()).Collect());
  GetSurface()->SetCursor(CursorCode::kArrow);
}

bool CSurveySummarizeData::ConfirmNext() {
  if (state_ == UploadState::kAcknowledged || state_ == UploadState::kGivenUp) {
    ResetUpload();
    GetWizardPanel()->SetNextButtonEnabled(true);
    return true;
  }
  if (IsSurveyAnswered()) return true;
  GetWizardPanel()->SetNextButtonEnabled(false);
  SendSurvey();
  return false;
}

void CSurveySummarizeData::OnTick() {
  if (state_ != UploadState::kWaiting && state_ != UploadState::kFindingServer) return;
  // However the page was left, its upload must not press Next on another.
  if (GetWizardPanel()->GetCurrentSubPanel() != this) return ResetUpload();
  if (state_ == UploadState::kFindingServer) return SendWhenServerFound();

  socket_->ProcessReceivedMessages();
  if (state_ != UploadState::kAcknowledged) return ResendWhenDue();
  MarkSurveyAnswered();
  MoveOn(/*success=*/true);
}

void CSurveySummarizeData::SendSurvey() {
  ResetUpload();
  state_ = UploadState::kFindingServer;
  SendWhenServerFound();
}

void CSurveySummarizeData::SendWhenServerFound() {
  const std::optional<std::string> server = PollStatisticsServer();
  // Again in each frame, since the panel under the mouse sets its own.
  if (!server) return GetSurface()->SetCursor(CursorCode::kBusy);
  GetSurface()->SetCursor(CursorCode::kArrow);
  if (server->empty()) return GiveUp("#TovekUI_QuarnSurvey_Summary_NoCSERServers");

  destination_ = common::GetNetAPI().ParseAddress(*server).value_or(common::NetAddress{});
  socket_.emplace("survey socket");
  socket_->AddMessageHandler(std::make_unique<CSurveyAckHandler>(*this));
  WriteSurveyReport(socket_->GetSendBuffer(), *GetWizardData());
  state_ = UploadState::kWaiting;
  SendPayload();
}

void CSurveySummarizeData::SendPayload() {
  ++sendCount_;
  lastSendTime_ = GetSystem()->GetCurrentTime();
  socket_->SendTo(destination_);
}

void CSurveySummarizeData::ResendWhenDue() {
  const double waited = (GetSystem()->GetCurrentTime() - lastSendTime_) / kSecondsBetweenSends;
  progressBar_->SetProgress(static_cast<float>((sendCount_ - 1 + waited) / kRetries));
  if (waited < 1) return;
  if (sendCount_ > kRetries) return GiveUp("#TovekUI_QuarnSurvey_Summary_UploadFailedText");
  SendPayload();
}

void CSurveySummarizeData::GiveUp(std::string_view reason) {
  state_ = UploadState::kGivenUp;
  ShowBox("#TovekUI_QuarnSurvey_Summary_UploadFailed", reason);
  MoveOn(/*success=*/false);
}

void CSurveySummarizeData::MoveOn(bool success) {
  GetWizardData()->Set("Success", success);
  GetWizardPanel()->OnNextButton();
}

void CSurveySummarizeData::ResetUpload() {
  if (state_ == UploadState::kFindingServer) GetSurface()->SetCursor(CursorCode::kArrow);
  state_ = UploadState::kIdle;
  socket_.reset();
  sendCount_ = 0;
  progressBar_->SetProgress(0);
}
