// Draws the program's pictures: the toolbar buttons in every look, the splash picture and the
// icon, as PNG files named after their resources. Run by the build; with --contact-sheet it
// also writes every picture enlarged on one sheet, for looking them over. With --icons it
// writes the emblem in each size given as <size>x<size>/apps/zwilline.png, the layout of the
// desktop's icon theme.
//
//   zwilline_picture_maker <output folder> [--contact-sheet <file.png>]
//   zwilline_picture_maker --icons <output folder> <size>...

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "button_pictures.h"
#include "emblem.h"
#include "resources/picture_scales.h"

namespace {

using zw::maker::Look;

struct NamedPicture {
    QString Name;
    QImage Picture;
    bool Scaled;  // drawn for every device pixel ratio, not only for 1
};

std::vector<NamedPicture> AllPictures() {
    std::vector<NamedPicture> pictures;
    for (const auto& set : zw::maker::ButtonPictureSets()) {
        for (Look look : set.Looks) {
            pictures.push_back({zw::maker::ButtonResourceName(set.Stem, look),
                                zw::maker::DrawButton(set.Glyph, look), true});
        }
    }
    pictures.push_back({"ZWILINBMP", zw::maker::DrawSplash(), false});
    pictures.push_back({"ZWILIN_ICON", zw::maker::DrawIcon(), false});
    return pictures;
}

bool WritePicture(const QString& folder, const QString& name, const QImage& picture, double scale) {
    const QString path = QDir(folder).filePath(name + zw::PictureScaleSuffix(scale) + ".png");
    if (zw::maker::ScaledPicture(picture, scale).save(path, "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

bool WritePictures(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return false;
    }
    for (const auto& [name, picture, scaled] : AllPictures()) {
        if (!WritePicture(folder, name, picture, 1.0)) return false;
        for (double scale : zw::PictureScales) {
            if (scaled && scale != 1.0 && !WritePicture(folder, name, picture, scale)) return false;
        }
    }
    return true;
}

bool WriteThemeIcons(const QString& folder, const QStringList& sizes) {
    for (const QString& text : sizes) {
        bool number = false;
        const int size = text.toInt(&number);
        if (!number || size <= 0) {
            std::fprintf(stderr, "not an icon size: %s\n", qPrintable(text));
            return false;
        }
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(apps) || !zw::maker::DrawIconAt(size).save(apps + "/zwilline.png")) {
            std::fprintf(stderr, "cannot write the %dx%d icon in %s\n", size, size,
                         qPrintable(apps));
            return false;
        }
    }
    return true;
}

// What the toolbar shows for a disabled button: the picture ANDed with its light grey face.
QImage MergedWithFace(const QImage& picture) {
    QImage merged = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < merged.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(merged.scanLine(y));
        for (int x = 0; x < merged.width(); ++x) line[x] &= qRgb(192, 192, 192);
    }
    return merged;
}

// One row per button: its looks, then how it shows when disabled; below, splash and icon.
QImage ContactSheet(int scale) {
    const int cell = zw::maker::ButtonWidth * scale + 8;
    const int row = zw::maker::ButtonHeight * scale + 8;
    const auto sets = zw::maker::ButtonPictureSets();
    const QImage splash = zw::maker::DrawSplash();
    QImage sheet(std::max(6 * cell, splash.width() * scale + 8),
                 int(sets.size()) * row + (splash.height() + zw::maker::IconSize) * scale + 24,
                 QImage::Format_RGB32);
    sheet.fill(QColor(212, 208, 200));
    QPainter painter(&sheet);
    auto put = [&](const QImage& image, int x, int y) {
        painter.drawImage(QRect(x, y, image.width() * scale, image.height() * scale), image);
    };
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const int y = int(i) * row + 4;
        int x = 4;
        for (Look look : sets[i].Looks) {
            put(zw::maker::DrawButton(sets[i].Glyph, look), x, y);
            x += cell;
        }
        const auto& looks = sets[i].Looks;
        const bool hasGray = std::find(looks.begin(), looks.end(), Look::Gray) != looks.end();
        put(MergedWithFace(zw::maker::DrawButton(sets[i].Glyph, hasGray ? Look::Gray : Look::Up)),
            5 * cell + 4, y);
    }
    const int bottom = int(sets.size()) * row + 8;
    put(splash, 4, bottom);
    put(zw::maker::DrawIcon(), 4, bottom + splash.height() * scale + 8);
    return sheet;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == "--icons")
        return WriteThemeIcons(args[2], args.mid(3)) ? 0 : 1;
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--contact-sheet")) {
        std::fprintf(stderr,
                     "usage: %s <output folder> [--contact-sheet <file.png>]\n"
                     "       %s --icons <output folder> <size>...\n",
                     argv[0], argv[0]);
        return 2;
    }
    if (!WritePictures(args[1])) return 1;
    if (args.size() == 4 && !ContactSheet(4).save(args[3], "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}
