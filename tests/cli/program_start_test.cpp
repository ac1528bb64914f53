// How the program starts from a shell: help, version, wrong arguments and a missing display
// end before any window, and the command line finds the settings file by the same rule as the
// windows.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace zw {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a command with no display, after the environment changes ("-u NAME" to unset,
// "NAME=value" to set) given to env(1), and collects what the command wrote (standard output
// goes to stdoutTarget instead when one is given).
Outcome RunCommand(const std::vector<std::string>& command,
                   const std::vector<std::string>& env = {}, const std::string& stdoutTarget = "") {
    static test::TempFiles scratch;
    std::string line = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
    for (const std::string& word : env) line += " " + word;
    for (const std::string& word : command) line += " " + Quote(word);
    const std::string out = Quote((scratch.Dir() / "out").string());
    line += " >" + (stdoutTarget.empty() ? out : stdoutTarget) + " 2>" +
            Quote((scratch.Dir() / "err").string());
    const int raw = std::system(line.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(scratch.Dir() / "out"),
            Slurp(scratch.Dir() / "err")};
}

std::vector<std::string> Program(std::vector<std::string> args) {
    args.insert(args.begin(), ZWILLINE_PROGRAM);
    return args;
}

TEST(ProgramStart, HelpListsTheFormsAndEveryOption) {
    for (const char* help : {"--help", "-h"}) {
        const Outcome outcome = RunCommand(Program({help}));
        EXPECT_EQ(outcome.status, 0) << help;
        EXPECT_EQ(outcome.err, "") << help;
        EXPECT_TRUE(outcome.out.starts_with(
            "Usage: zwilline [OLD NEW]\n"
            "       zwilline --print|--records|--unified|--html [options] OLD NEW\n"))
            << outcome.out;
        for (const char* option :
             {"--print",          "--records",       "-u, --unified[=N]", "-U N",
              "--html",           "--defaults",      "--color[=WHEN]",    "--ignore-case",
              "--no-ignore-case", "--ignore-space",  "--no-ignore-space", "--full-list",
              "--no-full-list",   "--composite",     "--separate",        "--tab-size N",
              "--min-sync N",     "--max-compare N", "-h, --help",        "--version"}) {
            EXPECT_NE(outcome.out.find(std::string("\n  ") + option), std::string::npos) << option;
        }
    }
    EXPECT_NE(RunCommand(Program({"-h"})).out.find("\nExit status: 0 if the files match, 1 if"),
              std::string::npos);
    EXPECT_EQ(RunCommand(Program({"--help"})).out,
              RunCommand(Program({"--print", "--help", "--bogus"})).out);
    EXPECT_EQ(RunCommand(Program({"--help"}), {}, "/dev/full").status, 2);
}

TEST(ProgramStart, VersionNamesTheProgramAndItsQt) {
    const Outcome outcome = RunCommand(Program({"--version"}));
    EXPECT_EQ(outcome.status, 0);
#if ZW_GUI
    EXPECT_EQ(outcome.out, "zwilline " ZW_VERSION "\nBuilt with Qt " ZW_QT_VERSION "\n");
#else
    EXPECT_EQ(outcome.out, "zwilline " ZW_VERSION "\n");
#endif
}

// Wrong arguments to either form end at once, before a window or a display is needed (with
// no display, windows that started anyway would be reported as such).
TEST(ProgramStart, WrongArgumentsPointToTheHelp) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"unknown option", {"--bogus", "a", "b"}, "unknown option '--bogus'"},
        {"unknown short option", {"-x"}, "unknown option '-x'"},
        {"listing option without a listing",
         {"--ignore-case", "a", "b"},
         "--ignore-case: only with --print, --records, --unified or --html"},
        {"one file for the windows", {"a"}, "expected two files, OLD and NEW, or none"},
        {"three files for the windows",
         {"a", "b", "c"},
         "expected two files, OLD and NEW, or none"},
        {"version after a wrong option",
         {"--tab-size=0", "--version"},
         "--tab-size: '0' is not a number from 1 to 127"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunCommand(Program(c.args));
        EXPECT_EQ(outcome.status, 2) << c.name;
        EXPECT_EQ(outcome.err, "zwilline: " + c.message + "\nTry 'zwilline --help'.\n") << c.name;
        EXPECT_EQ(outcome.out, "") << c.name;
    }
}

