/*
 * Checks which addresses OpenAddress accepts, and how a button's URL command and a URL label come
 * to open one. The fixture replaces the outside opener with one that records its target and
 * reports success, so the tests compare a list and start no program.
 */
#include "host/os/processes/Process.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/OpenAddress.h"
#include "skarl2/controls/labels/URLLabel.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace {

using namespace skarl2;
using namespace test;
using testing::ElementsAre;

class OpenAddressTest : public ToolkitTest {
 protected:
  // The opener captures this, so it is replaced here, while opened_ still exists.
  ~OpenAddressTest() override { os::SetOutsideOpener(previous_); }

  std::vector<std::string> opened_;
  // Declared after opened_, so that the list exists before an opener that writes to it is
  // installed.
  os::OutsideOpener previous_ = os::SetOutsideOpener([this](std::string_view target) {
    opened_.emplace_back(target);
    return true;
  });
};

TEST_F(OpenAddressTest, OpensWebAddressesAndNeverAFile) {
  for (const char* address : {"", "/bin/sh", "file:///bin/sh", "\\\\host\\share\\a.exe", "--help",
                              "run http://a.example", "http://a.example/\nb"}) {
    EXPECT_FALSE(OpenAddress(address)) << address;
  }
  for (const char* address : {"HTTPS://a.example/?q=a b;c", "tovek://run/10", "www.a.example"}) {
    EXPECT_TRUE(OpenAddress(address)) << address;
  }
  EXPECT_THAT(opened_,
              ElementsAre("HTTPS://a.example/?q=a b;c", "tovek://run/10", "http://www.a.example"));
}

TEST_F(OpenAddressTest, UrlCommandOpensItsAddressAndIsPostedInAnyCase) {
  auto& button = Add<Button>({0, 0, 80, 24}, "button", "Web");
  auto& log = Listen(button);
  for (const char* command : {"URL http://a.example", "url www.a.example", "url file:///bin/sh"}) {
    button.SetCommand(command);
    Click(button);
  }
  // The lower-case commands open nothing, but all three are still posted to the listener.
  EXPECT_THAT(opened_, ElementsAre("http://a.example"));
  EXPECT_EQ(log.Take().size(), 3u);
}

TEST_F(OpenAddressTest, UrlLabelOpensOnALeftClickAndTakesItsAddressFromAToken) {
  auto& label = Add<URLLabel>({0, 0, 80, 24}, "label", "Home", "http://old.example");
  GetLocalize()->AddString("Home_Url", u"http://new.example");
  // The unknown token leaves the old address in place. The right click opens nothing, so each
  // round adds one address.
  for (const char* token : {"#Unknown_Url", "#Home_Url"}) {
    label.ApplySettings(*MakeKeyValues("label", "URLText", token));
    Click(label, MouseCode::kRight);
    Click(label);
  }
  EXPECT_THAT(opened_, ElementsAre("http://old.example", "http://new.example"));

  opened_.clear();
  label.RequestFocus();
  PressKey(KeyCode::kEnter);
  EXPECT_THAT(opened_, ElementsAre("http://new.example"));
}

}  // namespace
