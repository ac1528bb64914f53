/*
 * Checks two path helpers against fixed cases. BakPathFor swaps only the last extension of the
 * final component for .bak, or appends .bak when there is none. MatchNamesFor gives bare names
 * only when both files share a directory.
 */
#include "app/file_names.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

struct BakCase {
    const char* Path;
    const char* Bak;
};

class BakPathTest : public ::testing::TestWithParam<BakCase> {};

// Example: "/home/u/a.tar.gz" loses only ".gz" and gives "/home/u/a.tar.bak"; "name." keeps its
// dot and gets "bak" after it.
TEST_P(BakPathTest, ReplacesOnlyTheFileNamesExtension) {
    EXPECT_EQ(BakPathFor(GetParam().Path), GetParam().Bak);
}

INSTANTIATE_TEST_SUITE_P(
    Names, BakPathTest,
    ::testing::Values(BakCase{"/home/u/report.txt", "/home/u/report.bak"},
                      BakCase{"/home/u/a.tar.gz", "/home/u/a.tar.bak"},
                      BakCase{"/src/Main.C", "/src/Main.bak"},
                      // The dot of a directory name is no extension of the file.
                      BakCase{"/work/dir.v2/Makefile", "/work/dir.v2/Makefile.bak"},
                      BakCase{"/work/name.", "/work/name.bak"},
                      // Neither is the leading dot of a hidden file.
                      BakCase{"/home/u/.profile", "/home/u/.profile.bak"},
                      BakCase{"notes", "notes.bak"}));

struct TitleCase {
    const char* OldPath;
    const char* NewPath;
    const char* OldName;
    const char* NewName;
};

class MatchNamesTest : public ::testing::TestWithParam<TitleCase> {};

// Directories compare with only a to z folded, so "/Src" and "/src" count as one directory, while
// /p and /p/sub do not.
TEST_P(MatchNamesTest, BareNamesOnlyInTheSameDirectory) {
    const MatchNames names = MatchNamesFor(GetParam().OldPath, GetParam().NewPath);
    EXPECT_EQ(names.Old, GetParam().OldName);
    EXPECT_EQ(names.New, GetParam().NewName);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MatchNamesTest,
    ::testing::Values(TitleCase{"/p/old.c", "/p/new.c", "old.c", "new.c"},
                      TitleCase{"/p/a/x.c", "/p/b/x.c", "/p/a/x.c", "/p/b/x.c"},
                      TitleCase{"/Src/x.c", "/src/y.c", "x.c", "y.c"},
                      // Only a to z fold: other bytes must match exactly.
                      TitleCase{"/\xc3\x84/x", "/\xc3\xa4/x", "/\xc3\x84/x", "/\xc3\xa4/x"},
                      TitleCase{"/p/x.c", "/p/sub/x.c", "/p/x.c", "/p/sub/x.c"},
                      TitleCase{"x.c", "y.c", "x.c", "y.c"}));

}  // namespace
}  // namespace zw
