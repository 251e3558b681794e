#include "TovekUI/shared/WaitingText.h"

#include "skarl2/controls/core/Toolkit.h"

bool WaitingText::IsDue() const {
  return skarl2::GetSystem()->GetFrameTime() > nextTime_;
}

void WaitingText::MoveTo(int number) {
  constexpr double kSecondsPerToken = 1;
  number_ = number;
  nextTime_ = skarl2::GetSystem()->GetFrameTime() + kSecondsPerToken;
}
