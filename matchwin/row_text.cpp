#include "matchwin/row_text.h"

#include <algorithm>

#include "engine/listing_writer.h"

namespace zw {
namespace {

// A device that writes the drawn characters to a string, one line for each row.
class StringDevice final : public ListingDevice {
public:
    explicit StringDevice(std::string& out) : out_(out) {}
    PenPosition Pen() const override { return pen_; }
    void MoveTo(PenPosition pen) override {
        if (pen.Y != pen_.Y) out_ += '\n';
        pen_ = pen;
    }
    void SelectFont(ListingFont) override {}
    void SetTextColor(TextColor) override {}
    void DrawText(std::string_view text) override {
        out_.append(text);
        pen_.X += static_cast<std::int64_t>(text.size());
    }
    std::int64_t BlankHeight() const override { return 1; }

private:
    std::string& out_;
    PenPosition pen_;
};

bool IsPadding(const ListingRecord& record) {
    return record.Kind != ListingKind::Common && record.OldNumber == NoLineNumber &&
           record.NewNumber == NoLineNumber;
}

// A file's line without the blank the listing puts before it, its CR LF made a LF.
void AppendPlain(std::string& out, const ListingRecord& record, std::string_view text) {
    if (record.OldNumber != NoLineNumber || record.NewNumber != NoLineNumber) {
        if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
        out.append(text);
        out += '\n';
        return;
    }
    out.append(text);
}

// The records shown on the row, padding left out, in the order they were laid out.
template <typename Visit>
void ForEachRecordOn(const Listing& listing, const ListingRows& rows, MatchSide side, Row row,
                     Visit visit) {
    const std::size_t end = row + 1 < rows.Count() ? rows.FirstRecord(row + 1) : listing.Size();
    for (std::size_t i = rows.FirstRecord(row); i < end; ++i) {
        const ListingRecord& record = listing.Line(i);
        if (Shows(side, record.Kind) && !IsPadding(record)) visit(record);
    }
}

}  // namespace

std::string RowsText(const Listing& listing, const ListingRows& rows, MatchSide side, Row first,
                     Row last, RowTextForm form, const Settings& settings) {
    std::string out;
    first = std::max<Row>(first, 0);
    last = std::min(last, rows.Count() - 1);
    StringDevice device(out);
    ListingWidths widths;
    ListingWriter writer(settings, device, widths);
    writer.StartListing(listing.LargestLineNumber);
    const bool composite = side == MatchSide::Composite;
    for (Row row = first; row <= last; ++row) {
        ForEachRecordOn(listing, rows, side, row, [&](const ListingRecord& record) {
            const std::string_view text = TextFor(side, record);
            if (form == RowTextForm::Plain) {
                AppendPlain(out, record, text);
                return;
            }
            const LineNumber oldNumber = side == MatchSide::New ? NoLineNumber : record.OldNumber;
            const LineNumber newNumber = side == MatchSide::Old ? NoLineNumber : record.NewNumber;
            writer.PutListingLine(record.Kind, oldNumber, newNumber, composite,
                                  ListingText::Literal(text));
        });
        // A last line without a line end still ends its row, so rows never run together.
        if (!out.empty() && out.back() != '\n' && row < last) out += '\n';
    }
    return out;
}

}  // namespace zw
