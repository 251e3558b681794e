#pragma once

#include <filesystem>
#include <string>

// What the clients of a data folder leave behind, and who may read it.
namespace os {

// A template for `mkostemp`: the name of a draft in the folder, which tells the process that
// writes it.
std::string DraftTemplate(const std::filesystem::path& folder);

// Makes the data folder and everything in it its owner's alone (folders 0700, files 0600, an
// executable stays one), and removes the drafts, window sockets and lock files that no live process
// uses. A draft that names no process counts as left by a client that died, so the caller holds
// the client's own lock.
void TidyDataFolder();

}  // namespace os
