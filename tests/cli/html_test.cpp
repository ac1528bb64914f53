// The HTML report of the command line, read back through an HTML parser (html_check.py):
// everything from the files shows as text and nothing runs or loads, and its rows, totals and
// index agree with the records of the same comparison.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/shell_fixture.h"
#include "tests/engine/engine_fixture.h"

namespace zw {
namespace {

using test::Quote;
using test::Shell;
using test::Slurp;

// What html_check.py reports of a document, line by line.
struct ParsedReport {
    // Messages html_check.py printed about the document; every test here expects this list to be
    // empty.
    std::vector<std::string> problems;
    // Index entries in document order, each kept as the checker printed it; the tests compare them
    // with "#" plus a row's anchor, so they carry the leading '#'.
    std::vector<std::string> index;
    std::vector<std::string> rows;  // "class|id|" and the cells, split by '|'

    std::vector<std::string> ids;  // the rows' anchors, in order
    std::string title;
};

// Each checker line is a tab-separated record whose first field names its kind ("title",
// "problem", "index" or "row"); any other kind is passed over.
ParsedReport Parse(const std::string& checkerOutput) {
    ParsedReport report;
    std::istringstream lines(checkerOutput);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        // getline yields no field after a final tab, so an empty last cell would be lost. Tracing
        // "row\to\t\t7\tsame\t\t" gives six fields, and this adds the seventh, which yields
        // "o||7|same||".
        if (line.ends_with('\t')) fields.emplace_back();
        if (fields[0] == "title") report.title = fields[1];
        if (fields[0] == "problem") report.problems.push_back(fields[1]);
        if (fields[0] == "index") report.index.push_back(fields[1]);
        if (fields[0] != "row") continue;
        std::string row = fields[1];
        // The class, the anchor and the cells are rejoined with '|' after the kind is dropped,
        // which keeps empty cells as "||".
        for (std::size_t i = 2; i < fields.size(); ++i) row += "|" + fields[i];
        report.rows.push_back(row);
        // Only rows that open a difference carry an anchor; it gets a '#' so the list can be
        // compared directly with the index.
        if (!fields[2].empty()) report.ids.push_back("#" + fields[2]);
    }
    return report;
}

class HtmlReport : public testing::Test {
protected:
    // Runs the program with --html and the arguments; its status, and the parsed report.
    int Report(const std::string& args, ParsedReport& report) {
        // Each call writes to the same file, so a later call replaces the report an earlier one
        // left.
        const std::string html = Path("report.html");
        const int status =
            Shell(Quote(ZWILLINE_PROGRAM) + " --defaults --html " + args + " >" + Quote(html));
        // The checker's own exit status is not used; what it finds comes back only through its
        // printed lines.
        Shell("python3 " + Quote(HTML_CHECK) + " " + Quote(html) + " >" + Quote(Path("parsed")));
        report = Parse(Slurp(Path("parsed")));
        return status;
    }
    std::string Path(const std::string& name) const { return (files.Dir() / name).string(); }

