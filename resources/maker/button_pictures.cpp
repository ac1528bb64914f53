#include "button_pictures.h"

#include <map>

#include "sprite.h"
#include "toolbar/button_table.h"

namespace zw::maker {
namespace {

constexpr int GlyphWidth = 17;
constexpr int GlyphHeight = 15;

// Inside the raised border the glyph sits with one pixel of face around it; pressing shifts
// it one pixel right and down, as a real key would move.
constexpr QPoint RaisedGlyphOrigin(3, 3);
constexpr QPoint SunkenGlyphOrigin(4, 4);

const QColor Face(192, 192, 192);
const QColor GreenFace(0, 255, 0);
const QColor Shadow(128, 128, 128);

// ---- The pictures' parts -------------------------------------------------------------------

const Sprite WordOld{{
    ".rr..r...rrr.",
    "r..r.r...r..r",
    "r..r.r...r..r",
    "r..r.r...r..r",
    ".rr..rrr.rrr.",
}};

const Sprite WordNew{{
    "n..n.nnn.n...n",
    "nn.n.n...n...n",
    "n.nn.nn..n.n.n",
    "n..n.n...n.n.n",
    "n..n.nnn..n.n.",
}};

// A folder whose front flap swings open, and an arrow leaving it.
const Sprite OpeningFolder{{
    "...........bbb...",
    ".KKKK.....b...b.b",
    "KWWWWKKKKK.....bb",
    "KWyyyyyyyK....bbb",
    "KWyyKKKKKKKKKKK..",
    "KWyKYYYYYYYYYK...",
    "KWKYYYYYYYYYK....",
    "KKYYYYYYYYYK.....",
    "KKKKKKKKKKK......",
}};

const Sprite ClosedFolder{{
    ".KKK.......",
    "KWWWKKKKKKK",
    "KWYYYYYYYYK",
    "KWYYYYYYYYK",
    "KWYYYYYYYYK",
    "KyyyyyyyyyK",
    "KKKKKKKKKKK",
}};

// Bends from the back folder down onto the front one.
const Sprite ClosingArrow{{
    "...bbbbb..",
    "..b.....b.",
    "bbbbb....b",
    ".bbb.....b",
    "..b.......",
}};

const Sprite Question{{
    "..bbbbbb..",
    ".bb....bb.",
    ".......bb.",
    ".....bbb..",
    "....bb....",
    "....bb....",
    "..........",
    "....bb....",
    "....bb....",
}};

const Sprite EqualsSign{{
    "KKKKKKKKKKKK",
    "KKKKKKKKKKKK",
    "............",
    "KKKKKKKKKKKK",
    "KKKKKKKKKKKK",
}};

// Drawn over the equals sign, one row beyond it above and below.
const Sprite Slash{{
    "......RR",
    ".....RR.",
    "....RR..",
    "...RR...",
    "..RR....",
    ".RR.....",
    "RR......",
}};

const Sprite ArrowDown{{
    "...bb...",
    "...bb...",
    "...bb...",
    "...bb...",
    "bbbbbbbb",
    ".bbbbbb.",
    "..bbbb..",
    "...bb...",
}};

const Sprite ArrowUp{{
    "...bb...",
    "..bbbb..",
    ".bbbbbb.",
    "bbbbbbbb",
    "...bb...",
    "...bb...",
    "...bb...",
    "...bb...",
}};

const Sprite PanesSideBySide{{
    "KKKKKKK..KKKKKKK",
    "KbbbbbK..KbbbbbK",
    "KKKKKKK..KKKKKKK",
    "KWWWWWK..KWWWWWK",
    "KWWWWWK..KWWWWWK",
    "KWWWWWK..KWWWWWK",
    "KWWWWWK..KWWWWWK",
    "KWWWWWK..KWWWWWK",
    "KWWWWWK..KWWWWWK",
    "KWWWWWK..KWWWWWK",
    "KWWWWWK..KWWWWWK",
    "KWWWWWK..KWWWWWK",
    "KKKKKKK..KKKKKKK",
}};

const Sprite PanesStacked{{
    "KKKKKKKKKKKKKKKK",
    "KbbbbbbbbbbbbbbK",
    "KKKKKKKKKKKKKKKK",
    "KWWWWWWWWWWWWWWK",
    "KWWWWWWWWWWWWWWK",
    "KKKKKKKKKKKKKKKK",
    "................",
    "................",
    "KKKKKKKKKKKKKKKK",
    "KbbbbbbbbbbbbbbK",
    "KKKKKKKKKKKKKKKK",
    "KWWWWWWWWWWWWWWK",
    "KWWWWWWWWWWWWWWK",
    "KKKKKKKKKKKKKKKK",
}};

const Sprite SmallWindow{{
    "KKKKKKKKKKK",
    "KbbbbbbbbbK",
    "KKKKKKKKKKK",
    "KWWWWWWWWWK",
    "KWWWWWWWWWK",
    "KWWWWWWWWWK",
    "KWWWWWWWWWK",
    "KWWWWWWWWWK",
    "KKKKKKKKKKK",
}};

// ---- Composing the glyphs ------------------------------------------------------------------

struct Placed {
    const Sprite& Part;
    QPoint At;
};

QImage Compose(std::initializer_list<Placed> parts) {
    QImage glyph(GlyphWidth, GlyphHeight, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    for (const Placed& placed : parts) PaintSprite(glyph, placed.Part, placed.At);
    return glyph;
}

QImage ArrowOverSign(const Sprite& arrow, bool crossed) {
    QImage glyph = Compose({{arrow, {5, 0}}, {EqualsSign, {3, 9}}});
    if (crossed) PaintSprite(glyph, Slash, {5, 8});
    return glyph;
}

// ---- Borders -------------------------------------------------------------------------------

void HorizontalLine(QImage& image, int y, int x0, int x1, QColor colour) {
    for (int x = x0; x <= x1; ++x) image.setPixelColor(x, y, colour);
}

void VerticalLine(QImage& image, int x, int y0, int y1, QColor colour) {
    for (int y = y0; y <= y1; ++y) image.setPixelColor(x, y, colour);
}

// A black outline with its corner pixels in the strip's grey, so the button looks rounded
// whatever the colour of its face.
void Outline(QImage& button) {
    const int right = ButtonWidth - 1;
    const int bottom = ButtonHeight - 1;
    for (QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        button.setPixelColor(corner, Face);
    HorizontalLine(button, 0, 1, right - 1, Qt::black);
    HorizontalLine(button, bottom, 1, right - 1, Qt::black);
    VerticalLine(button, 0, 1, bottom - 1, Qt::black);
    VerticalLine(button, right, 1, bottom - 1, Qt::black);
}

// Light from the top left: a white edge there, a two-pixel shadow at the bottom right.
void RaisedEdges(QImage& button) {
    const int right = ButtonWidth - 1;
    const int bottom = ButtonHeight - 1;
    HorizontalLine(button, 1, 1, right - 2, Qt::white);
    VerticalLine(button, 1, 1, bottom - 2, Qt::white);
    HorizontalLine(button, bottom - 1, 1, right - 1, Shadow);
    VerticalLine(button, right - 1, 1, bottom - 1, Shadow);
    HorizontalLine(button, bottom - 2, 2, right - 2, Shadow);
    VerticalLine(button, right - 2, 2, bottom - 2, Shadow);
}

void SunkenEdges(QImage& button) {
    HorizontalLine(button, 1, 1, ButtonWidth - 2, Shadow);
    VerticalLine(button, 1, 1, ButtonHeight - 2, Shadow);
}

QImage BlankButton(QColor face) {
    QImage button(ButtonWidth, ButtonHeight, QImage::Format_RGB32);
    button.fill(face);
    Outline(button);
    return button;
}

// Dark green lettering would sink into a bright green face; there it is drawn black.
QColor OnFace(QColor pixel, QColor face) {
    return face == GreenFace && pixel == PaletteColour('n') ? QColor(Qt::black) : pixel;
}

void PlaceGlyph(QImage& button, const QImage& glyph, QPoint origin, QColor face) {
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            QColor pixel = glyph.pixelColor(x, y);
            if (pixel.alpha() > 0) button.setPixelColor(origin + QPoint(x, y), OnFace(pixel, face));
        }
    }
}

// The lines of a picture are its dark pixels; light fills (white, yellow) are left out.
bool IsLine(QColor pixel) { return pixel.alpha() > 0 && pixel.lightness() < 100; }

// The glyph's lines, dotted in grey with a white dot under each: the picture's outline is
// still recognisable, but it plainly cannot be clicked. When the toolbar merges the picture
// with its light grey face, the white dots turn into face as well.
void PlaceGhost(QImage& button, const QImage& glyph, QPoint origin) {
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            const QPoint at = origin + QPoint(x, y);
            if (!IsLine(glyph.pixelColor(x, y)) || (at.x() + at.y()) % 2 != 0) continue;
            button.setPixelColor(at, Shadow);
            const QPoint below(x + 1, y + 1);
            if (!glyph.valid(below) || !IsLine(glyph.pixelColor(below))) {
                button.setPixelColor(at + QPoint(1, 1), Qt::white);
            }
        }
    }
}

