#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/output_stream.h"
#include "engine/block_marker.h"
#include "engine/change_spans.h"
#include "engine/listing.h"
#include "engine/settings.h"

namespace zw {

// What a report says above the listing, in the words it shows.
struct ReportHeading {
    std::string OldName;
    std::string NewName;
    std::string Date;     // when the report was made
    std::string Options;  // the comparison options used (see OptionsInWords)
};

// The comparison options as a report names them: "ignore case off, ignore spaces on, ...".
std::string OptionsInWords(const Settings& settings);

// The date and time now, as a report shows it: "2024-05-01 09:30 +0200".
std::string ReportDateNow();

// The totals and the differences of a listing, gathered before the report is written so that
// they can stand at its top. A difference is a run of consecutive records that are not
// common, as the windows count them.
class ReportSummary final : public ListingSink {
public:
    // Where a difference starts: the first line number of each file in it, 0 for none.
    struct Difference {
        LineNumber Old = NoLineNumber;
        LineNumber New = NoLineNumber;
    };

    void Store(const ListingLine& record) override;

    std::int64_t Deleted = 0;
    std::int64_t Added = 0;
    std::vector<Difference> Differences;

private:
    bool inDifference_ = false;
};

// How a report lays out the listing.
enum class HtmlLayout {
    Composite,   // as the composite window: both number columns, then the line
    SideBySide,  // as the two windows: the Old side, and beside it the New side
};

// Writes a listing as one self-contained UTF-8 HTML document: the names, the date, the
// options, the totals and an index of the differences, then the listing with both number
// columns and an anchor on the first row of each difference. Nothing loads from elsewhere
// and nothing runs: every byte taken from the files is escaped here, with control bytes and
// bytes that are not UTF-8 shown as marks. Rows are written as the records arrive; side by
// side, a difference's deleted lines wait for the added lines they stand beside.
class HtmlOutput final : public MarkedSink {
public:
    // Writes everything above the listing.
    HtmlOutput(OutputStream& out, const ReportHeading& heading, const ReportSummary& summary,
               HtmlLayout layout);
    // A changed line's changed characters are marked as in the windows.
    void Store(const ListingRecord& record, const LineMarks& marks) override;
    // Writes what follows the listing.
    void Finish();

private:
    using Changes = std::vector<CharSpan>;
    struct PendingLine {
        ListingLine Record;
        Changes Changed;
    };

    static bool Numbered(const ListingRecord& record);
    void FlushPending();
    void WriteGapRow();
    void OpenRow(std::string_view classes);
    void WriteCompositeRow(const ListingRecord& record, const Changes& changed);
    void WritePair(const ListingRecord* oldSide, const ListingRecord* newSide,
                   const Changes& oldChanged = {}, const Changes& newChanged = {});
    void WriteTextCell(std::string_view kind, std::string_view text, const Changes& changed);

    OutputStream& out_;
    HtmlLayout layout_;
    std::deque<PendingLine> pending_;  // side by side: deleted lines not yet written
    bool inDifference_ = false;
    std::int64_t differences_ = 0;  // differences begun so far
    bool anchorDue_ = false;        // the next row written starts difference differences_
};

// Writes text as HTML character data: markup characters as references, control bytes and
// bytes that are not UTF-8 as visible marks.
void WriteHtmlText(OutputStream& out, std::string_view text);

}  // namespace zw
