/*
 * Checks how remembered users are written to a file and read back, how the engine's offline status
 * becomes flags of the document, and which addresses and account names are accepted. A second
 * document stands for the client after a restart, so it knows what the first one saved and nothing
 * else.
 */
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::Not;

constexpr char kUsersFile[] = "config/TovekAppData.qdf";

using UsersTest = LoggedOutClientTest;

TEST_F(UsersTest, EveryNameSurvivesARestartAndTheCardHashDoesNot) {
  // "User" is also a key of the file's single-user form, and the last names contain a slash and
  // quotes, which the file must carry unharmed.
  const std::vector<std::string> names = {"alice",  "User", "RememberPassword", "autologinuser",
                                          "user-2", "a/b",  "say \"hi\""};
  CTovekDoc before;
  before.LoadUsers();
  EXPECT_TRUE(before.IsFirstRun());
  for (const std::string& name : names)
    before.SetCurrentUser(name, false);
  // Differs from "alice" in case alone, so it must pick that user and not add an eighth name.
  before.SetCurrentUser("ALICE", true);
  before.SetUserCardHash("secret-hash");
  before.SetShowTrayHint(false);
  before.SetCurrentUser("User", true);
  EXPECT_THAT(ReadFile(kUsersFile), Not(HasSubstr("secret-hash")));

  std::vector<std::string> loaded;
  for (const RememberedUser& user : RememberedUsers::Load().users)
    loaded.push_back(user.name);
  EXPECT_EQ(loaded, names);

  CTovekDoc after;
  after.LoadUsers();
  EXPECT_FALSE(after.IsFirstRun());
  EXPECT_TRUE(after.IsPasswordRemembered());
  EXPECT_EQ(after.GetAutoLoginUser(), "User");
  // The current user after loading is the first of the list, although another one is set to log in
  // automatically.
  EXPECT_EQ(after.GetCurrentUserName(), "alice");
  EXPECT_FALSE(after.GetShowTrayHint());
}

TEST_F(UsersTest, TheSingleUserFormHidesLaterSections) {
  // A "User" key at the top level marks the single-user form. The section for bob is then ignored,
  // so his AccountCreated does not count either.
  WriteFile(kUsersFile, R"("TovekAppData" { "User" "old" "ShowNotifyTrayHintDialog" "0"
                                           "bob" { "User" "bob" "AccountCreated" "1" } })");
  const RememberedUsers remembered = RememberedUsers::Load();
  ASSERT_THAT(remembered.users, ElementsAre(Field(&RememberedUser::name, "old")));
  EXPECT_FALSE(remembered.users[0].showTrayHint);
  EXPECT_EQ(remembered.autoLoginUser, "old");
  EXPECT_FALSE(remembered.accountCreated);
}

TEST_F(UsersTest, OfflineFlagsFollowTheEngine) {
  using enum EngineOfflineStatus;
  CTovekDoc& document = GetTovekDoc();
  for (const EngineOfflineStatus status : {kOnline, kOffline, kBFS, kOfflineFileSystem}) {
    engine.SetOfflineStatus(status);
    document.LoadOfflineState();
    // The status kBFS counts as online. An offline file system also logs in as "user" by itself.
    EXPECT_EQ(document.IsOffline(), status == kOffline || status == kOfflineFileSystem);
    EXPECT_EQ(document.GetAutoLoginUser(), status == kOfflineFileSystem ? "user" : "");
  }
  engine.SetOfflineStatus(kOnline);
  // The status is set to online first, so being offline can come from the failed call alone.
  engine.Fail(TovekGetOfflineStatus, EngineCode::kCannotConnect);
  document.LoadOfflineState();
  EXPECT_TRUE(document.IsOffline());
}

TEST(ValidatorsTest, AddressesAndNames) {
  for (const char* address : {"a@b.c", "a.b-c_d@e.f.g", "1@2.3"}) {
    EXPECT_TRUE(CTovekDoc::IsValidEmailAddress(address)) << address;
  }
  for (const char* address :
       {"", "ab@c.", "@ab.c", "a.b@cd", "abc.de", "a@.b.c", "a+b@c.d", "a@b..c", "é@b.cd"}) {
    EXPECT_FALSE(CTovekDoc::IsValidEmailAddress(address)) << address;
  }
  EXPECT_TRUE(CTovekDoc::IsValidAccountName("a_1"));
  // Two characters are too few, while the three of "a_1" suffice.
  EXPECT_FALSE(CTovekDoc::IsValidAccountName("ab"));
  EXPECT_FALSE(CTovekDoc::IsValidAccountName("a-b"));
}

}  // namespace
}  // namespace test
