// Redraws the Tovarel icon from its SVG source: the PNG sizes for Linux desktops
// and the window, the three Windows icon images with their group directory (the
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

// The sizes the window and the desktop use, from the project's TOVAREL_ICON_SIZES.
constexpr int pngSizes[] = {TOVAREL_ICON_SIZES};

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

QImage render(QSvgRenderer &svg, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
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
