#include "engine/listing_writer.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

namespace zw {
namespace {

std::size_t TabWidth(std::int8_t tabSize) {
    // Taken as unsigned 16 bits, so a negative size means the widest stop.
    const std::size_t width = std::min<std::size_t>(static_cast<std::uint16_t>(tabSize), 8);
    return width == 0 ? 1 : width;
}

// A number column of `width` characters, wide enough for the number: the number
// right-aligned after blanks, or only blanks for no line.
std::string_view FormatColumn(LineNumber number, std::size_t width, char (&buffer)[16]) {
    std::fill(buffer, buffer + width, ' ');
    if (number != NoLineNumber) {
        char digits[16];
        const std::size_t count =
            static_cast<std::size_t>(std::to_chars(digits, std::end(digits), number).ptr - digits);
        std::copy(digits, digits + count, buffer + width - count);
    }
    return {buffer, width};
}

// Walks one text, copying it to the output with the tabs outside literals expanded.
class TabExpansion {
public:
    TabExpansion(const std::string& text, std::size_t from, std::size_t tab)
        : text_(text), from_(from), tab_(tab), i_(from) {
        out_.reserve(text.size() + 4 * tab);
        out_.append(text, 0, from);
    }

    std::string Run() {
        while (i_ < text_.size()) {
            Pass(OrdinaryRun());
            if (i_ >= text_.size()) break;
            if (text_[i_] == '"' && (i_ == from_ || text_[i_ - 1] != '\\')) {
                PassStringLiteral();
            } else if (text_[i_] == '\'') {
                PassCharacterLiteral();
            }
            if (i_ >= text_.size()) break;
            if (text_[i_] == '\t') {
                out_.append(tab_ - column_, ' ');
                ++i_;
                column_ = 0;
            } else {
                Pass(1);
            }
        }
        return std::move(out_);
    }

private:
    bool At(std::size_t k, char c) const { return k < text_.size() && text_[k] == c; }

    // The number of characters from i_ on that are neither a quote nor a tab: they are
    // passed as they are, in one piece.
    std::size_t OrdinaryRun() const {
        std::size_t k = i_;
        while (k < text_.size() && text_[k] != '\t' && text_[k] != '"' && text_[k] != '\'') ++k;
        return k - i_;
    }

    void Pass(std::size_t count) {
        if (count == 0) return;
        out_.append(text_, i_, count);
        i_ += count;
        column_ = (column_ + count) % tab_;
    }

    // From an opening double quote up to the closing one, which is then passed as an
    // ordinary character; tabs inside stay.
    void PassStringLiteral() {
        std::size_t close = i_ + 1;
        while (close < text_.size() && !(text_[close] == '"' && text_[close - 1] != '\\')) ++close;
        Pass(close - i_);
    }

    // 'x' and escapes such as '\n': the opening quote and the character are passed, so
    // a tab written between the quotes stays.
    void PassCharacterLiteral() {
        if (At(i_ + 1, '\\') && At(i_ + 3, '\'')) Pass(3);
        if (At(i_ + 2, '\'')) Pass(2);
    }

