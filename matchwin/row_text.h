#pragma once

#include <string>

#include "engine/listing.h"
#include "engine/settings.h"
#include "matchwin/listing_rows.h"

namespace zw {

// How copied rows are written.
enum class RowTextForm {
    Plain,     // each row's text alone: no number columns, no leading blank
    Numbered,  // as the listing is printed: the window's number columns, then the text
};

// The text of a window's rows first..last (clamped to the rows there are), as the
// clipboard gets it. Padding rows, which only align two windows, are left out; every line
// ends with a line feed alone, whatever end it had in its file. In two-window mode each
// window gives its own side: the Old or the New text and number.
std::string RowsText(const Listing& listing, const ListingRows& rows, MatchSide side, Row first,
                     Row last, RowTextForm form, const Settings& settings);

}  // namespace zw
