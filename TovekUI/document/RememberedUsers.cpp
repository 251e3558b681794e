/*
 * Reads and writes the remembered users as a key-value file, with general settings in the root and
 * one section for each user. Load also accepts a root that holds a single user's keys directly,
 * while Save writes the sectioned form only. The card hash is left out of both.
 */
#include "TovekUI/document/RememberedUsers.h"

#include "Interfaces/Text.h"
#include "TovekUI/shared/SafeNames.h"
#include "skarl2/controls/core/Toolkit.h"
#include "skarl2/controls/data/KeyValues.h"

using skarl2::KeyValues;

namespace {

constexpr char kFile[] = "TovekAppData.qdf";
constexpr char kPathId[] = "CONFIG";
constexpr char kRootKey[] = "TovekAppData";
constexpr char kRememberPasswordKey[] = "RememberPassword";
constexpr char kAutoLoginUserKey[] = "AutoLoginUser";
constexpr char kUserKey[] = "User";
constexpr char kAccountCreatedKey[] = "AccountCreated";
constexpr char kTrayHintKey[] = "ShowNotifyTrayHintDialog";

void AddUser(RememberedUsers& remembered, const KeyValues& section) {
  remembered.users.push_back(
      {.name = section.GetString(kUserKey), .showTrayHint = section.GetBool(kTrayHintKey, true)});
  // Only ever raised, so one section with the key set is enough for the whole list.
  if (section.GetBool(kAccountCreatedKey)) remembered.accountCreated = true;
}

// The user's name, unless that would be read back as something else.
std::string GetSectionName(const std::string& name, int place) {
  const std::string standIn = "user-";
  const bool reserved =
      text::StartsWithNoCase(name, standIn) || text::EqualsNoCase(name, kUserKey) ||
      text::EqualsNoCase(name, kRememberPasswordKey) || text::EqualsNoCase(name, kAutoLoginUserKey);
  return reserved || !IsSafeName(name) ? standIn + std::to_string(place) : name;
}

}  // namespace

RememberedUsers RememberedUsers::Load() {
  KeyValues root(kRootKey);
  root.LoadFromFile(*skarl2::GetFileSystem(), kFile, kPathId);

  RememberedUsers remembered;
  bool singleUserForm = false;  // Older clients kept their one user's keys in the root.
  for (const KeyValues& child : root.SubKeys()) {
    // Having sub keys marks a user's section; plain values have none. Once a root "User" key is
    // met, the root itself is the user, and later sections are ignored.
    if (child.GetFirstSubKey()) {
      if (!singleUserForm) AddUser(remembered, child);
    } else if (text::EqualsNoCase(child.GetName(), kUserKey)) {
      singleUserForm = true;
      AddUser(remembered, root);
      remembered.autoLoginUser = child.GetString();
    } else if (text::EqualsNoCase(child.GetName(), kRememberPasswordKey)) {
      remembered.rememberPassword = child.GetBool();
    } else if (text::EqualsNoCase(child.GetName(), kAutoLoginUserKey)) {
      remembered.autoLoginUser = child.GetString();
    }
  }
  return remembered;
}

bool RememberedUsers::Save() const {
  KeyValues root(kRootKey);
  SetKeys(root, kRememberPasswordKey, rememberPassword, kAutoLoginUserKey, autoLoginUser);
  int place = 0;
  for (const RememberedUser& user : users) {
    KeyValues& section = *root.FindKey(GetSectionName(user.name, ++place), true);
    SetKeys(section, kUserKey, user.name, kAccountCreatedKey, true, kTrayHintKey,
            user.showTrayHint);
  }
  return root.SaveToFile(*skarl2::GetFileSystem(), kFile, kPathId);
}
