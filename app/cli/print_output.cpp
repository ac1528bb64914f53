#include "app/cli/print_output.h"

#include <utility>

namespace zw {
namespace {

constexpr std::string_view Reset = "\x1b[0m";
constexpr std::string_view Deleted = "\x1b[9;31m";
constexpr std::string_view Added = "\x1b[32m";
constexpr std::string_view BoldAdded = "\x1b[1;32m";

}  // namespace

void TerminalDevice::MoveTo(PenPosition pen) {
    if (pen.Y != pen_.Y) {
        if (!style_.empty()) out_.Write(Reset);
        style_ = {};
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
    out_.Write(text);
    pen_.X += static_cast<std::int64_t>(text.size());
}

std::string_view TerminalDevice::WantedStyle() const {
    if (!colors_ || font_ == ListingFont::Normal) return {};
    if (font_ == ListingFont::Deleted) return Deleted;
    return boldAdded_ ? BoldAdded : Added;
}

void PrintOutput::Store(const ListingLine& record) {
    const bool paddingRow =
        record.Kind != ListingKind::Common && record.OldNumber == 0 && record.NewNumber == 0;
    if (paddingRow) return;
    writer_.PutListingLine(record.Kind, record.OldNumber, record.NewNumber, true,
                           ListingText::Literal(record.NewText()));
}

void WritePrintHeader(OutputStream& out, std::string_view oldName, std::string_view newName) {
    for (const auto& [mark, name] : {std::pair{"--- ", oldName}, std::pair{"+++ ", newName}}) {
        out.Write(mark);
        out.Write(name);
        out.Put('\n');
    }
}

}  // namespace zw
