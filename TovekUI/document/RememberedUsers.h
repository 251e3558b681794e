#pragma once

#include <string>
#include <vector>

struct RememberedUser {
  std::string name;
  bool showTrayHint = true;
  std::string cardHash;  // Never saved.
};

// The users who have logged in on this machine, as their file holds them.
struct RememberedUsers {
  // A missing or unreadable file gives no users.
  static RememberedUsers Load();
  bool Save() const;

  std::vector<RememberedUser> users;
  std::string autoLoginUser;
  bool rememberPassword = false;
  bool accountCreated = false;  // As loaded; saving always claims it.
};
