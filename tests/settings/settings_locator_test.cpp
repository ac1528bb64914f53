// Where the windows and the command line look for the settings file.
#include "app/settings/settings_locator.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zw {
namespace {

namespace fs = std::filesystem;

TEST(SettingsLocatorTest, ProgramDirectoryOfTheProgramFile) {
    const struct {
        const char* programFile;
        const char* directory;
    } cases[] = {
        {"/opt/zwilline/bin/zwilline", "/opt/zwilline/bin/"},
        {"/zwilline", "/"},
        {"bin/zwilline", "bin/"},
        {"zwilline", ""},
    };
    // The directory keeps everything up to and including the last slash, so /zwilline gives / and
    // a bare name gives the empty string.
    for (const auto& c : cases) EXPECT_EQ(ProgramDirectory(c.programFile), c.directory);
}

// The rule, with the file system's answers given: beside the program when the file is there
// or the folder is writable, else the user's configuration directory.
TEST(SettingsLocatorTest, BesideTheProgramOrInTheConfigurationDirectory) {
    // Rules shown by the rows: a slash is added after a program directory that lacks one, and none
    // after the empty current directory. A relative XDG value is ignored and HOME/.config is used
    // instead. A final slash in either variable is not doubled. With neither variable set, the
    // program directory is used even though it is read-only.
    const struct {
        const char* name;
        const char* programDirectory;
        bool fileBeside;
        bool writable;
        const char* configHome;
        const char* home;
        const char* settings;
    } cases[] = {
        {"writable folder", "/opt/zw/bin", false, true, "/c", "/h", "/opt/zw/bin/zwilin.ini"},
        {"file in a read-only folder", "/usr/bin/", true, false, "/c", "/h", "/usr/bin/zwilin.ini"},
        {"writable current directory", "", false, true, "/c", "/h", "zwilin.ini"},
        {"relative folder", "bin", false, true, "", "/h", "bin/zwilin.ini"},
        {"read-only, XDG set", "/usr/bin/", false, false, "/c", "/h", "/c/zwilline/zwilin.ini"},
        {"XDG with final slash", "/usr/bin/", false, false, "/c/", "/h", "/c/zwilline/zwilin.ini"},
        {"XDG unset", "/usr/bin/", false, false, "", "/home/u",
         "/home/u/.config/zwilline/zwilin.ini"},
        {"XDG relative", "/usr/bin/", false, false, "c", "/home/u",
         "/home/u/.config/zwilline/zwilin.ini"},
        {"HOME with final slash", "/usr/bin/", false, false, "", "/",
         "/.config/zwilline/zwilin.ini"},
        {"neither XDG nor HOME", "/usr/bin/", false, false, "", "", "/usr/bin/zwilin.ini"},
    };
    for (const auto& c : cases) {
        // Where a file is beside the program, it is the one expected.
        const SettingsLookup lookup{
            .ProgramDirectory = c.programDirectory,
            .ConfigHome = c.configHome,
            .Home = c.home,
            .Exists = [&](const std::string& path) { return c.fileBeside && path == c.settings; },
            .Writable =
                [&](const std::string& dir) { return c.writable && dir == c.programDirectory; },
        };
        // Writable matches only the directory string exactly as given. So LocateSettingsFile must
        // ask about bin, not bin/, and about the empty string for the current directory.
        EXPECT_EQ(LocateSettingsFile(lookup), c.settings) << c.name;
    }
}

// The same rule against real folders and permissions. Root may write into any folder, so the
// lookups run in a child that has dropped to an unprivileged user.
TEST(SettingsLocatorTest, PermissionsOfRealFolders) {
    // Three program folders are checked: one fully open, one read-only, and one read-only that
    // already holds a settings file.
    std::string pattern = (fs::temp_directory_path() / "zwilline-locator-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const struct {
        const char* folder;
        fs::perms mode;
        bool fileBeside;
        bool expectBeside;
    } cases[] = {
        {"portable", fs::perms::all, false, true},
        {"installed", fs::perms(0555), false, false},
        {"installed-with-file", fs::perms(0555), true, true},
    };
    for (const auto& c : cases) {
        fs::create_directory(root / c.folder);
        // The file is written while the folder is still writable, before its mode is narrowed.
        if (c.fileBeside) std::ofstream(root / c.folder / "zwilin.ini") << "[View]\n";
        fs::permissions(root / c.folder, c.mode);
    }
    // The unprivileged child must be able to search the parent folder.
    fs::permissions(root, fs::perms(0755));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        int row = 0;
        for (const auto& c : cases) {
            ++row;
            const fs::path folder = root / c.folder;
            const std::string expected = c.expectBeside
                                             ? (folder / "zwilin.ini").string()
                                             : (root / "config/zwilline/zwilin.ini").string();
            const SettingsLookup lookup{.ProgramDirectory = folder.string(),
                                        .ConfigHome = (root / "config").string()};
            // A mismatch exits with its row number, so the parent can tell which case failed.
            if (LocateSettingsFile(lookup) != expected) ::_exit(row);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Write permission is restored before removal, since entries inside a 0555 folder cannot be
    // deleted otherwise. The status is asserted only after cleanup, because a failed ASSERT
    // returns from the test at once.
    for (const auto& c : cases) fs::permissions(root / c.folder, fs::perms::all);
    fs::remove_all(root);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 to 3: the row that failed; 100: could not drop root";
}

}  // namespace
}  // namespace zw
