/*
 * Checks where ProgramFilesIn finds the help file and the font. Each test builds a temporary
 * prefix with bin and share/zwilline, creates empty files in one place, in both or in neither, and
 * compares the returned paths with the path expected in each place. The parameterised cases cover
 * each placement, with the file beside the program taking precedence. A separate test checks that
 * a directory with the file's name beside the program is passed over in favour of the installed
 * file.
 */
#include "app/program_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zw {
namespace {

// Where a file is put before the program looks, and where the program is to find it.
enum class Place { Beside, Installed, Both, Neither };

struct FindCase {
    const char* Name;
    Place Help;
    Place Font;
    Place HelpFound;  // Beside or Installed: the path given
    Place FontFound;
};

class ProgramFilesTest : public ::testing::TestWithParam<FindCase> {
protected:
    // A program in <prefix>/bin with its shared files in <prefix>/share/zwilline.
    void SetUp() override {
        ASSERT_TRUE(Prefix.isValid());
        ASSERT_TRUE(QDir(Prefix.path()).mkpath("bin"));
        ASSERT_TRUE(QDir(Prefix.path()).mkpath("share/zwilline"));
    }

    // Every place except Installed maps to bin, so Both and Neither yield the path beside the
    // program. The expected paths for those cases rely on this.
    QString PathIn(Place place, const QString& name) const {
        return Prefix.filePath(place == Place::Installed ? "share/zwilline/" + name
                                                         : "bin/" + name);
    }

    // Creates an empty file in each place the value covers: Both makes two files and Neither makes
    // none. A failed open ends only this helper, because ASSERT_TRUE returns from the void
    // function it is in.
    void Put(Place place, const QString& name) const {
        for (Place where : {Place::Beside, Place::Installed}) {
            if (place == where || place == Place::Both) {
                QFile file(PathIn(where, name));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
    }

    QTemporaryDir Prefix;
};

TEST_P(ProgramFilesTest, BesideTheProgramFirstThenInstalled) {
    const FindCase& c = GetParam();
    Put(c.Help, "zwilin.hlp");
    Put(c.Font, "zwilmono.ttf");

    // Only the bin directory is passed in, so the expected Installed paths require the installed
    // place to be found as share/zwilline under the same prefix.
    const ProgramFiles files = ProgramFilesIn(Prefix.filePath("bin"));

    EXPECT_EQ(files.HelpPath, PathIn(c.HelpFound, "zwilin.hlp"));
    EXPECT_EQ(files.FontPath, PathIn(c.FontFound, "zwilmono.ttf"));
}

INSTANTIATE_TEST_SUITE_P(
    Places, ProgramFilesTest,
    ::testing::Values(
        FindCase{"Beside", Place::Beside, Place::Beside, Place::Beside, Place::Beside},
        FindCase{"Installed", Place::Installed, Place::Installed, Place::Installed,
                 Place::Installed},
        FindCase{"BothTakesTheOneBeside", Place::Both, Place::Both, Place::Beside, Place::Beside},
        // The message about a missing file then names the first place looked in.
        FindCase{"NeitherNamesTheOneBeside", Place::Neither, Place::Neither, Place::Beside,
                 Place::Beside},
        FindCase{"EachFileFoundOnItsOwn", Place::Beside, Place::Installed, Place::Beside,
                 Place::Installed}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ProgramFilesDirectoryTest, ADirectoryOfTheNameBesideDoesNotHideTheInstalledFile) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    // mkpath makes bin/zwilin.hlp a directory, so a check for existence alone would take it for
    // the help file.
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin/zwilin.hlp"));
    ASSERT_TRUE(QDir(prefix.path()).mkpath("share/zwilline"));
    QFile installed(prefix.filePath("share/zwilline/zwilin.hlp"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));

    // The directory is given with a trailing slash, and the result must still equal the installed
    // file's path exactly as a string.
    EXPECT_EQ(ProgramFilesIn(prefix.filePath("bin") + '/').HelpPath, installed.fileName());
}

}  // namespace
}  // namespace zw