// The executable holds no Qt, and the windows' module is loaded only when windows open: the
// forms that answer on the command line start as fast as a plain C++ program.
TEST(ProgramStart, CommandLineFormsLoadNoQt) {
    test::TempFiles files;
    const std::string a = files.Write("a", "one\ntwo\n");
    const std::string b = files.Write("b", "one\n2\n");
    const std::vector<std::vector<std::string>> forms = {
        {"--print", a, b}, {"--records", a, b}, {"--help"}, {"--version"}, {"--bogus"}, {}};
    for (const std::vector<std::string>& form : forms) {
        const Outcome outcome = RunCommand(Program(form), {"LD_DEBUG=libs"});
        const std::string name = form.empty() ? "no display" : form[0];
        EXPECT_NE(outcome.err.find("libc.so"), std::string::npos) << name << ": no loader report";
        EXPECT_EQ(outcome.err.find("libQt"), std::string::npos) << name;
        EXPECT_EQ(outcome.err.find("zwilline-windows"), std::string::npos) << name;
    }
}

// Instead of Qt's abort when no platform plugin can start.
TEST(ProgramStart, WindowsWithoutADisplay) {
#if ZW_GUI
    const char* message = "zwilline: cannot open a display; use --print for a text listing\n";
#else
    const char* message = "zwilline: built without windows; use --print for a text listing\n";
#endif
    for (const auto& env : {std::vector<std::string>{},
                            {"QT_QPA_PLATFORM=xcb"},
                            {"QT_QPA_PLATFORM=wayland", "DISPLAY=:0"}}) {
        const Outcome outcome = RunCommand(Program({}), env);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, message);
    }
}

// The command line reads the file beside the program when it is there or the program's
// folder is writable, and else the one in XDG_CONFIG_HOME. Root may write into any folder, so
// as root the program runs as an unprivileged user.
TEST(ProgramStart, SettingsBesideTheProgramOrInTheConfigurationDirectory) {
    const bool root = ::geteuid() == 0;
    if (root && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "needs setpriv to drop root";
    test::TempFiles files;
    fs::permissions(files.Dir(), fs::perms(0755));
    const std::string a = files.Write("a", "ABC\n");
    const std::string b = files.Write("b", "abc\n");
    const struct {
        const char* name;
        bool writableFolder;
        bool fileBeside;
        const char* readFrom;  // the file that ignores case, or none
    } cases[] = {
        {"writable folder", true, false, "none"},
        {"file in a read-only folder", false, true, "beside"},
        {"read-only folder", false, false, "xdg"},
    };
    for (const auto& c : cases) {
        const fs::path folder = files.Dir() / c.name;
        fs::create_directories(folder);
        fs::create_directories(files.Dir() / "xdg" / "zwilline");
        fs::copy_file(ZWILLINE_PROGRAM, folder / "zwilline");
        const std::string ignoring = "[Match Options]\nIgnoreCase=1\n";
        const std::string minding = "[Match Options]\nIgnoreCase=0\n";
        const std::string readFrom = c.readFrom;
        std::ofstream(files.Dir() / "xdg" / "zwilline" / "zwilin.ini")
            << (readFrom == "xdg" || readFrom == "none" ? ignoring : minding);
        if (c.fileBeside) std::ofstream(folder / "zwilin.ini") << ignoring;
        fs::permissions(folder, c.writableFolder ? fs::perms(0777) : fs::perms(0555));
        std::vector<std::string> command = {(folder / "zwilline").string(), "--records", a, b};
        if (root) {
            command.insert(command.begin(),
                           {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"});
        }
        const Outcome outcome =
            RunCommand(command, {"XDG_CONFIG_HOME=" + Quote((files.Dir() / "xdg").string())});
        EXPECT_EQ(outcome.status, readFrom == "none" ? 1 : 0) << c.name << ": " << outcome.err;
        fs::permissions(folder, fs::perms::all);
    }
}

}  // namespace
}  // namespace zw
