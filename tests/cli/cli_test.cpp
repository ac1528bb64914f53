/*
 * Runs the built program as a shell command and checks its exit status, its standard error and its
 * standard output byte for byte. RunProgram quotes each argument and passes the line to
 * RunCommand, which redirects both streams into scratch files and reads them back. Every test
 * therefore goes through a real process and real files. The cases cover option errors and exit
 * statuses 0, 1 and 2, the JSON records of --records, the columns and colours of --print, unusual
 * bytes in the input, labels, settings files beside a copied program, and input from pipes and
 * standard input.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace zw {
namespace {

// status is the exit code, or -1 when the shell did not exit normally, as decided in RunCommand.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads the whole file in binary mode, so CR, NUL and invalid UTF-8 survive. A missing file gives
// an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Wraps the argument in single quotes for the shell, writing each quote inside as close quote,
// escaped quote, reopen. For example, it's becomes 'it'\''s'.
std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a shell command (with a shell redirection of standard output, if given) and
// collects what it wrote.
Outcome RunCommand(std::string command, const std::string& stdoutTarget = "") {
    // The scratch directory is static, so every call reuses and overwrites the same out and err
    // files.
    static test::TempFiles scratch;
    const std::string out = (scratch.Dir() / "out").string();
    const std::string err = (scratch.Dir() / "err").string();
    // A given stdoutTarget is pasted in unquoted, so it can be a redirection target such as &-
    // (making >&-) or a device path.
    command += " >" + (stdoutTarget.empty() ? Quote(out) : stdoutTarget) + " 2>" + Quote(err);
    // std::system returns a wait status, and WIFEXITED and WEXITSTATUS extract the exit code from
    // it.
    const int raw = std::system(command.c_str());
    // Output is read back only when it went to the scratch file; with any other target, out stays
    // empty.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, stdoutTarget.empty() ? Slurp(out) : "",
            Slurp(err)};
}

// Runs the program with the arguments and collects what it wrote.
Outcome RunProgram(const std::vector<std::string>& args, const std::string& stdoutTarget = "",
                   const std::string& program = ZWILLINE_PROGRAM) {
    std::string command = Quote(program);
    // Each argument is quoted, so spaces, quotes and shell characters reach the program unchanged.
    for (const std::string& arg : args) command += " " + Quote(arg);
    return RunCommand(command, stdoutTarget);
}

class CommandLine : public testing::Test {
protected:
    std::string File(const std::string& name, const std::string& bytes) {
        return files.Write(name, bytes);
    }
    test::TempFiles files;
};

TEST_F(CommandLine, ExitStatusAndMessages) {
    const std::string a = File("a", "x\ny\n");
    const std::string b = File("b", "x\nz\n");
    const std::string missing = (files.Dir() / "missing").string();
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {"identical", {"--print", a, a}, 0, ""},
        {"different", {"--print", a, b}, 1, ""},
        {"missing file",
         {"--print", a, missing},
         2,
         "zwilline: " + missing + ": No such file or directory\n"},
        {"directory",
         {"--records", files.Dir().string(), a},
         2,
         "zwilline: " + files.Dir().string() + ": is a directory\n"},
        {"device read as a copy", {"--print", "/dev/null", a}, 1, ""},
        {"unknown option",
         {"--print", "--bogus", a, b},
         2,
         "zwilline: unknown option '--bogus'\nTry 'zwilline --help'.\n"},
        {"missing number",
         {"--print", a, b, "--tab-size"},
         2,
         "zwilline: --tab-size: missing number\nTry 'zwilline --help'.\n"},
        {"bad number",
         {"--print", "--min-sync", "0", a, b},
         2,
         "zwilline: --min-sync: '0' is not a number from 1 to 65535\nTry 'zwilline --help'.\n"},
        {"one file",
         {"--print", a},
         2,
         "zwilline: expected two files, OLD and NEW\nTry 'zwilline --help'.\n"},
        {"three labels",
         {"--print", "-L", "1", "--label", "2", "--label=3", a, b},
         2,
         "zwilline: at most two labels, for OLD and NEW\nTry 'zwilline --help'.\n"},
        {"missing label",
         {"--print", a, b, "-L"},
         2,
         "zwilline: -L: missing label\nTry 'zwilline --help'.\n"},
        {"file named like an option",
         {"--print", "--", "-x", a},
         2,
         "zwilline: -x: No such file or directory\n"},
    };
    // --defaults is inserted right after the first argument. Each case then ignores any settings
    // file but keeps its own order of arguments, which the missing number and missing label cases
    // need because their option comes last.
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 1, "--defaults");
        const Outcome outcome = RunProgram(args);
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_EQ(outcome.err, c.message) << c.name;
    }
}

TEST_F(CommandLine, WriteErrorsAreTrouble) {
    const std::string a = File("a", "x\n");
    // Writing to /dev/full fails with no space left, and that must give status 2 instead of the
    // comparison's 0.
    EXPECT_EQ(RunProgram({"--print", "--defaults", a, a}, "/dev/full").status, 2);
    // '&-' closes standard output, so every write fails, and the error message must say so.
    const Outcome closed = RunProgram({"--records", "--defaults", a, a}, "&-");
    EXPECT_EQ(closed.status, 2);
    EXPECT_NE(closed.err.find("write error"), std::string::npos);
}

TEST_F(CommandLine, RecordsOfTheLettersExample) {
    const Outcome outcome = RunProgram({"--records", "--defaults", "--composite",
                                        File("old", test::Letters("ABCDEFGHIJ")),
                                        File("new", test::Letters("ABXDYFGHIJ"))});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(
        outcome.out.substr(0, outcome.out.find("\n{\"kind\":\"common\",\"flags\":1,\"old\":4")),
        "{\"kind\":\"common\",\"flags\":1,\"old\":1,\"new\":1,\"row\":0,\"text\":\" A\\n\"}\n"
        "{\"kind\":\"common\",\"flags\":1,\"old\":2,\"new\":2,\"row\":1,\"text\":\" B\\n\"}\n"
        "{\"kind\":\"old\",\"flags\":1,\"old\":3,\"new\":0,\"row\":2,\"text\":\" C\\n\"}\n"
        "{\"kind\":\"new\",\"flags\":1,\"old\":0,\"new\":3,\"row\":3,\"text\":\" X\\n\"}");
}

TEST_F(CommandLine, OptionsOverrideTheDefaults) {
    const std::string a = File("a", "If\tx\n");
    const std::string b = File("b", "if x\n");
    const Outcome outcome = RunProgram(
        {"--records", "--defaults", "--ignore-case", "--ignore-space", "--tab-size", "2", a, b});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out,
              "{\"kind\":\"common\",\"flags\":7,\"old\":1,\"new\":1,\"row\":0,"
              "\"text\":\" If  x\\n\\u001a if x\\n\"}\n");
}

// The matching follows the settings file, and --anchored or --no-anchored after it: on a
// block inserted beyond the look-ahead only the anchored matching lists just the new lines.
TEST_F(CommandLine, AnchoredOptionChoosesTheMatching) {
    // The program is copied into the temporary directory so that the settings file written there
    // sits beside it.
    const std::string program = (files.Dir() / "zwilline").string();
    std::filesystem::copy_file(ZWILLINE_PROGRAM, program);
    std::string oldText;
    std::string inserted;
    // The multipliers make every line distinct, so each inserted line can only be listed as added.
    for (int i = 0; i < 300; ++i) oldText += "old line " + std::to_string(i * 7919) + "\n";
    for (int i = 0; i < 80; ++i) inserted += "inserted " + std::to_string(i * 104729) + "\n";
    const std::string a = File("a", oldText);
    // The 80 new lines go in after the first line end past byte 1000, partway through the 300
    // lines.
    const std::size_t middle = oldText.find('\n', 1000) + 1;
    const std::string b = File("b", oldText.substr(0, middle) + inserted + oldText.substr(middle));
    const auto changed = [&](std::vector<std::string> args) {
        // --max-compare 20 sets a look-ahead far shorter than the 80-line block.
        args.insert(args.begin(), {"--records", "--composite", "--max-compare", "20"});
        args.insert(args.end(), {a, b});
        const std::string out = RunProgram(args, "", program).out;
        std::int64_t count = 0;
        for (std::size_t at = out.find("\"kind\":\""); at != std::string::npos;
             at = out.find("\"kind\":\"", at + 1)) {
            // Counts records whose kind is not common: 8 is the length of "kind":" and 6 the
            // length of common.
            count += out.compare(at + 8, 6, "common") != 0;
        }
        return count;
    };
    EXPECT_GT(changed({"--defaults"}), 80);
    EXPECT_EQ(changed({"--defaults", "--anchored"}), 80);
    // The settings file is used only by the last two calls, which drop --defaults: Anchored=1
    // alone anchors the matching, and --no-anchored after it turns anchoring off again.
    File("zwilin.ini", "[Match Params]\nAnchored=1\n");
    EXPECT_EQ(changed({}), 80);
    EXPECT_GT(changed({"--no-anchored"}), 80);
}

// Without --defaults the options come from the settings file in the program's directory.
TEST_F(CommandLine, ReadsTheSettingsFileBesideTheProgram) {
    const std::string program = (files.Dir() / "zwilline").string();
    std::filesystem::copy_file(ZWILLINE_PROGRAM, program);
    // With IgnoreCase from the file, ABC and abc match and the status is 0. With --defaults the
    // file is ignored, they differ and the status is 1.
    File("zwilin.ini", "[Match Options]\nIgnoreCase=1\n");
    const std::string a = File("a", "ABC\n");
    const std::string b = File("b", "abc\n");
    EXPECT_EQ(RunProgram({"--records", a, b}, "", program).status, 0);
    EXPECT_EQ(RunProgram({"--records", "--defaults", a, b}, "", program).status, 1);
}

struct BadInput {
    const char* name;
    std::string oldBytes;
    std::string newBytes;
    int status;
    std::string records;  // the "text" values, one per record, as written
};

class BadInputs : public CommandLine, public testing::WithParamInterface<BadInput> {};

// Only the texts of the records, in order: "text" values joined by '|'.
std::string Texts(const std::string& jsonLines) {
    // Takes the text from after "text":" up to the line's end, less the two closing characters
    // quote and brace, so escapes stay as written. This expects text to be the last field of each
    // record.
    std::string texts;
    std::istringstream lines(jsonLines);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find("\"text\":\"") + 8;
        if (!texts.empty()) texts += "|";
        texts += line.substr(at, line.size() - at - 2);
    }
    return texts;
}

TEST_P(BadInputs, ListedWholeAndExact) {
    const BadInput& c = GetParam();
    const Outcome outcome = RunProgram({"--records", "--defaults", "--composite",
                                        File("old", c.oldBytes), File("new", c.newBytes)});
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(Texts(outcome.out), c.records);
    EXPECT_EQ(outcome.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputs,
    testing::Values(
        BadInput{"EmptyAgainstEmpty", "", "", 0, ""},
        BadInput{"EmptyAgainstLines", "", "a\nb\nc\n", 1, " a\\n| b\\n| c\\n"},
        BadInput{"MissingFinalLineFeed", "a\nb", "a\nb\n", 0, " a\\n| b\\n"},
        BadInput{"CarriageReturnsOnly", "a\rb\r", "a\rb\r", 0, " a\\rb\\r\\n"},
        BadInput{"CrLfAgainstLf", "a\r\n", "a\n", 1, " a\\r\\n| a\\n"},
        BadInput{"NulKept", std::string("a\0b\nc\n", 6), "c\n", 1, " a\\u0000b\\n| c\\n| c\\n"},
        BadInput{"EndOfTextBytes",
                 "a\x1A"
                 "b\x1A"
                 "c\n\x1A",
                 "a\n", 1, " a\\u00feb\\u001ac\\n| a\\n"},
        BadInput{"InvalidUtf8", "\xff\xfe\xc3\n", "\xc3\xa9\n", 1,
                 " \\u00ff\\u00fe\\u00c3\\n| \xc3\xa9\\n"},
        BadInput{
            "EscapesAmongPlainText",
            "0123456\"89abcdef\\ghijklm\x01nopqrstu\xc3\xa9vwxyz\xff-abcdefghijk\n", "", 1,
            " 0123456\\\"89abcdef\\\\ghijklm\\u0001nopqrstu\xc3\xa9vwxyz\\u00ff-abcdefghijk\\n"},
        BadInput{"ByteOrderMarkIsText", "\xef\xbb\xbfx\n", "x\n", 1, " \xef\xbb\xbfx\\n| x\\n"},
        BadInput{"ManyTabsGrow", std::string(199, '\t') + "\n", "", 1,
                 " " + std::string(1592, ' ') + "\\n"}),
    [](const testing::TestParamInfo<BadInput>& info) { return info.param.name; });

// Each row holds the old number, the new number, then the text. A blank number column marks the
// side a line is missing from.
TEST_F(CommandLine, PrintShowsTheCompositeColumns) {
    const Outcome outcome = RunProgram({"--print", "--defaults", "--color=never", "--separate",
                                        File("old", "same\ngone\n"), File("new", "same\nnew\n")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out,
              "     1     1 same\n"
              "     2       gone\n"
              "           2 new\n");
    // With colour, a deleted line is wrapped in the SGR codes for struck-out red and an added line
    // in green, each reset at the end of the line.
    const Outcome colored =
        RunProgram({"--print", "--defaults", "--color=always", File("o", "x\n"), File("n", "y\n")});
    EXPECT_EQ(colored.out,
              "     1      \x1b[9;31m x\x1b[0m\n"
              "           1\x1b[32m y\x1b[0m\n");
}

// A changed word, a pair that differs only by its line end, and lines too unlike to pair.
const char* const MarkedOld = "same\nint count = 0;\nend\r\n{\n";
const char* const MarkedNew = "same\nint total = 0;\nend\nreturn 1;\n";

TEST_F(CommandLine, RecordsCarrySpansAndTheMarker) {
    const Outcome outcome = RunProgram(
        {"--records", "--defaults", "--composite", File("old", MarkedOld), File("new", MarkedNew)});
    EXPECT_EQ(outcome.status, 1);
    // Spans count characters of the text including its leading blank: in ' int count = 0;' the
    // span [5,10] covers count. The pair that differs only by its line end carries different flags
    // from the other records.
    EXPECT_EQ(
        outcome.out,
        "{\"kind\":\"common\",\"flags\":1,\"old\":1,\"new\":1,\"row\":0,\"text\":\" same\\n\"}\n"
        "{\"kind\":\"old\",\"flags\":1,\"old\":2,\"new\":0,\"row\":1,\"spans\":[[5,10]],"
        "\"text\":\" int count = 0;\\n\"}\n"
        "{\"kind\":\"old\",\"flags\":5,\"old\":3,\"new\":0,\"row\":2,\"text\":\" end\\r\\n\"}\n"
        "{\"kind\":\"old\",\"flags\":1,\"old\":4,\"new\":0,\"row\":3,\"text\":\" {\\n\"}\n"
        "{\"kind\":\"new\",\"flags\":1,\"old\":0,\"new\":2,\"row\":4,\"spans\":[[5,10]],"
        "\"text\":\" int total = 0;\\n\"}\n"
        "{\"kind\":\"new\",\"flags\":5,\"old\":0,\"new\":3,\"row\":5,\"text\":\" end\\n\"}\n"
        "{\"kind\":\"new\",\"flags\":1,\"old\":0,\"new\":4,\"row\":6,\"text\":\" return "
        "1;\\n\"}\n");
}

// Changed characters show in reverse video only with colours; the marker shows either way.
TEST_F(CommandLine, PrintShowsChangesAndTheMarker) {
    const std::string oldFile = File("old", MarkedOld);
    const std::string newFile = File("new", MarkedNew);
    const Outcome plain =
        RunProgram({"--print", "--defaults", "--color=never", "--composite", oldFile, newFile});
    EXPECT_EQ(plain.out,
              "     1     1 same\n"
              "     2       int count = 0;\n"
              "     3      ~end\n"
              "     4       {\n"
              "           2 int total = 0;\n"
              "           3~end\n"
              "           4 return 1;\n");
    const Outcome colored =
        RunProgram({"--print", "--defaults", "--color=always", "--composite", oldFile, newFile});
    // Within a coloured line the changed word is set in reverse video with 7 and restored with 27,
    // matching the record's span [5,10].
    EXPECT_NE(colored.out.find("\x1b[9;31m int \x1b[7mcount\x1b[27m = 0;\x1b[0m\n"),
              std::string::npos);
    EXPECT_NE(colored.out.find("\x1b[32m int \x1b[7mtotal\x1b[27m = 0;\x1b[0m\n"),
              std::string::npos);
    EXPECT_NE(colored.out.find("\x1b[9;31m~end\x1b[0m\n"), std::string::npos);
}

// Past 999,999 lines both columns widen for the whole listing, so the texts of common,
// deleted and added rows still start in one column.
TEST_F(CommandLine, PrintKeepsTheTextInOneColumnPastAMillionLines) {
    constexpr int Lines = 1'000'001;
    std::string oldBytes;
    oldBytes.reserve(2 * Lines);
    for (int i = 0; i < Lines; ++i) oldBytes += "a\n";
    std::string newBytes = oldBytes;
    newBytes[2 * (999'999 - 1)] = 'b';
    const Outcome outcome = RunProgram(
        {"--print", "--defaults", "--color=never", File("old", oldBytes), File("new", newBytes)});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out.substr(outcome.out.find("  999998  999998")),
              "  999998  999998 a\n"
              "  999999         a\n"
              "          999999 b\n"
              " 1000000 1000000 a\n"
              " 1000001 1000001 a\n");
    EXPECT_EQ(outcome.out.substr(0, 19), "       1       1 a\n");
    // Each row is 19 bytes: two 8-wide number columns, a blank, the letter and a line feed. The
    // changed line adds one row, giving 19 × 1,000,002 bytes.
    EXPECT_EQ(outcome.out.size(), std::size_t{19} * (Lines + 1));
}

// The lines both files begin with are printed straight from the file, before the engine
// lists the rest: they must read exactly as the engine would list them, under the options.
TEST_F(CommandLine, PrintListsTheCommonHeadAsTheEngineDoes) {
    using namespace std::string_literals;
    // The s suffix makes these std::string literals, which keep the embedded NUL. In the expected
    // listing the tab between quotes stays a tab while the others expand, and the CR LF line is
    // listed with a plain line feed.
    const std::string head =
        "a\tb\n\"x\ty\"\tz\r\n\x1A"
        "1\x1A"
        "2\nn\0ul\n"s;
    const std::string headListed =
        "     1     1 a       b\n"
        "     2     2 \"x\ty\"   z\n"
        "     3     3 \xFE"
        "1\x1A"
        "2\n"
        "     4     4 n\0ul\n"s;
    const struct {
        const char* name;
        std::string oldBytes;
        std::string newBytes;
        std::vector<std::string> options;
        int status;
        std::string listing;
    } cases[] = {
        {"tabs, quotes, CR LF, 0x1A and NUL",
         head + "old\n",
         head + "new\n",
         {},
         1,
         headListed + "     5       old\n           5 new\n"},
        {"tab size",
         "\ta\nx\n",
         "\ta\ny\n",
         {"--tab-size", "3"},
         1,
         "     1     1    a\n     2       x\n           2 y\n"},
        // The matching ends a block that starts at a file's first line by a rule of its own:
        // the line after the head must not be listed as such a first line.
        {"insertion after the head",
         "h\nc\n",
         "h\nd\nc\n",
         {},
         1,
         "     1     1 h\n           2 d\n     2     3 c\n"},
        {"equal under the options after the head",
         "x\nA\nb\n",
         "x\na\nb\n",
         {"--ignore-case"},
         0,
         "     1     1 x\n     2     2~a\n     3     3 b\n"},
        {"same without a last line feed",
         "a\nb",
         "a\nb",
         {},
         0,
         "     1     1 a\n     2     2 b\n"},
        {"end-of-text byte after the last line", "a\n", "a\n\x1A", {}, 0, "     1     1 a\n"},
    };
    for (const auto& c : cases) {
        // --color=never keeps escape sequences out of the listing. Each case's options come next,
        // then the two files.
        std::vector<std::string> args = {"--print", "--defaults", "--color=never"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(File("old", c.oldBytes));
        args.push_back(File("new", c.newBytes));
        const Outcome outcome = RunProgram(args);
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_EQ(outcome.out, c.listing) << c.name;
    }
}

// As diff -L: the first label names Old, the second New; a side without one is named as
// given. The header comes before the listing, also when the files are the same.
TEST_F(CommandLine, LabelsNameTheFiles) {
    const std::string a = File("a", "x\n");
    const std::string b = File("b", "y\n");
    const std::string listing = "     1       x\n           1 y\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {"two labels", {"--print", "-L", "a/f", "-L", "b/f", a, b}, "--- a/f\n+++ b/f\n" + listing},
        {"one label", {"--print", "--label=old", a, b}, "--- old\n+++ " + b + "\n" + listing},
        {"same file", {"--print", "--label", "x", a, a}, "--- x\n+++ " + a + "\n     1     1 x\n"},
        {"records",
         {"--records", "-L", "a \"1\"", "-L", "b\t2", a, a},
         "{\"labels\":{\"old\":\"a \\\"1\\\"\",\"new\":\"b\\t2\"}}\n"
         "{\"kind\":\"common\",\"flags\":1,\"old\":1,\"new\":1,\"row\":0,\"text\":\" x\\n\"}\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // The fixed options go after the first argument, keeping each case's order of labels and
        // files.
        args.insert(args.begin() + 1, {"--defaults", "--color=never"});
        EXPECT_EQ(RunProgram(args).out, c.out) << c.name;
    }
}

// Standard input, pipes and FIFOs are compared through private copies in $TMPDIR, which
// are gone when the program ends, whatever its status.
TEST_F(CommandLine, StandardInputAndPipesAreReadThroughCopies) {
    const std::string spool = (files.Dir() / "spool").string();
    std::filesystem::create_directory(spool);
    // The program, the second file, the FIFO path and TMPDIR are set as variables on the same
    // command line that starts bash, so every script can refer to them.
    const std::string setUp = "ZW=" + Quote(ZWILLINE_PROGRAM) + " B=" + Quote(File("b", "a\nc\n")) +
                              " F=" + Quote((files.Dir() / "fifo").string()) +
                              " TMPDIR=" + Quote(spool);
    const std::string listing = "     1     1 a\n     2       b\n           2 c\n";
    const struct {
        const char* name;
        std::string script;  // zw runs the program with --print --defaults
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"standard input", "printf 'a\\nb\\n' | zw - \"$B\"", 1, listing, ""},
        {"process substitution", "zw <(printf 'a\\nb\\n') \"$B\"", 1, listing, ""},
        {"/dev/stdin", "printf 'a\\nb\\n' | zw /dev/stdin \"$B\"", 1, listing, ""},
        {"FIFO", "mkfifo \"$F\" && { printf 'a\\nb\\n' >\"$F\" & } && zw \"$F\" \"$B\"", 1, listing,
         ""},
        {"standard input as New, labelled", "printf 'a\\nc\\n' | zw -L old -L new \"$B\" -", 0,
         "--- old\n+++ new\n     1     1 a\n     2     2 c\n", ""},
        {"standard input twice", "zw - - </dev/null", 2, "",
         "zwilline: -: standard input can be read only once\n"},
        {"trouble after the copy", "printf 'a\\n' | zw - \"$B/x\"", 2, "",
         "zwilline: " + files.Dir().string() + "/b/x: Not a directory\n"},
    };
    for (const auto& c : cases) {
        // The FIFO is removed before each case so that mkfifo can create it again.
        std::filesystem::remove(files.Dir() / "fifo");
        // zw is a shell function that adds the fixed options, so each script names only its
        // inputs.
        const std::string script =
            "zw() { \"$ZW\" --print --defaults --color=never \"$@\"; }; " + c.script;
        const Outcome outcome = RunCommand(setUp + " bash -c " + Quote(script));
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_EQ(outcome.out, c.out) << c.name;
        EXPECT_EQ(outcome.err, c.err) << c.name;
        // Checked after every case, so a copy left behind is reported under the name of the case
        // that left it.
        EXPECT_TRUE(std::filesystem::is_empty(spool)) << c.name;
    }
}

}  // namespace
}  // namespace zw
