/*
 * Builds the text of a UI script through chained calls, each of which appends statements and
 * returns the same object. Everything goes through Line, one statement to a line, and the larger
 * steps are made of the smaller ones. Nothing runs until Save has written the text and a client is
 * started with the switches it returns. Save always writes the same file, so a later script
 * replaces an earlier one.
 */
#include "tests/journeys/UiScript.h"

#include "tests/support/PrivateHome.h"

namespace test::desktop {

UiScript& UiScript::Line(const std::string& statement) {
  text_ += statement + '\n';
  return *this;
}

UiScript& UiScript::Await(const std::string& control) {
  return Line("wait until " + control + " is visible");
}

UiScript& UiScript::Press(const std::string& button) {
  return Line("wait until " + button + " is enabled").Line(button + " PressButton");
}

// For wizard W, page P and the entry E with "x", this waits for W.P, sets the text of W.P.E and
// then presses W.NextButton. The button is sought on the wizard, not on the page.
UiScript& UiScript::Page(const std::string& wizard, const std::string& page, const Entries& entries,
                         const std::string& button) {
  const std::string path = wizard + '.' + page;
  Await(path);
  for (const auto& [control, text] : entries)
    Line(path + '.' + control + " SetText text=\"" + text + '"');
  return Press(wizard + '.' + button);
}

UiScript& UiScript::CreateAccount(const std::string& name, const std::string& password) {
  const std::string wizard = "WelcomeToTovekDialog";
  const std::string page = "SubPanelWelcomeCreateNewAccount";
  const std::string address = name + "@example.com";
  return Line(wizard + ".SubPanelWelcomeIntro Command command=CreateNewAccount")
      .Page(wizard, page)
      .Page(wizard, page + "AccountName",
            {{"AccountName", name}, {"PasswordEntry1", password}, {"PasswordEntry2", password}})
      .Page(wizard, page + "Email", {{"EmailEntry", address}, {"EmailEntry2", address}})
      .Page(wizard, page + "SecretQuestion", {{"SecretAnswerEntry", "biscuit"}})
      .Page(wizard, page + "PrintDetails")
      .Page(wizard, page + "Finished", {}, "FinishButton");
}

UiScript& UiScript::Buy(const std::string& cardNumber) {
  const std::string wizard = "PurchaseWizard";
  // Boxes on a page are pressed before the Page call for it, since that call ends by leaving the
  // page.
  return Await(wizard)
      .Press(wizard + ".PurchaseSubIntro.AgreeCheck")
      .Page(wizard, "PurchaseSubIntro")
      .Page(wizard, "PurchaseSubUserInfo", {{"FirstNameEntry", "Robin"}, {"LastNameEntry", "Ash"}})
      .Page(wizard, "PurchaseSubCreditCardInfo", {{"CardNumberEntry", cardNumber}})
      .Page(wizard, "PurchaseSubCreditCardCVV2", {{"CVV2Entry", "737"}})
      .Press(wizard + ".PurchaseSubBillingInfo.CheckButton1")
      .Page(wizard, "PurchaseSubBillingInfo",
            {{"AddressEntry", "12 Quay Lane"},
             {"CityEntry", "Port Ash"},
             {"StateEntry", "OR"},
             {"PostCodeEntry", "97001"}})
      .Page(wizard, "PurchaseSubBillingInfoReview");
}

Words UiScript::Save() const {
  WriteFile("testscripts/journey.txt", text_);
  return {"-script", "journey.txt"};
}

}  // namespace test::desktop
