/*
 * Lets one gtest program stand in for several test entries by turning an entry's name into a gtest
 * filter. Registration fills a shared table of entry and file pairs, which must be complete before
 * selection reads it. Selection takes its flag out of the arguments, matches the source path of
 * each registered case against the table and sets the filter. It therefore has to run after gtest
 * has parsed its own flags and before the tests start.
 */
#include "test_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ivra::test {

namespace {

struct EntryFile {
    std::string entry;
    std::string file;
};

// The table is built at the first call, so registrations made during static initialization find it
// ready in whatever order the source files initialize.
std::vector<EntryFile> &entryFiles()
{
    static std::vector<EntryFile> files;
    return files;
}

// A case's file is the path the compiler was given: through the combined file's folder or an
// include root, it always passes through tests/.
bool isFile(const std::string &caseFile, const std::string &file)
{
    const std::string tail = "tests/" + file;
    // The tail must start at a folder boundary: "../tests/a.cpp" matches "a.cpp", while
    // "mytests/a.cpp" does not.
    return caseFile.size() >= tail.size() && caseFile.compare(caseFile.size() - tail.size(), tail.size(), tail) == 0
        && (caseFile.size() == tail.size() || caseFile[caseFile.size() - tail.size() - 1] == '/');
}

bool takeEntryArgument(int &argc, char **argv, std::string &entry)
{
    constexpr const char *kFlag = "--ivra_entry=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) != 0)
            continue;
        entry = argv[i] + std::strlen(kFlag);
        // The range runs through argv[argc], so the terminating null pointer moves down too and
        // the shortened list still ends in one.
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
        return true;
    }
    return false;
}

} // namespace

bool addEntryFiles(std::initializer_list<std::pair<const char *, const char *>> files)
{
    for (const auto &[entry, file] : files)
        entryFiles().push_back({ entry, file });
    return true;
}

bool selectEntry(int &argc, char **argv)
{
    std::string entry;
    if (!takeEntryArgument(argc, argv, entry))
        return true;
    // The entry's cases are a filter of their own, which would silently replace one given too.
    if (GTEST_FLAG_GET(filter) != "*") {
        std::fprintf(stderr,
            "--ivra_entry=%s chooses the cases itself: run without a filter, or give the "
            "program the filter alone.\n",
            entry.c_str());
        return false;
    }
    const auto &files = entryFiles();
    if (std::none_of(files.begin(), files.end(), [&](const EntryFile &f) { return f.entry == entry; })) {
        std::fprintf(stderr, "No test entry %s in this program.\n", entry.c_str());
        return false;
    }
    std::string filter;
    const auto *unit = ::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit->total_test_suite_count(); ++s) {
        const auto *suite = unit->GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t) {
            const auto *info = suite->GetTestInfo(t);
            const std::string caseFile = info->file();
            bool named = false;
            bool mine = false;
            // The search goes on after a match because several entries may name the same file.
            for (const auto &f : files) {
                if (isFile(caseFile, f.file)) {
                    named = true;
                    mine = mine || f.entry == entry;
                }
            }
            if (mine || !named)
                filter += std::string(filter.empty() ? "" : ":") + info->test_suite_name() + "." + info->name();
        }
    }
    if (filter.empty()) {
        std::fprintf(stderr, "Test entry %s has no cases.\n", entry.c_str());
        return false;
    }
    GTEST_FLAG_SET(filter, filter);
    return true;
}

} // namespace ivra::test
