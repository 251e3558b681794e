#pragma once

#include <string>
#include <string_view>

#include "TovekUI/shared/pages/ServicePage.h"

// The banner page that the engine names for the app, which is remembered; otherwise the one named
// last, or the default page.
std::string GetSponsorURL(int appId);

// A sponsor's page, without scroll bars. A click on it never replaces it: a link to the web works
// only when it asks for a new window. The default page needs a height of 72 pixels.
class MonitorHTML : public ServicePage {
 public:
  MonitorHTML(skarl2::Panel* parent, std::string_view name);

  void ShowSponsorOf(int appId) { OpenURL(GetSponsorURL(appId)); }

  // skarl2::HTML:
  bool OnStartURL(std::string_view url, std::string_view target, bool first) override;
};
