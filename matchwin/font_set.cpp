#include "matchwin/font_set.h"

#include <QFontDatabase>

namespace zw {
namespace {

QFont BaseFont(const SessionState& state) {
    QFont font = state.FixedFaceFound != 0 ? QFont(QString::fromLatin1(ListingFace))
                                           : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Kerning would move glyphs off their columns.
    font.setKerning(false);
    return font;
}

}  // namespace

void EnumFontsCallBack(SessionState& state) {
    if (QFontDatabase::hasFamily(QString::fromLatin1(ListingFace))) ++state.FixedFaceFound;
}

FontSet::FontSet(const Settings& settings, const SessionState& state, const QPaintDevice* device)
    : NormalFont(BaseFont(state)), DeletedFont(NormalFont), AddedFont(NormalFont) {
    DeletedFont.setStrikeOut(true);
    AddedFont.setWeight(settings.BoldForAdd != 0 ? QFont::Bold : QFont::Medium);
    const QFontMetrics metrics =
        device != nullptr ? QFontMetrics(NormalFont, device) : QFontMetrics(NormalFont);
    charWidth_ = metrics.horizontalAdvance(QLatin1Char('M'));
    rowHeight_ = metrics.height();
    ascent_ = metrics.ascent();
    for (QFont* font : {&NormalFont, &DeletedFont, &AddedFont}) FitToCell(*font, device);
}

// Glyph advances are fractional (8.03 pixels, say) while columns are whole cells; the
// spacing takes up the difference, so the n-th character of a run lands on column n
// however long the run and whichever font draws it.
void FontSet::FitToCell(QFont& font, const QPaintDevice* device) const {
    const QFontMetricsF metrics =
        device != nullptr ? QFontMetricsF(font, device) : QFontMetricsF(font);
    font.setLetterSpacing(QFont::AbsoluteSpacing, static_cast<qreal>(charWidth_) -
                                                      metrics.horizontalAdvance(QLatin1Char('M')));
}

const QFont& FontSet::Font(ListingFont which) const {
    switch (which) {
        case ListingFont::Deleted:
            return DeletedFont;
        case ListingFont::Added:
            return AddedFont;
        case ListingFont::Normal:
            break;
    }
    return NormalFont;
}

}  // namespace zw
