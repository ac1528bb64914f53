/*
 * Writes a listing as terminal text. TerminalDevice turns pen moves and text draws into lines of
 * output, switching ANSI styles and marking changed characters. PrintOutput sends each row it can
 * show plainly straight to the device, with NumberColumn's kept numbers, and passes every other
 * record to writer_.
 */
#include "app/cli/print_output.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

#include "engine/listing_geometry.h"
#include "engine/utf8.h"

namespace zw {
namespace {

// ANSI SGR codes: 0 resets, 9 strikes through, 31 is red, 32 green, 1 bold, 7 reverse video and 27
// ends reverse video.
constexpr std::string_view Reset = "\x1b[0m";
constexpr std::string_view Deleted = "\x1b[9;31m";
constexpr std::string_view Added = "\x1b[32m";
constexpr std::string_view BoldAdded = "\x1b[1;32m";
constexpr std::string_view Reverse = "\x1b[7m";
constexpr std::string_view NoReverse = "\x1b[27m";

}  // namespace

void TerminalDevice::MoveTo(PenPosition pen) {
    // A move to another row ends the line, resetting any style first so colour does not run into
    // the next line; a move along the same row writes nothing.
    if (pen.Y != pen_.Y) {
        if (!style_.empty()) out_.Write(Reset);
        style_ = {};
        marks_ = {};
        out_.Put('\n');
    }
    pen_ = pen;
}

void TerminalDevice::DrawText(std::string_view text) {
    const std::string_view wanted = WantedStyle();
    if (wanted != style_) {
        if (!style_.empty()) out_.Write(Reset);
        out_.Write(wanted);
        style_ = wanted;
    }
    pen_.X += static_cast<std::int64_t>(text.size());
    if (marks_.Marker || (colors_ && !marks_.Changed.empty())) {
        WriteMarked(text);
    } else {
        out_.Write(text);
    }
    // Marks cover only the draw they were set for.
    marks_ = {};
}

// Writes the text with the marker for its leading blank and, with colours, its changed
// characters between reverse-video switches.
void TerminalDevice::WriteMarked(std::string_view text) {
    std::size_t at = 0;
    if (marks_.Marker && text.starts_with(' ')) {
        out_.Put('~');
        at = 1;
    }
    std::int64_t character = static_cast<std::int64_t>(at);
    // Without colours no span is walked, and only the marker is written. Characters count from the
    // text's first byte, and each UTF-8 sequence or stray byte is one: for " abc" with the marker
    // and span {2, 3}, the output is ~a, then b in reverse, then c.
    for (const CharSpan& span : colors_ ? marks_.Changed : std::span<const CharSpan>()) {
        const std::size_t from = at;
        for (; at < text.size() && character < span.Start; ++character) {
            at += std::max<std::size_t>(1, Utf8SequenceLength(text, at));
        }
        out_.Write(text.substr(from, at - from));
        const std::size_t start = at;
        for (; at < text.size() && character < span.End; ++character) {
            at += std::max<std::size_t>(1, Utf8SequenceLength(text, at));
        }
        out_.Write(Reverse);
        out_.Write(text.substr(start, at - start));
        out_.Write(NoReverse);
    }
    out_.Write(text.substr(at));
}

std::string_view TerminalDevice::WantedStyle() const {
    if (!colors_ || font_ == ListingFont::Normal) return {};
    if (font_ == ListingFont::Deleted) return Deleted;
    return boldAdded_ ? BoldAdded : Added;
}

void TerminalDevice::PutRow(std::string_view oldColumn, std::string_view newColumn,
                            std::string_view text) {
    // The row is written whole, so any style and marks from earlier draws are closed first, and
    // the pen moves to the start of the next row.
    if (!style_.empty()) out_.Write(Reset);
    style_ = {};
    marks_ = {};
    out_.Write(oldColumn);
    out_.Write(newColumn);
    out_.Write(text);
    out_.Put('\n');
    pen_ = {ListingLeft, pen_.Y + 1};
}

void NumberColumn::SetWidth(std::size_t width) {
    text_.assign(width, ' ');
    blanks_.assign(width, ' ');
    number_ = NoLineNumber;
}

std::string_view NumberColumn::Show(LineNumber number) {
    if (number == NoLineNumber) return blanks_;
    // A number one past the previous one is made by adding one to the digits in place and carrying
    // over nines: "  99" becomes " 100", with a blank turning into 1.
    if (number_ != NoLineNumber && number == number_ + 1) {
        for (std::size_t i = text_.size(); i-- > 0;) {
            char& digit = text_[i];
            if (digit != '9') {
                digit = digit == ' ' ? '1' : static_cast<char>(digit + 1);
                break;
            }
            digit = '0';
        }
    } else {
        // Any other number is written in full, right-aligned after blanks.
        char digits[16];
        const auto count =
            static_cast<std::size_t>(std::to_chars(digits, std::end(digits), number).ptr - digits);
        std::fill(text_.begin(), text_.end() - static_cast<std::ptrdiff_t>(count), ' ');
        std::copy(digits, digits + count, text_.end() - static_cast<std::ptrdiff_t>(count));
    }
    number_ = number;
    return text_;
}

void PrintOutput::StartListing(LineNumber largest) {
    writer_.StartListing(largest + skipped_);
    const std::size_t width = NumberColumnWidth(largest + skipped_);
    oldColumn_.SetWidth(width);
    newColumn_.SetWidth(width);
    // fittingNumbers_ is ten to the power of width - 1: width 4 gives 1000, so a plain row needs
    // numbers of at most three digits.
    fittingNumbers_ = 1;
    for (std::size_t digit = 1; digit < width; ++digit) fittingNumbers_ *= 10;
}

bool PrintOutput::IsPlainRow(const ListingRecord& record, const LineMarks& marks) const {
    // Only common rows, or any rows without colours, that are complete lines with no marker, no
    // changed characters and numbers that fit take the fast path.
    return (record.Kind == ListingKind::Common || !device_.Colors()) &&
           record.Flags == CompleteLine && !marks.Marker && marks.Changed.empty() &&
           Shifted(record.OldNumber) < fittingNumbers_ &&
           Shifted(record.NewNumber) < fittingNumbers_;
}

void PrintOutput::Store(const ListingRecord& record, const LineMarks& marks) {
    // Rows that are not common and are numbered 0 on both sides are padding and print nothing.
    const bool paddingRow =
        record.Kind != ListingKind::Common && record.OldNumber == 0 && record.NewNumber == 0;
    if (paddingRow) return;
    if (IsPlainRow(record, marks)) {
        // As the writer draws it: without the line feed and a carriage return before it.
        std::string_view text = record.Text;
        // A text ending in CR LF loses two bytes, any other loses one: "abc" with CR LF and "abc"
        // with LF both give "abc".
        text.remove_suffix(text.size() > 1 && text[text.size() - 2] == '\r' ? 2 : 1);
        device_.PutRow(oldColumn_.Show(Shifted(record.OldNumber)),
                       newColumn_.Show(Shifted(record.NewNumber)), text);
        return;
    }
    // Every other row goes to writer_ with the shifted numbers, the text and the marks.
    writer_.PutListingLine(record.Kind, Shifted(record.OldNumber), Shifted(record.NewNumber), true,
                           ListingText::Literal(record.NewText()), &marks);
}

void WritePrintHeader(OutputStream& out, std::string_view oldName, std::string_view newName) {
    // Writes "--- " and the Old name, then "+++ " and the New name, each on its own line.
    for (const auto& [mark, name] : {std::pair{"--- ", oldName}, std::pair{"+++ ", newName}}) {
        out.Write(mark);
        out.Write(name);
        out.Put('\n');
    }
}

}  // namespace zw
