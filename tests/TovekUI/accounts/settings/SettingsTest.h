/*
 * Starts the client silently, hides the windows it shows at first, and opens the settings dialog
 * through its URL at the page a test names.
 */
#pragma once

#include "TovekUI/accounts/settings/SettingsModule.h"
#include "skarl2/controls/sheets/PropertyPage.h"
#include "tests/support/client/ShellTest.h"

namespace test {

// The running client, with the way to its settings.
class SettingsTest : public ShellTest {
 protected:
  // The values are the tab indexes that Open hands to the sheet, so they must keep the order of
  // its pages.
  enum Page { kAccount, kMessages, kInternet, kInterface, kLanguage };

  SettingsTest() : ShellTest(Fonts::kReal) {}

  void SetUp() override {
    Start({"-silent"});
    for (skarl2::Panel* newsOrSurvey : ShownWindows())
      newsOrSurvey->SetVisible(false);
  }

  static CDialogSettings* Dialog() { return ShownWindow<CDialogSettings>(); }

  skarl2::PropertyPage& Open(Page page) {
    startup.DispatchURL("tovek://open/settings");
    Settle();
    skarl2::PropertySheet& sheet = *Dialog()->GetPropertySheet();
    sheet.ChangeActiveTab(page);
    Settle();
    return dynamic_cast<skarl2::PropertyPage&>(*sheet.GetPage(page));
  }
  static void PressOK() { Click(*Dialog(), "OKButton"); }
};

}  // namespace test
