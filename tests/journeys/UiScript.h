#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/desktop/Program.h"

namespace test::desktop {

// Writes a UI script for the client's "-script" switch. Controls are named by their path.
class UiScript {
 public:
  // Controls of a page, each with the text to put in it.
  using Entries = std::vector<std::pair<std::string, std::string>>;

  UiScript& Line(const std::string& statement);
  UiScript& Await(const std::string& control);
  // Once it is enabled.
  UiScript& Press(const std::string& button);
  // Waits for the page, fills it in and goes on.
  UiScript& Page(const std::string& wizard, const std::string& page, const Entries& entries = {},
                 const std::string& button = "NextButton");
  // From the first window to the end of the welcome wizard.
  UiScript& CreateAccount(const std::string& name, const std::string& password);
  // Through the purchase wizard, once it shows, to the order.
  UiScript& Buy(const std::string& cardNumber);

  // Answers the switches that run it.
  Words Save() const;

 private:
  std::string text_;
};

}  // namespace test::desktop
