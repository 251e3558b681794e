/*
 * Drives the purchase wizard page by page for the tests built on it. A test opens the wizard for a
 * subscription, fills in the page on show and moves on. The GoTo helpers build on one another:
 * GoToReview runs GoToBilling, which runs GoToCard. They look up the wizard and its page afresh at
 * each step, since a press of Next can change the page, so they need an open wizard but keep no
 * pointer to it.
 */
#pragma once

#include "TovekUI/accounts/purchase/PurchaseWizard.h"
#include "TovekUI/shell/startup/Notifications.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "skarl2/controls/layout/BuildGroup.h"
#include "skarl2/controls/text/ComboBox.h"
#include "tests/support/client/ClientTest.h"

namespace test {

// A buyer at the purchase wizard, in June 2031.
class PurchaseTest : public ClientTest {
 protected:
  static constexpr char kGoodCard[] = "4242424242424242";
  static constexpr char kDeclinedCard[] = "4000000000000002";

  PurchaseTest() : ClientTest(Fonts::kReal) {}

  void SetUp() override {
    ClientTest::SetUp();
    Automation().SetDate({.year = 2031, .month = 6, .day = 15});
    EngineError ignored;
    TovekSetNotificationCallback(PostNotification, &ignored);
    // Empties the queue, so that a test sees only the notifications it causes itself.
    while (PopNotification()) {
    }
  }

  static CPurchaseWizard& Wizard() {
    // Ends the test with a readable message where a null wizard would otherwise be dereferenced.
    if (!CPurchaseWizard::GetCurrent()) throw std::runtime_error("no wizard is open");
    return *CPurchaseWizard::GetCurrent();
  }
  static skarl2::WizardSubPanel& Page() { return *Wizard().GetCurrentSubPanel(); }
  static std::string PageName() { return std::string(Page().GetName()); }
  static std::string Layout() { return Page().GetBuildGroup()->GetResourceName(); }

  // The wizard's buttons that can be pressed.
  static std::string Buttons() {
    std::string names;
    for (const std::string name : {"Prev", "Next", "Finish", "Cancel"}) {
      if (FindControl(Wizard(), name + "Button").IsEnabled()) {
        // A space goes before each name but the first: with only Next and Cancel enabled the
        // result is "Next Cancel".
        names += (names.empty() ? "" : " ") + name;
      }
    }
    return names;
  }

  static void Open(int subscriptionId) {
    GetDialogManager().StartPurchase(subscriptionId);
    Settle();
  }
  static void Next() { Click(Wizard(), "NextButton"); }
  static void Back() { Click(Wizard(), "PrevButton"); }
  // Activates the items in turn until the combo shows the wanted text, so items before the match
  // are activated too. Without a match the last one stays active, and FAIL leaves only this
  // helper, not the calling test.
  static void Choose(std::string_view comboName, std::string_view item) {
    auto& combo = Find<skarl2::ComboBox>(Page(), comboName);
    for (int id = 0; id < combo.GetItemCount(); ++id) {
      combo.ActivateItem(id);
      Settle();
      if (Page().GetControlString(comboName) == item) return;
    }
    FAIL() << item << " is not offered";
  }
  // Lets the client take the engine's notifications, as its main loop does.
  static void Deliver() {
    GetTovekStartup().RunFrame();
    Settle();
  }

  static void GoToCard(int subscriptionId = sample::kPaidGameSubscription) {
    Open(subscriptionId);
    Click(Page(), "AgreeCheck");
    Next();
    Fill(Page(), "FirstNameEntry", "Zoë");
    Fill(Page(), "LastNameEntry", "Marsh");
    Next();
  }
  static void EnterCard(std::string_view type, std::string_view number) {
    Choose("CardTypeCombo", type);
    Fill(Page(), "CardNumberEntry", number);
    Next();
  }
  static void GoToBilling(int subscriptionId, std::string_view card = kGoodCard) {
    GoToCard(subscriptionId);
    EnterCard("Visa", card);
    Fill(Page(), "CVV2Entry", "737");
    Next();
  }
  // An empty state leaves StateEntry untouched. Next is left to the caller, who can still change
  // the page.
  static void EnterAddress(std::string_view state, std::string_view postCode = "98362") {
    Fill(Page(), "AddressEntry", "B&B, 12 Quay Lane");
    Fill(Page(), "CityEntry", "Port Ash");
    if (!state.empty()) Fill(Page(), "StateEntry", state);
    Fill(Page(), "PostCodeEntry", postCode);
  }
  static void GoToReview(int subscriptionId = sample::kPaidGameSubscription,
                         std::string_view card = kGoodCard) {
    GoToBilling(subscriptionId, card);
    EnterAddress("OR");
    Click(Page(), "CheckButton1");
    Next();
  }
};

}  // namespace test
