#include "app/cli/print_output.h"

#include <utility>

#include "engine/utf8.h"

namespace zw {
namespace {

constexpr std::string_view Reset = "\x1b[0m";
constexpr std::string_view Deleted = "\x1b[9;31m";
constexpr std::string_view Added = "\x1b[32m";
constexpr std::string_view BoldAdded = "\x1b[1;32m";
constexpr std::string_view Reverse = "\x1b[7m";
constexpr std::string_view NoReverse = "\x1b[27m";

}  // namespace

void TerminalDevice::MoveTo(PenPosition pen) {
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

void PrintOutput::Store(const ListingLine& record, const LineMarks& marks) {
    const bool paddingRow =
        record.Kind != ListingKind::Common && record.OldNumber == 0 && record.NewNumber == 0;
    if (paddingRow) return;
    writer_.PutListingLine(record.Kind, Shifted(record.OldNumber), Shifted(record.NewNumber), true,
                           ListingText::Literal(record.NewText()), &marks);
}

void WritePrintHeader(OutputStream& out, std::string_view oldName, std::string_view newName) {
    for (const auto& [mark, name] : {std::pair{"--- ", oldName}, std::pair{"+++ ", newName}}) {
        out.Write(mark);
        out.Write(name);
        out.Put('\n');
    }
}

}  // namespace zw
