#pragma once

#include <string>
#include <string_view>

#include "skarl2/controls/html/HTML.h"

// Shows a page of the service, from the web or from the local pages, and follows its "tovek://"
// links. A local page keeps up with the account while it shows.
class ServicePage : public skarl2::HTML {
 public:
  ServicePage(skarl2::Panel* parent, std::string_view name);

  // As it was last given to `OpenURL`.
  const std::string& GetAddress() const { return address_; }

  // skarl2::HTML:
  const skarl2::ClassMessageMap& GetMessageMap() const override;
  void OpenURL(std::string_view url, bool force = false) override;

 protected:
  // skarl2::HTML:
  void OnThink() override;

 private:
  void ShowLocalPageIfChanged();
  void OnCustomURL(std::string_view request);

  std::string address_;
  std::string localHtml_;  // What shows for a local address.
  bool forced_ = false;
  bool showsUnwritable_ = false;  // The local page could not be written.
  double nextCheckTime_ = 0;
};