    test::TempFiles files;
};

TEST_F(HtmlReport, ShowsTheFilesTextAndRunsNothing) {
    // Markup, entities, closing tags, a NUL, a bell, invalid bytes and an attribute that would run
    // code all sit in the Old file; each must come back from the parser as plain text.
    const std::string oldFile =
        files.Write("old", "<script>alert(1)</script>\na & b &amp;\n</pre></td></table>\nnul " +
                               std::string(1, '\0') +
                               " bell \a\n\xff\xfe bytes\n\"<img src=x onerror=y>\"\nsame\n");
    const std::string newFile = files.Write("new", "same\n\xc3\xa9t\xc3\xa9\n");
    ParsedReport report;
    // The labels hold markup and an ampersand, so the title checks escaping as well as the file
    // text.
    const std::string args = "-L '<b>old</b>' -L 'new&co' " + Quote(oldFile) + " " + Quote(newFile);
    EXPECT_EQ(Report("--composite " + args, report), 1);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    // The labels come back literally, proving they were escaped rather than parsed as tags.
    EXPECT_EQ(report.title, "<b>old</b> \xE2\x86\x92 new&co \xE2\x80\x93 Zwilline");
    // In the composite layout each row has a class ("o" for a deleted line, "a" for an added one),
    // an anchor only on the first row of a difference, the old number, the new number and the
    // text. Control characters and invalid bytes come back as visible text rather than raw bytes.
    EXPECT_EQ(report.rows, (std::vector<std::string>{
                               "o|d1|1||<script>alert(1)</script>",
                               "o||2||a & b &amp;",
                               "o||3||</pre></td></table>",
                               "o||4||nul \xE2\x90\x80 bell \xE2\x90\x87",
                               "o||5||\\\\xFF\\\\xFE bytes",
                               "o||6||\"<img src=x onerror=y>\"",
                               "o||7||same",
                               "a|||1|same",
                               "a|||2|\xc3\xa9t\xc3\xa9",
                           }));
    // All the changes form one difference, so the index has a single entry that points at the
    // first row.
    EXPECT_EQ(report.index, std::vector<std::string>{"#d1"});
    // Side by side, deleted and added lines share rows.
    EXPECT_EQ(Report("--separate " + args, report), 1);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    // Old has seven lines and New has two, so the first two rows pair a deleted line with an added
    // one and the other five hold Old only.
    ASSERT_EQ(report.rows.size(), 7u);
    // A shared row carries both classes, then the old number and text, then the new number and
    // text.
    EXPECT_EQ(report.rows[0], "o a|d1|1|<script>alert(1)</script>|1|same");
    EXPECT_EQ(report.rows[1], "o a||2|a & b &amp;|2|\xc3\xa9t\xc3\xa9");
    // The new side is empty here; its last cell survives only because of the trailing-tab handling
    // in Parse.
    EXPECT_EQ(report.rows[6], "o||7|same||");
}

// The changed words of a paired line are marked, also where they must be escaped, in both
// layouts; a line too unlike its partner gets no mark.
TEST_F(HtmlReport, MarksTheChangedWords) {
    // The first line differs in one digit and in '<' against '>', both of which must be escaped
    // inside a mark. "abc" and "xyz" share no character.
    const std::string oldFile = files.Write("old", "int count = 1; // a<b\nsame\nabc\n");
    const std::string newFile = files.Write("new", "int count = 2; // a>b\nsame\nxyz\n");
    for (const char* layout : {"--composite ", "--separate "}) {
        ParsedReport report;
        EXPECT_EQ(Report(layout + Quote(oldFile) + " " + Quote(newFile), report), 1);
        EXPECT_EQ(report.problems, std::vector<std::string>{});
        // The marks are looked for in the raw HTML, since the parsed rows give only text.
        const std::string html = Slurp(Path("report.html"));
        for (const char* mark :
             {"<span class=\"c\">1</span>", "<span class=\"c\">2</span>",
              "a<span class=\"c\">&lt;</span>b", "a<span class=\"c\">&gt;</span>b"}) {
            EXPECT_NE(html.find(mark), std::string::npos) << layout << mark;
        }
        // No mark may open before "abc", because that line is too unlike "xyz" to be marked.
        EXPECT_EQ(html.find("<span class=\"c\">abc"), std::string::npos) << layout;
    }
}

// The rows of deleted and added lines, the totals and the index count what --records lists.
TEST_F(HtmlReport, AgreesWithTheRecords) {
    const std::string samples = Quote(SAMPLES "/old.c") + " " + Quote(SAMPLES "/new.c");
    const struct {
        const char* name;
        std::string args;
    } cases[] = {
        {"sample files", samples},
        {"sample files, short list", "--no-full-list " + samples},
        {"sample files, composite", "--composite " + samples},
        {"sample files, composite short list", "--composite --no-full-list " + samples},
        {"identical",
         samples.substr(0, samples.find(' ')) + " " + samples.substr(0, samples.find(' '))},
        {"empty against lines",
         Quote(files.Write("empty", "")) + " " + Quote(files.Write("lines", "a\nb\n"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The records run's exit status is ignored; only its lines are counted.
        Shell(Quote(ZWILLINE_PROGRAM) + " --defaults --records " + c.args + " >" +
              Quote(Path("records")));
        const std::string records = Slurp(Path("records"));
        std::int64_t deleted = 0;
        std::int64_t added = 0;
        std::istringstream lines(records);
        for (std::string line; std::getline(lines, line);) {
            // A record counts as deleted if it starts with kind "old" and contains no "old":0
            // field anywhere on the line; added records are counted the same way with "new".
            deleted += line.starts_with("{\"kind\":\"old\"") &&
                       line.find("\"old\":0,") == std::string::npos;
            added += line.starts_with("{\"kind\":\"new\"") &&
                     line.find("\"new\":0,") == std::string::npos;
        }
        ParsedReport report;
        const int status = Report(c.args, report);
        // Status 0 is expected only when nothing was deleted or added.
        EXPECT_EQ(status, deleted + added == 0 ? 0 : 1);
        EXPECT_EQ(report.problems, std::vector<std::string>{});
        std::int64_t deletedRows = 0;
        std::int64_t addedRows = 0;
        for (const std::string& row : report.rows) {
            // The classes are padded with spaces so that " o " matches a whole class name. For
            // example, "o a" becomes " o a ", which counts for both totals.
            const std::string classes = " " + row.substr(0, row.find('|')) + " ";
            deletedRows += classes.find(" o ") != std::string::npos;
            addedRows += classes.find(" a ") != std::string::npos;
        }
        EXPECT_EQ(deletedRows, deleted);
        EXPECT_EQ(addedRows, added);
        // The index must list exactly the rows' anchors, in the same order.
        EXPECT_EQ(report.index, report.ids);
        // For example, one index entry, 3 lines deleted and 1 added give "1 difference: 3 lines
        // deleted, 1 line added."
        const std::string totals =
            deleted + added == 0
                ? "The files are identical."
                : std::to_string(report.index.size()) + " difference" +
                      (report.index.size() == 1 ? "" : "s") + ": " + std::to_string(deleted) +
                      " line" + (deleted == 1 ? "" : "s") + " deleted, " + std::to_string(added) +
                      " line" + (added == 1 ? "" : "s") + " added.";
        EXPECT_NE(Slurp(Path("report.html")).find("<p class=\"totals\">" + totals + "</p>"),
                  std::string::npos)
            << totals;
    }
}

}  // namespace
}  // namespace zw
