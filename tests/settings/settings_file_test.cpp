// The settings file on disk: where it is, when it is written, and how a save fails safely.
#include "app/settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zw {
namespace {

namespace fs = std::filesystem;

// These are the exact bytes that a save of default Settings writes into a new file: three sections
// with LF line ends.
constexpr const char* kDefaultsText =
    "[View]\nComposite=0\nFullList=1\nBoldForAdd=0\n"
    "[Match Options]\nIgnoreCase=0\nIgnoreWSpace=0\nTabSize=8\n"
    "[Match Params]\nMinSync=4\nMaxCompare=150\nAnchored=0\n";

// A hand-written comment plus a non-default value. A save must keep the other lines, and a failed
// save must leave the file untouched.
constexpr const char* kOldText = "; hand-written\n[Match Options]\nTabSize=3\n";

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer. Each
        // test gets its own fresh directory.
        std::string pattern = (fs::temp_directory_path() / "zwilline-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "zwilin.ini").string();
    }
    void TearDown() override {
        // Some tests leave the directory read-only, and remove_all cannot delete its entries until
        // the owner may write to it again.
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }

    static void Write(const fs::path& path, const std::string& text) {
        // Binary mode keeps the bytes exactly as given, with no line-end translation.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& path) {
        std::ostringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    }
    // Nothing in the directory but the names given.
    void ExpectOnlyEntries(std::initializer_list<const char*> names) const {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            ++count;
            EXPECT_TRUE(std::find_if(names.begin(), names.end(),
                                     [&](const char* name) {
                                         return entry.path().filename() == name;
                                     }) != names.end())
                << "unexpected " << entry.path();
        }
        // Together with the check above, and given distinct names, this count means each given
        // name is present exactly once, so no temporary file was left behind.
        EXPECT_EQ(count, names.size());
    }

    fs::path dir_;
    std::string path_;
};

TEST(SettingsNeedSavingTest, OnlyWhenAppliedOrMissing) {
    for (bool changed : {false, true}) {
        for (bool existed : {false, true}) {
            // Saving is needed after options were applied, or when the file did not exist yet.
            EXPECT_EQ(SettingsNeedSaving(changed, existed), changed || !existed)
                << "changed " << changed << ", existed " << existed;
        }
    }
}

TEST_F(SettingsFileTest, FirstRunLoadsDefaultsAndCreatesTheFile) {
    Settings settings{.TabSize = 2};
    // A missing file makes LoadSettings return false and reset every value to its default, here
    // TabSize from 2 to 8.
    EXPECT_FALSE(LoadSettings(settings, path_));
    EXPECT_EQ(settings.TabSize, 8);

    ASSERT_TRUE(SaveSettings(settings, path_));
    EXPECT_EQ(Read(path_), kDefaultsText);
    EXPECT_TRUE(LoadSettings(settings, path_));
    ExpectOnlyEntries({"zwilin.ini"});
}

TEST_F(SettingsFileTest, SaveThroughSymlinkUpdatesTargetAndKeepsMode) {
    Write(dir_ / "real.ini", kOldText);
    fs::permissions(dir_ / "real.ini", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real.ini", path_);

    // The save must write through the link: the link stays, the target keeps mode 0600 and its
    // comment line, and no temporary file remains.
    ASSERT_TRUE(SaveSettings(Settings{.TabSize = 5}, path_));

    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(fs::status(dir_ / "real.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    Settings read;
    LoadSettings(read, path_);
    EXPECT_EQ(read.TabSize, 5);
    EXPECT_TRUE(Read(dir_ / "real.ini").starts_with("; hand-written\n[Match Options]\n"));
    ExpectOnlyEntries({"zwilin.ini", "real.ini"});
}

TEST_F(SettingsFileTest, StaleTemporaryFileDoesNotBlockTheSave) {
    Write(path_ + ".tmp", "left by a crash");
    fs::permissions(path_ + ".tmp", fs::perms::owner_read);

    // A read-only temporary file left by an earlier save must not stop this save, and it is gone
    // afterwards.
    ASSERT_TRUE(SaveSettings(Settings{}, path_));
    EXPECT_EQ(Read(path_), kDefaultsText);
    ExpectOnlyEntries({"zwilin.ini"});
}

TEST_F(SettingsFileTest, ReadOnlyFileIsNotReplacedEvenByRoot) {
    Write(path_, kOldText);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read);

    // No privilege is dropped here, so the refusal is expected even when the test runs as root,
    // whom the kernel would let write.
    EXPECT_FALSE(SaveSettings(Settings{}, path_));
    EXPECT_EQ(Read(path_), kOldText);
    EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read);
    ExpectOnlyEntries({"zwilin.ini"});
}

TEST_F(SettingsFileTest, DirectoryOfThatNameCountsAsMissingAndCannotBeSaved) {
    fs::create_directory(path_);
    Settings settings{.TabSize = 2};
    EXPECT_FALSE(LoadSettings(settings, path_));
    EXPECT_EQ(settings.TabSize, 8);
    EXPECT_FALSE(SaveSettings(settings, path_));
    EXPECT_TRUE(fs::is_directory(path_));
    ExpectOnlyEntries({"zwilin.ini"});
}

// The configuration directory may not exist before the first save.
TEST_F(SettingsFileTest, FirstSaveCreatesTheFolders) {
    const fs::path nested = dir_ / "config" / "zwilline" / "zwilin.ini";
    ASSERT_TRUE(SaveSettings(Settings{}, nested.string()));
    EXPECT_EQ(Read(nested), kDefaultsText);
    for (const fs::path& folder : {dir_ / "config", dir_ / "config" / "zwilline"}) {
        struct stat info;
        ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
        // The mask keeps the permission bits and drops the file-type bits. Missing folders are
        // created private to the owner.
        EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    }
}

TEST_F(SettingsFileTest, PathThroughARegularFileFailsToSave) {
    Write(dir_ / "plain", "x");
    std::string inside = (dir_ / "plain" / "zwilin.ini").string();
    Settings settings;
    // A path that runs through a regular file can be neither loaded nor saved, and the file in the
    // way stays as it was.
    EXPECT_FALSE(LoadSettings(settings, inside));
    EXPECT_FALSE(SaveSettings(settings, inside));
    EXPECT_EQ(Read(dir_ / "plain"), "x");
}

// A directory the user may not write into, holding a file the user may write: writing in
// place would work, but the safe replacement cannot, and must say so. Root may write
// anywhere, so the save runs in a child that has dropped to an unprivileged user.
TEST_F(SettingsFileTest, UnwritableDirectoryFailsAndKeepsTheOldFile) {
    Write(path_, kOldText);
    // The file gets mode 0666, writable by anyone, while the directory gets 0555, so no new file
    // can be created beside it.
    fs::permissions(path_, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                               ~fs::perms::others_exec);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is dropped first, because after setuid the process could no longer change it.
        // _exit skips the parent's cleanup and the gtest exit handlers that were copied into the
        // child.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        ::_exit(SaveSettings(Settings{}, path_) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS has meaning only once the child is known to have exited normally.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "0: the save claimed success; 2: could not drop root";
    EXPECT_EQ(Read(path_), kOldText);
    ExpectOnlyEntries({"zwilin.ini"});
}

}  // namespace
}  // namespace zw
