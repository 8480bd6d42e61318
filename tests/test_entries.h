#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace ivra::test {

// Test programs that several ctest entries share compile once: each entry runs the cases of its
// own files. The combined file of such a program names them, as pairs of entry and file (the
// file's path under tests/).
bool addEntryFiles(std::initializer_list<std::pair<const char *, const char *>> entryFiles);

// With `--ivra_entry=<name>` in the arguments (taken out of them), limits the run to the cases
// of that entry's files, and to those of files no entry names (a suite in a shared header), so
// no case is left unrun. False, with the reason printed, when the entry is unknown or has no
// cases, or when a gtest filter is given too.
[[nodiscard]] bool selectEntry(int &argc, char **argv);

} // namespace ivra::test
