#pragma once

#include <string_view>

#include "app/cli/output_stream.h"
#include "engine/block_marker.h"
#include "engine/listing_device.h"
#include "engine/listing_writer.h"

namespace zw {

// A listing device whose rows are lines of text: the pen's y counts lines, and a move to a
// new row ends the line. Deleted text is red and struck through, added text green (bold
// when asked), and changed characters in reverse video, when colours are on. The marker is
// a '~' in place of the text's leading blank, with colours or without.
class TerminalDevice final : public ListingDevice {
public:
    TerminalDevice(OutputStream& out, bool colors, bool boldAdded)
        : out_(out), colors_(colors), boldAdded_(boldAdded) {}

    PenPosition Pen() const override { return pen_; }
    void MoveTo(PenPosition pen) override;
    void SelectFont(ListingFont font) override { font_ = font; }
    void SetTextColor(TextColor) override {}
    void DrawText(std::string_view text) override;
    void MarkText(const TextMarks& marks) override { marks_ = marks; }
    std::int64_t BlankHeight() const override { return 1; }
    // Whether deleted and added text are coloured.
    bool Colors() const { return colors_; }
    // A whole row of unstyled text: the two number columns, the text, the end of the row.
    void PutRow(std::string_view oldColumn, std::string_view newColumn, std::string_view text);

private:
    std::string_view WantedStyle() const;
    void WriteMarked(std::string_view text);

    OutputStream& out_;
    bool colors_;
    bool boldAdded_;
    PenPosition pen_;
    ListingFont font_ = ListingFont::Normal;
    std::string_view style_;  // the escape sequence in force on the terminal
    TextMarks marks_;         // for the next text drawn
};

// A line-number column as text: the number right-aligned after blanks. Counting on from the
// number shown before, which is what a listing nearly always does, takes no division.
class NumberColumn {
public:
    void SetWidth(std::size_t width);
    // The column for number, which must have fewer digits than the width; blanks for none.
    std::string_view Show(LineNumber number);

private:
    std::string text_;
    std::string blanks_;
    LineNumber number_ = NoLineNumber;
};

// Prints each record as the composite window shows it: both number columns, then the
// text (the New half of a pair that matched only under the options). Padding rows, which
// only align two windows, are left out. The records may list the files from after `skipped`
// lines that were printed before: their numbers are then shifted by that many.
class PrintOutput final : public MarkedSink {
public:
    PrintOutput(const Settings& settings, TerminalDevice& device, LineNumber skipped = 0)
        : device_(device), writer_(settings, device, widths_), skipped_(skipped) {}
    void StartListing(LineNumber largest) override;
    void Store(const ListingRecord& record, const LineMarks& marks) override;

private:
    LineNumber Shifted(LineNumber number) const {
        return number == NoLineNumber ? number : number + skipped_;
    }
    bool IsPlainRow(const ListingRecord& record, const LineMarks& marks) const;

    TerminalDevice& device_;
    ListingWidths widths_;
    ListingWriter writer_;
    LineNumber skipped_;
    // A line without marks or colours is put as one row, its columns counted on: the most
    // frequent rows are the cheapest.
    NumberColumn oldColumn_;
    NumberColumn newColumn_;
    LineNumber fittingNumbers_ = 0;  // line numbers below this fit the columns
};

// The two lines that name the files above the listing when labels are given (-L), as
// diff -u names them: "--- OLD" and "+++ NEW", each the label, or the file as named on the
// command line for a side without one.
void WritePrintHeader(OutputStream& out, std::string_view oldName, std::string_view newName);

}  // namespace zw