// What each button shows, by the stem of its pictures' names.
std::map<QString, QImage> ButtonGlyphs() {
    return {
        {"OPENOL", Compose({{WordOld, {1, 0}}, {OpeningFolder, {0, 6}}})},
        {"OPENNW", Compose({{WordNew, {1, 0}}, {OpeningFolder, {0, 6}}})},
        {"CLOSE",
         Compose({{ClosedFolder, {6, 3}}, {ClosedFolder, {0, 8}}, {ClosingArrow, {0, 0}}})},
        {"MATCHQ", Compose({{Question, {3, 0}}, {EqualsSign, {3, 10}}})},
        {"NXDIFF", ArrowOverSign(ArrowDown, true)},
        {"PRDIFF", ArrowOverSign(ArrowUp, true)},
        {"NXMTCH", ArrowOverSign(ArrowDown, false)},
        {"PRMTCH", ArrowOverSign(ArrowUp, false)},
        {"TILEV", Compose({{PanesSideBySide, {1, 1}}})},
        {"TILEH", Compose({{PanesStacked, {1, 0}}})},
        {"CASC", Compose({{SmallWindow, {0, 0}}, {SmallWindow, {5, 5}}})},
    };
}

}  // namespace

std::vector<ButtonPictureSet> ButtonPictureSets() {
    const std::map<QString, QImage> glyphs = ButtonGlyphs();
    std::vector<ButtonPictureSet> sets;
    for (const ToolButton& button : ToolButtons) {
        ButtonPictureSet set{
            button.PictureStem, glyphs.at(button.PictureStem), {Look::Up, Look::Down, Look::Gray}};
        if (button.Looks == ToolLooks::WithGreen) {
            set.Looks.insert(set.Looks.end(), {Look::GreenUp, Look::GreenDown});
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

QString ButtonResourceName(const QString& stem, Look look) {
    static const char* const infix[] = {"UP", "DN", "GY", "GU", "GD"};
    return stem + infix[static_cast<int>(look)] + "BTN";
}

QImage ScaledPicture(const QImage& picture, double scale) {
    const int whole = scale == 1.5 ? 3 : static_cast<int>(scale);
    const QImage enlarged =
        picture.scaled(picture.size() * whole, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (scale != 1.5) return enlarged;
    // Three times, then every 2 x 2 block averaged: exact weights, no resampling guesswork.
    QImage halved(enlarged.size() / 2, QImage::Format_RGB32);
    for (int y = 0; y < halved.height(); ++y) {
        for (int x = 0; x < halved.width(); ++x) {
            int red = 0, green = 0, blue = 0;
            for (QPoint at : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const QRgb pixel = enlarged.pixel(QPoint(2 * x, 2 * y) + at);
                red += qRed(pixel);
                green += qGreen(pixel);
                blue += qBlue(pixel);
            }
            halved.setPixel(x, y, qRgb((red + 2) / 4, (green + 2) / 4, (blue + 2) / 4));
        }
    }
    return halved;
}

QImage DrawButton(const QImage& glyph, Look look) {
    const bool green = look == Look::GreenUp || look == Look::GreenDown;
    const bool sunken = look == Look::Down || look == Look::GreenDown;
    const QColor face = green ? GreenFace : Face;
    QImage button = BlankButton(face);
    if (sunken) {
        SunkenEdges(button);
        PlaceGlyph(button, glyph, SunkenGlyphOrigin, face);
    } else if (look == Look::Gray) {
        // Flat: no edges that would make an unavailable command look clickable.
        PlaceGhost(button, glyph, RaisedGlyphOrigin);
    } else {
        RaisedEdges(button);
        PlaceGlyph(button, glyph, RaisedGlyphOrigin, face);
    }
    return button;
}

}  // namespace zw::maker