    const std::string& text_;
    const std::size_t from_;
    const std::size_t tab_;
    std::size_t i_;
    std::size_t column_ = 0;
    std::string out_;
};

}  // namespace

void ExpandTabs(std::string& text, std::size_t from, std::int8_t tabSize) {
    if (text.find('\t', from) == std::string::npos) return;
    text = TabExpansion(text, from, TabWidth(tabSize)).Run();
}

void ListingWriter::StartListing(LineNumber largest) {
    numberColumn_ = NumberColumnWidth(largest);
    fittingNumbers_ = 1;
    for (std::size_t digit = 1; digit < numberColumn_; ++digit) fittingNumbers_ *= 10;
    if (Storing()) sink_->StartListing(largest);
}

void ListingWriter::PutListingLine(ListingKind kind, LineNumber oldNumber, LineNumber newNumber,
                                   bool columnFlag, const ListingText& text,
                                   const LineMarks* marks) {
    std::string_view body = text.First;
    bool taken = false;
    if (Storing() || text.Shape != ListingText::Form::Literal) {
        taken = FormatText(text);
        body = record_.Text;
    }
    if (Storing()) {
        const PenPosition pen = device_.Pen();
        record_.PenX = static_cast<std::int32_t>(pen.X);
        record_.PenY = pen.Y;
        record_.Kind = kind;
        record_.OldNumber = oldNumber;
        record_.NewNumber = newNumber;
    }
    PutColumn(oldNumber, columnFlag);
    PutColumn(newNumber, columnFlag);
    const bool complete = !body.empty() && body.back() == '\n';
    PutText(kind, body, marks);
    if (!Storing()) return;
    record_.Flags = complete ? CompleteLine : 0;
    if (text.Shape == ListingText::Form::Pair && (settings_.IgnoreCase || settings_.IgnoreWSpace) &&
        record_.Text != newPart_) {
        // The pair matched only under the options: keep both texts so each side shows its own.
        record_.SeparatorAt = record_.Text.size();
        record_.Text += PairSeparator;
        record_.Text += newPart_;
        record_.Flags |= TwoTexts;
    }
    if (taken) {
        sink_->Adopt(std::move(record_));
    } else {
        sink_->Store(record_);
    }
}

// The formatted text goes to record_.Text (and the New half of a pair, which only a pair
// matched under the options shows, to newPart_); each text is tab-expanded on its own, from
// its first character after the leading blank. True when record_.Text was taken over from
// a source.
bool ListingWriter::FormatText(const ListingText& text) {
    std::string& out = record_.Text;
    if (text.Shape == ListingText::Form::Literal) {
        out.assign(text.First);
        return false;
    }
    const bool taken = BlankAndLine(text.First, out);
    ExpandTabs(out, 1, settings_.TabSize);
    // The New half can differ from the Old half only when the options made them match.
    if (text.Shape == ListingText::Form::Pair && (settings_.IgnoreCase || settings_.IgnoreWSpace)) {
        newPart_.assign(1, ' ');
        newPart_.append(text.Second);
        ExpandTabs(newPart_, 1, settings_.TabSize);
    }
    return taken;
}

// A blank and the line into out, taken over from the source that read it when it can be.
bool ListingWriter::BlankAndLine(std::string_view line, std::string& out) {
    if (Storing()) {
        for (LineSource* source : sources_) {
            if (source != nullptr && source->TakeLongLine(line, out)) return true;
        }
    }
    out.assign(1, ' ');
    out.append(line);
    return false;
}

void ListingWriter::PutColumn(LineNumber number, bool columnFlag) {
    if (number == NoLineNumber && !columnFlag) return;
    // Measured only when the number might not fit: this runs twice for every listed line.
    const std::size_t width = number < fittingNumbers_
                                  ? numberColumn_
                                  : std::max(numberColumn_, NumberColumnWidth(number));
    // Nothing is drawn while storing: only the width counts.
    if (!Storing()) {
        char buffer[16];
        device_.DrawText(FormatColumn(number, width, buffer));
    }
    widths_.CurrentRowWidth += static_cast<std::int64_t>(width);
}

void ListingWriter::PutText(ListingKind kind, std::string_view text, const LineMarks* marks) {
    const bool drawing = !Storing();
    if (drawing && marks != nullptr && (marks->Marker || !marks->Changed.empty())) {
        device_.MarkText(
            {.Changed = marks->Changed,
             .Background = kind == ListingKind::OldOnly ? DeletedHighlight : AddedHighlight,
             .Marker = marks->Marker});
    }
    if (drawing && kind == ListingKind::OldOnly) {
        device_.SelectFont(ListingFont::Deleted);
        device_.SetTextColor(DeletedRed);
    } else if (drawing && kind == ListingKind::NewOnly) {
        device_.SelectFont(ListingFont::Added);
        device_.SetTextColor(AddedGreen);
    }
    if (!text.empty() && text.back() == '\n') {
        std::size_t visible = text.size() - 1;
        if (visible > 0 && text[visible - 1] == '\r') --visible;
        widths_.CurrentRowWidth += static_cast<std::int64_t>(visible);
        widths_.LongestLine = std::max(widths_.LongestLine, widths_.CurrentRowWidth);
        widths_.CurrentRowWidth = 0;
        if (drawing && visible > 0) device_.DrawText(text.substr(0, visible));
        device_.MoveTo({ListingLeft, device_.Pen().Y + device_.BlankHeight()});
    } else {
        if (drawing && !text.empty()) device_.DrawText(text);
        widths_.CurrentRowWidth += static_cast<std::int64_t>(text.size());
    }
    if (drawing && kind != ListingKind::Common) {
        device_.SelectFont(ListingFont::Normal);
        device_.SetTextColor(Black);
    }
}

}  // namespace zw
