#pragma once

#include <QFont>
#include <QFontMetrics>
#include <cstdint>

#include "common/session_state.h"
#include "engine/listing_device.h"
#include "engine/settings.h"

class QPaintDevice;

namespace zw {

// The face listings are drawn in; the program adds it from the font file beside itself.
inline constexpr const char* ListingFace = "DejaVu Sans Mono";

// Counts the listing face into FixedFaceFound when the font database has it.
void EnumFontsCallBack(SessionState& state);

// The three fonts of a listing, made for one paint or one match pass: 10 point, in the
// listing face when it was found, else the system's fixed-pitch font. Every font is
// measured on the device it draws on, so the cell size is that device's.
class FontSet {
public:
    FontSet(const Settings& settings, const SessionState& state, const QPaintDevice* device);

    const QFont& Font(ListingFont which) const;
    // The size of one character cell of NormalFont: the column width and the row height.
    std::int64_t CharWidth() const { return charWidth_; }
    std::int64_t RowHeight() const { return rowHeight_; }
    std::int64_t Ascent() const { return ascent_; }

    QFont NormalFont;
    QFont DeletedFont;  // struck out
    QFont AddedFont;    // weight 700 with BoldForAdd, else 500

private:
    void FitToCell(QFont& font, const QPaintDevice* device) const;

    std::int64_t charWidth_ = 0;
    std::int64_t rowHeight_ = 0;
    std::int64_t ascent_ = 0;
};

}  // namespace zw
