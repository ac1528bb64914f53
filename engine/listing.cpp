#include "engine/listing.h"

namespace zw {

std::string_view ListingLine::OldText() const {
    if ((Flags & TwoTexts) == 0) return Text;
    return std::string_view(Text).substr(0, SeparatorAt);
}

std::string_view ListingLine::NewText() const {
    if ((Flags & TwoTexts) == 0) return Text;
    return std::string_view(Text).substr(SeparatorAt + 1);
}

void Listing::ReleaseListing() {
    std::vector<ListingLine>().swap(Lines);
    Widths = {};
    LargestLineNumber = NoLineNumber;
}

}  // namespace zw
