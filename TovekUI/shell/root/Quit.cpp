#include "TovekUI/shell/root/Quit.h"

#include "Interfaces/engine/Engine.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/Messages.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/core/Toolkit.h"

void PostToRootPanel(skarl2::KeyValuesPtr message, float delaySeconds) {
  skarl2::GetSkarl()->PostMessage(skarl2::GetSurface()->GetRootPanel(), std::move(message),
                                  skarl2::kNoPanel, delaySeconds);
}

void PostQuit(float delaySeconds) {
  PostToRootPanel(skarl2::MakeKeyValues(skarl2::msg::kQuit), delaySeconds);
}

void PostQuitAndRestart(float delaySeconds) {
  PostToRootPanel(skarl2::MakeKeyValues(tovek_msg::kQuitRestart), delaySeconds);
}

void PostLogOutAndQuit(float delaySeconds) {
  PostToRootPanel(skarl2::MakeKeyValues(tovek_msg::kQuitLogOut), delaySeconds);
}

bool RefuseWhileGameRuns() {
  constexpr int kClientAlone = 1;
  EngineError ignored;
  if (TovekNumAppsRunning(&ignored) <= kClientAlone) return false;
  ShowBox("#Tovek_AllAppsMustBeClosedToQuit_Title", "#Tovek_AllAppsMustBeClosedToQuit_Info");
  return true;
}
