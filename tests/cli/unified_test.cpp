// The unified diff of the command line: patch and git apply rebuild the New file from it
// byte for byte, and where the files leave no choice of alignment it reads as diff -u's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/shell_fixture.h"
#include "tests/engine/engine_fixture.h"

namespace zw {
namespace {

namespace fs = std::filesystem;

using test::Quote;
using test::Shell;
using test::Slurp;

// Ten thousand lines of words with scattered edits of the kinds the benchmark pairs hold:
// changed, deleted and inserted lines and blocks, and a block moved.
std::pair<std::string, std::string> EditedPair() {
    // A fixed seed gives the same pair on every run, so a failure can be repeated.
    std::mt19937 random(15);
    // With 5000 words and three per line, lines seldom repeat, which keeps the alignment mostly
    // plain.
    const auto word = [&] { return "w" + std::to_string(random() % 5000); };
    std::vector<std::string> lines;
    for (int i = 0; i < 10'000; ++i) lines.push_back(word() + " " + word() + " " + word() + "\n");
    std::vector<std::string> edited = lines;
    for (std::size_t at = 40; at + 20 < edited.size(); at += 20 + random() % 80) {
        switch (random() % 4) {
            case 0:
                edited[at] = word() + "\n";
                break;
            case 1:
                // Removes 1 to 5 lines.
                edited.erase(edited.begin() + at, edited.begin() + at + 1 + random() % 5);
                break;
            case 2:
                // Inserts 1 to 5 copies of the same new line, because word() is evaluated only
                // once here.
                edited.insert(edited.begin() + at, 1 + random() % 5, word() + "\n");
                break;
            default:
                // Rotates lines at..at+8 by three, so the first three lines move past the next
                // six, forming a moved block.
                std::rotate(edited.begin() + at, edited.begin() + at + 3, edited.begin() + at + 9);
        }
    }
    std::string oldText;
    std::string newText;
    for (const std::string& line : lines) oldText += line;
    for (const std::string& line : edited) newText += line;
    return {oldText, newText};
}

struct Pair {
    const char* name;
    std::string oldBytes;
    std::string newBytes;
    // Extra options, each quoted and placed after the context option.
    std::vector<std::string> options = {};
};

class UnifiedDiff : public testing::Test {
protected:
    // Runs the program on the pair with the options; its status, and its output in "patch".
    int WritePatch(const Pair& pair, const std::string& context) {
        std::string line = Quote(ZWILLINE_PROGRAM) + " --defaults " + context;
        for (const std::string& option : pair.options) line += " " + Quote(option);
        // The labels a/f and b/f let git apply strip its default leading component and patch plain
        // f, the file Applied writes.
        line += " -L a/f -L b/f " + Quote(files.Write("old", pair.oldBytes)) + " " +
                Quote(files.Write("new", pair.newBytes)) + " >" + Quote(Path("patch"));
        return Shell(line);
    }
    // The Old file rebuilt in a folder of its own by the command, run there.
    std::string Applied(const std::string& folder, const std::string& command,
                        const std::string& oldBytes) {
        fs::create_directories(Path(folder));
        files.Write(folder + "/f", oldBytes);
        const int status =
            Shell("cd " + Quote(Path(folder)) + " && " + command + " " + Quote(Path("patch")));
        EXPECT_EQ(status, 0) << command;
        return Slurp(Path(folder + "/f"));
    }
    std::string Path(const std::string& name) const { return (files.Dir() / name).string(); }

    test::TempFiles files;
};

TEST_F(UnifiedDiff, PatchAndGitApplyRebuildTheNewFile) {
    const auto [editedOld, editedNew] = EditedPair();
    std::string far;
    for (char c = 'a'; c <= 'z'; ++c) far += std::string(1, c) + "\n";
    std::string farEdited = far;
    farEdited[2] = 'B';
    farEdited[16] = 'I';
    farEdited[48] = 'Y';
    const Pair pairs[] = {
        {"edits", "a\nb\nc\nd\ne\n", "a\nc\nD\ne\nf\n"},
        {"empty Old", "", "a\nb\n"},
        {"empty New", "a\nb\n", ""},
        {"Old lacks the final line feed", "a\nb", "a\nb\n"},
        {"New lacks the final line feed", "a\nb\n", "a\nb"},
        {"both lack it, last lines differ", "a\nb", "a\nc"},
        {"both lack it, last lines agree", "x\nb", "y\nb"},
        {"CR LF", "a\r\nb\r\nc\r\n", "a\r\nB\r\nc\r\n"},
        {"CR LF against LF", "a\r\nb\r\n", "a\nb\n"},
        {"mixed line ends", "a\r\nb\nc\r\nd\n", "a\nb\r\nc\r\nd\n"},
        {"NUL bytes", std::string("a\0b\nc\n\0\n", 8), std::string("a\0c\nc\n\0\n", 8)},
        {"invalid UTF-8", "\xff\xfe\n\xc3\nok\n", "\xff\n\xc3\xa9\nok\n"},
        {"0x1A bytes",
         "a\x1a"
         "b\n\x1a",
         "a\x1a"
         "c\n"},
        {"lone 0x1A after the last line", "a\n\x1a", "b\n\x1a"},
        {"one line", "x", "y\n"},
        {"identical", "same\n", "same\n"},
        {"matched only under ignore-case", "Alpha\nbeta\n", "alpha\nbeta\n", {"--ignore-case"}},
        {"matched only under ignore-space", "a b\nc\n", "ab\nc\n", {"--ignore-space"}},
        {"hunks apart and joined", far, farEdited},
        {"edits over ten thousand lines", editedOld, editedNew},
    };
    for (const Pair& pair : pairs) {
        // Each pair is tried with the default context, with none, and with one line.
        for (const std::string context : {"-u", "-U0", "--unified=1"}) {
            SCOPED_TRACE(std::string(pair.name) + " " + context);
            const int status = WritePatch(pair, context);
            // Identical bytes must give status 0 and an empty patch, with nothing to apply.
            if (pair.oldBytes == pair.newBytes) {
                EXPECT_EQ(status, 0);
                EXPECT_EQ(Slurp(Path("patch")), "");
                continue;
            }
            EXPECT_EQ(status, 1);
            // Folders from the previous pair are removed so that stale files cannot pass the
            // check.
            fs::remove_all(Path("patch-run"));
            fs::remove_all(Path("git-run"));
            EXPECT_EQ(Applied("patch-run", "patch -s f <", pair.oldBytes), pair.newBytes);
            // git apply takes hunks without context only when told.
            const std::string gitApply =
                context == "-U0" ? "git apply --unidiff-zero" : "git apply";
            EXPECT_EQ(Applied("git-run", gitApply, pair.oldBytes), pair.newBytes);
        }
    }
}

// Where only one alignment exists, the output is diff -u's, headers and times included.
TEST_F(UnifiedDiff, ReadsAsDiffWhereTheAlignmentIsPlain) {
    std::string lines;
    for (int i = 1; i <= 30; ++i) lines += "line " + std::to_string(i) + "\n";
    std::string edited = lines;
    edited.replace(edited.find("line 2\n"), 7, "line two\n");
    edited.replace(edited.find("line 9\n"), 7, "");
    edited.replace(edited.find("line 25\n"), 0, "new\nnew\n");
    const struct {
        const char* name;
        std::string oldBytes;
        std::string newBytes;
        std::string context;
    } cases[] = {
        {"joined and separate hunks", lines, edited, "-u"},
        {"no context", lines, edited, "-U0"},
        {"one line of context", lines, edited, "-U 1"},
        {"context past both ends", lines, edited, "-U50"},
        {"empty Old", "", "a\n", "-u"},
        {"empty New", "a\nb\n", "", "-U0"},
        {"missing final line feed", "a\nb", "a\nb\nc", "-u"},
    };
    for (const auto& c : cases) {
        const std::string oldFile = Quote(files.Write("old", c.oldBytes));
        const std::string newFile = Quote(files.Write("new", c.newBytes));
        // diff's exit status is ignored; its output is only the reference.
        Shell("diff " + c.context + " " + oldFile + " " + newFile + " >" + Quote(Path("diff")));
        EXPECT_EQ(Shell(Quote(ZWILLINE_PROGRAM) + " --defaults " + c.context + " " + oldFile + " " +
                        newFile + " >" + Quote(Path("zw"))),
                  1)
            << c.name;
        EXPECT_EQ(Slurp(Path("zw")), Slurp(Path("diff"))) << c.name;
    }
}

TEST_F(UnifiedDiff, TroubleEndsWithStatusTwo) {
    const std::string a = Quote(files.Write("a", "x\n"));
    const std::string b = Quote(files.Write("b", "y\n"));
    const std::string program = Quote(ZWILLINE_PROGRAM) + " --defaults ";
    const std::string err = " 2>" + Quote(Path("err"));
    // Writing to /dev/full fails, so the program must report status 2 rather than success.
    EXPECT_EQ(Shell(program + "-u " + a + " " + b + " >/dev/full" + err), 2);
    EXPECT_EQ(Shell(program + "-u " + a + " " + b + " >&-" + err), 2);
    // The err file is rewritten on each run, so this checks the message from the closed-output run
    // just above.
    EXPECT_NE(Slurp(Path("err")).find("write error"), std::string::npos);
    EXPECT_EQ(Shell(program + "-U x " + a + " " + b + err), 2);
    EXPECT_EQ(Slurp(Path("err")),
              "zwilline: -U: 'x' is not a number of lines\nTry 'zwilline --help'.\n");
    // A missing New file is trouble too, and also ends with status 2.
    EXPECT_EQ(Shell(program + "-u " + a + " " + Quote(Path("missing")) + err), 2);
}

}  // namespace
}  // namespace zw
