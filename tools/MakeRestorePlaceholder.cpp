// Writes the stand-in for the restore program, with which every backup begins.

#include <cstdlib>

#include "TovekUI/games/backup/PackFile.h"
#include "host/os/files/Files.h"

namespace {

constexpr char kNotice[] =
    "This file is the first disk of a Tovek backup. It is not a program.\n"
    "docs/backup-format.md, which comes with Tovek, says how to read it.\n";

}  // namespace

int main(int argc, char** argv) {
  const bool made = argc == 2 && os::ReplaceFile(argv[1], kNotice) && Pack_AttachToFile(argv[1]);
  return made ? EXIT_SUCCESS : EXIT_FAILURE;
}
