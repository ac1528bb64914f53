// Where the windows and the command line look for the settings file.
#include "app/settings/settings_locator.h"

#include <gtest/gtest.h>

#include <string>

namespace zw {
namespace {

// The command line starts from its program file.
TEST(SettingsLocatorTest, BesideTheProgramFile) {
    const struct {
        const char* programFile;
        const char* directory;
        const char* settings;
    } cases[] = {
        {"/opt/zwilline/bin/zwilline", "/opt/zwilline/bin/", "/opt/zwilline/bin/zwilin.ini"},
        {"/zwilline", "/", "/zwilin.ini"},
        {"bin/zwilline", "bin/", "bin/zwilin.ini"},
        {"zwilline", "", "zwilin.ini"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgramDirectory(c.programFile), c.directory) << c.programFile;
        const SettingsLookup lookup{.ProgramDirectory = ProgramDirectory(c.programFile)};
        EXPECT_EQ(LocateSettingsFile(lookup), c.settings) << c.programFile;
    }
}

// The windows start from the program's directory, which may lack its final '/'.
TEST(SettingsLocatorTest, InTheProgramDirectory) {
    const struct {
        const char* directory;
        const char* settings;
    } cases[] = {
        {"/opt/zwilline/bin", "/opt/zwilline/bin/zwilin.ini"},
        {"/opt/zwilline/bin/", "/opt/zwilline/bin/zwilin.ini"},
        {"/", "/zwilin.ini"},
        {"bin", "bin/zwilin.ini"},
        {"", "zwilin.ini"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocateSettingsFile({.ProgramDirectory = c.directory}), c.settings)
            << '"' << c.directory << '"';
    }
}

}  // namespace
}  // namespace zw
