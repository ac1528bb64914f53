#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/line_source.h"
#include "engine/listing.h"
#include "engine/listing_device.h"
#include "engine/listing_marks.h"
#include "engine/settings.h"

namespace zw {

// The text of one listing line, before the line-number columns.
struct ListingText {
    enum class Form { Pair, Line, Literal };

    // An equal pair: a blank and the Old line, and a blank and the New line.
    static ListingText Pair(std::string_view oldLine, std::string_view newLine) {
        return {Form::Pair, oldLine, newLine};
    }
    // A blank, then one line.
    static ListingText Line(std::string_view line) { return {Form::Line, line, {}}; }
    // A text taken as it stands: a separator or padding row, or a stored text being drawn.
    static ListingText Literal(std::string_view text) { return {Form::Literal, text, {}}; }

    Form Shape = Form::Literal;
    std::string_view First;
    std::string_view Second;
};

// Separator row standing for the common lines left out of a short listing.
inline constexpr std::string_view SeparatorRow = "     |     |\n";
// Empty row that keeps the Old and New sides of a difference aligned.
inline constexpr std::string_view PaddingRow = "\n";

// Expands the tabs of text from index `from` on, with tab stops every tabSize columns
// (limited to 1..8) counted from `from`. Tabs inside double-quoted literals and character
// literals stay tabs.
void ExpandTabs(std::string& text, std::size_t from, std::int8_t tabSize);

// Lays out listing lines (store mode: each becomes a record handed to the sink) or draws
// stored ones (draw mode), with the same row rules in both.
class ListingWriter {
public:
    // Store mode.
    ListingWriter(const Settings& settings, ListingDevice& device, ListingSink& sink,
                  ListingWidths& widths)
        : settings_(settings), device_(device), sink_(&sink), widths_(widths) {}
    // Draw mode.
    ListingWriter(const Settings& settings, ListingDevice& device, ListingWidths& widths)
        : settings_(settings), device_(device), widths_(widths) {}

    // Starts laying out or drawing a listing whose line numbers go up to `largest`: the
    // number columns get NumberColumnWidth(largest) characters, and in store mode the sink
    // is told. Until then the columns have the narrowest width.
    void StartListing(LineNumber largest);

    // Puts one line at the pen: the Old and New number columns (a blank and the number
    // right-aligned in the column width, wider when the number needs it; for an absent
    // number blanks when columnFlag is set, else nothing), then the text. A text that ends
    // with a line feed ends the row and moves the pen to the start of the next one. In draw
    // mode the line's marks, if given, are drawn with its text.
    void PutListingLine(ListingKind kind, LineNumber oldNumber, LineNumber newNumber,
                        bool columnFlag, const ListingText& text, const LineMarks* marks = nullptr);

    // In store mode, a long line that one of these sources delivered is taken over from it
    // (LineSource::TakeLongLine) and its record adopted by the sink, so that it is never
    // copied. Either may be null.
    void TakeLongLinesFrom(LineSource* oldSource, LineSource* newSource) {
        sources_ = {oldSource, newSource};
    }

    ListingDevice& Device() { return device_; }

private:
    bool Storing() const { return sink_ != nullptr; }
    bool FormatText(const ListingText& text);
    bool BlankAndLine(std::string_view line, std::string& out);
    void PutColumn(LineNumber number, bool columnFlag);
    void PutText(ListingKind kind, std::string_view text, const LineMarks* marks);

    const Settings& settings_;
    ListingDevice& device_;
    ListingSink* sink_ = nullptr;
    ListingWidths& widths_;
    std::size_t numberColumn_ = NarrowestNumberColumn;  // characters in each number column
    std::uint64_t fittingNumbers_ = 100000;             // line numbers below this fit numberColumn_
    ListingLine record_;                                // reused for every stored line
    std::string newPart_;                               // the New half of a pair being stored
    std::array<LineSource*, 2> sources_{};              // see TakeLongLinesFrom
};

}  // namespace zw
