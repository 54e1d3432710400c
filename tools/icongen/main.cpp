// Redraws the Tovarel icon from its SVG source: the PNG sizes for Linux desktops
// and the window, the larger ones and the opaque ones that installing the web
// app asks for, the three Windows icon images with their group directory (the
// raw resources of Tovarel.rc), and Tovarel.ico.
//
//     icongen app/icons/tovarel.svg app/icons

#include "iconencoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// The sizes the window and the desktop use, and those the web app's manifest
// adds, from the project's TOVAREL_ICON_SIZES and TOVAREL_WEB_ICON_SIZES.
constexpr int pngSizes[] = {TOVAREL_ICON_SIZES, TOVAREL_WEB_ICON_SIZES};

// The opaque icons are filled with the page's background, the colour the
// browser's splash screen shows too, so that the installed icon and the page
// look alike; the drawing's black, navy and grey stand out on it.
constexpr QRgb opaqueBackground = 0xffc8ccd2;

// An opaque icon: its size, and the side of the square the 256-unit drawing is
// rendered into, centred. A launcher may cut a maskable icon down to the
// centred circle of radius 0.4 x size: the drawing's farthest corners lie 129
// units from its centre, 194 px at 384 of 512, inside the 205 px of that circle.
// iOS fills an apple-touch-icon's transparency with black and rounds its
// corners, so it gets a margin. Both scales put the drawing's 16-unit grid on
// whole pixels.
struct OpaqueIcon
{
    int size;
    int pictureSize;
    const char *fileName;
};

constexpr OpaqueIcon opaqueIcons[] = {
    {512, 384, "tovarel-maskable-512.png"},
    {180, 144, "tovarel-apple-touch-180.png"},
};

// The palette images are drawn this many times larger and then reduced, pixel
// by pixel, to the colour covering most of each pixel.
constexpr int supersampling = 8;

struct WindowsImage
{
    int id;
    int size;
    int bitCount;
    const char *fileName;
};

constexpr WindowsImage windowsImages[] = {
    {30001, 32, 1, "icon-32x32-1bpp.dib"},
    {30002, 32, 4, "icon-32x32-4bpp.dib"},
    {30003, 16, 4, "icon-16x16-4bpp.dib"},
};

// Qt's own conversion takes a different rounding on each processor's vector
// instructions, so the committed images would depend on the machine that drew
// them; this one rounds to the nearest value everywhere.
QImage unpremultiplied(const QImage &premultiplied)
{
    QImage image(premultiplied.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(from[x]);
            const auto channel = [alpha](int value) { return alpha ? (value * 255 + alpha / 2) / alpha : 0; };
            to[x] = qRgba(channel(qRed(from[x])), channel(qGreen(from[x])), channel(qBlue(from[x])), alpha);
        }
    }
    return image;
}

QImage render(QSvgRenderer &svg, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return unpremultiplied(image);
}

QImage renderOpaque(QSvgRenderer &svg, const OpaqueIcon &icon)
{
    QImage image(icon.size, icon.size, QImage::Format_RGB32);
    image.fill(opaqueBackground);
    QPainter painter(&image);
    const qreal margin = (icon.size - icon.pictureSize) / 2.0;
    svg.render(&painter, QRectF(margin, margin, icon.pictureSize, icon.pictureSize));
    painter.end();
    return image;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    std::fprintf(stderr, "icongen: cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    return false;
}

bool writePng(const QString &path, const QImage &image)
{
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: icongen <icon.svg> <output folder>\n");
        return 2;
    }
    QSvgRenderer svg(arguments.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "icongen: cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    const QDir output(arguments.at(2));

    bool written = true;
    for (const int size : pngSizes)
        written &= writePng(output.filePath(QStringLiteral("tovarel-%1.png").arg(size)), render(svg, size));
    for (const OpaqueIcon &icon : opaqueIcons)
        written &= writePng(output.filePath(QString::fromLatin1(icon.fileName)), renderOpaque(svg, icon));

    QList<IconImage> images;
    for (const WindowsImage &entry : windowsImages) {
        const QImage picture = reduceToWindowsPalette(render(svg, entry.size * supersampling), entry.size);
        const QByteArray dib = encodeIconImage(picture, entry.bitCount);
        images.append({entry.id, entry.size, entry.bitCount, dib});
        written &= writeFile(output.filePath(QString::fromLatin1(entry.fileName)), dib);
    }
    written &= writeFile(output.filePath(QStringLiteral("icon-group.bin")), groupIconDirectory(images));
    written &= writeFile(output.filePath(QStringLiteral("Tovarel.ico")), icoFile(images));
    return written ? 0 : 1;
}
