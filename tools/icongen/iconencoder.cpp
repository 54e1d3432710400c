/*
 * Turns pictures into Windows icon data. reduceToWindowsPalette shrinks a picture to a
 * size-by-size image in the 16-colour palette by a majority vote over each block; encodeIconImage
 * packs such an image into a bottom-up DIB with its palette, colour bitmap and transparency mask.
 * groupIconDirectory and icoFile wrap a list of IconImage records as an RT_GROUP_ICON resource or
 * as an .ico file, both taking each entry's byte count from its dib, so images are encoded first.
 * A pixel with alpha of 128 or more is drawn and the rest are transparent; multi-byte fields are
 * written little-endian through QDataStream.
 */
#include "iconencoder.h"

#include <QDataStream>
#include <QIODevice>

#include <array>
#include <map>
#include <limits>

namespace {

// The standard Windows 16-colour palette, in the order of its indices.
constexpr std::array<QRgb, 16> windowsPalette = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};
constexpr std::array<QRgb, 2> monochromePalette = {0xff000000, 0xffffffff};

constexpr quint32 bitmapInfoHeaderSize = 40;

// DIB rows are padded to whole 32-bit words: 32 pixels at 4 bits take 16 bytes, and 16 pixels at 1
// bit take 2 bytes padded to 4.
int rowBytes(int width, int bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

bool isDrawn(QRgb pixel)
{
    return qAlpha(pixel) >= 128;
}

// Squared RGB distance with alpha ignored; on a tie the lower index wins, since only a strictly
// smaller distance replaces best.
int nearestPaletteIndex(QRgb colour)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < int(windowsPalette.size()); ++i) {
        const QRgb entry = windowsPalette[std::size_t(i)];
        const int dr = qRed(colour) - qRed(entry);
        const int dg = qGreen(colour) - qGreen(entry);
        const int db = qBlue(colour) - qBlue(entry);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Black for dark colours, white for light ones, and a checkerboard of the two
// for the tones between (the grey of the shadow).
int monochromeIndex(QRgb colour, int x, int y)
{
    // Integer luma weighted 299, 587 and 114 per thousand; the palette grey 0x80 gives 128, in the
    // checkerboard band, and 0xc0 gives 192, which is white.
    const int luminance = (299 * qRed(colour) + 587 * qGreen(colour) + 114 * qBlue(colour)) / 1000;
    if (luminance < 64)
        return 0;
    if (luminance >= 192)
        return 1;
    return (x + y) % 2;
}

int paletteIndex(QRgb pixel, int bitCount, int x, int y)
{
    // The pixel is first snapped to the nearest palette colour, so the monochrome choice sees the
    // colours the 4-bit image shows; for other depths the second lookup returns that colour's own
    // index.
    const QRgb colour = windowsPalette[std::size_t(nearestPaletteIndex(pixel))];
    return bitCount == 1 ? monochromeIndex(colour, x, y) : nearestPaletteIndex(colour);
}

void setBit(QByteArray &row, int x)
{
    // Bits run from the most significant one: x = 0 sets 0x80 of byte 0, x = 9 sets 0x40 of byte
    // 1.
    row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
}

void setIndex(QByteArray &row, int x, int bitCount, int index)
{
    const int perByte = 8 / bitCount;
    // At 4 bits two pixels share a byte, the even one in the high nibble: x = 2 shifts by 4, x = 3
    // by 0; at 8 bits the shift is always 0.
    const int shift = 8 - bitCount * (x % perByte + 1);
    row[x / perByte] = char(row[x / perByte] | (index << shift));
}

void writeDirectoryHeader(QDataStream &out, qsizetype count)
{
    // Reserved 0, type 1 for icons, then the image count.
    out << quint16(0) << quint16(1) << quint16(count);
}

// The fields that an RT_GROUP_ICON entry and an .ico entry share.
void writeEntryStart(QDataStream &out, const IconImage &image)
{
    // A size of 256 does not fit a byte and is written as 0; the colour count is 16 for 4-bit and
    // 2 for 1-bit images, and 0 from 8 bits up.
    out << quint8(image.size < 256 ? image.size : 0) << quint8(image.size < 256 ? image.size : 0)
        << quint8(image.bitCount < 8 ? 1 << image.bitCount : 0) << quint8(0)
        << quint16(1) << quint16(image.bitCount) << quint32(image.dib.size());
}

} // namespace

QImage reduceToWindowsPalette(const QImage &picture, int size)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // Each output pixel stands for a scale-by-scale block: from 256 pixels down to 32 the scale is
    // 8, so 64 source pixels vote.
    const int scale = argb.width() / size;
    QImage reduced(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Transparency counts as one more colour.
            std::map<QRgb, int> coverage;
            for (int v = 0; v < scale; ++v) {
                for (int u = 0; u < scale; ++u) {
                    const QRgb pixel = argb.pixel(x * scale + u, y * scale + v);
                    ++coverage[isDrawn(pixel) ? windowsPalette[std::size_t(nearestPaletteIndex(pixel))] : 0u];
                }
            }
            // The most frequent colour wins; on a tie the first in key order stays, and
            // transparent, keyed 0, comes before every opaque colour.
            auto widest = coverage.begin();
            for (auto it = coverage.begin(); it != coverage.end(); ++it) {
                if (it->second > widest->second)
                    widest = it;
            }
            reduced.setPixel(x, y, widest->first);
        }
    }
    return reduced;
}

QByteArray encodeIconImage(const QImage &picture, int bitCount)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const int size = argb.width();
    const int colourRowBytes = rowBytes(size, bitCount);
    const int maskRowBytes = rowBytes(size, 1);

    QByteArray colourBits;
    QByteArray maskBits;
    // DIB rows are stored bottom-up, so the picture's last row is written first.
    for (int y = size - 1; y >= 0; --y) {
        QByteArray colourRow(colourRowBytes, '\0');
        QByteArray maskRow(maskRowBytes, '\0');
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (isDrawn(pixel))
                setIndex(colourRow, x, bitCount, paletteIndex(pixel, bitCount, x, y));
            else
                setBit(maskRow, x);
        }
        colourBits += colourRow;
        maskBits += maskRow;
    }

    QByteArray dib;
    QDataStream out(&dib, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The height is doubled because an icon's DIB counts the colour bitmap and the mask together;
    // a 32-pixel 4-bit image declares 64 and an image size of 32*16 + 32*4 = 640 bytes.
    out << bitmapInfoHeaderSize << qint32(size) << qint32(2 * size) << quint16(1) << quint16(bitCount)
        << quint32(0) << quint32(colourBits.size() + maskBits.size())
        << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    const auto writePalette = [&out](const auto &palette) {
        for (const QRgb colour : palette)
            out << quint8(qBlue(colour)) << quint8(qGreen(colour)) << quint8(qRed(colour)) << quint8(0);
    };
    // The palette follows the header as blue, green, red and a zero byte per entry: 2 entries for
    // 1-bit images, 16 otherwise.
    if (bitCount == 1)
        writePalette(monochromePalette);
    else
        writePalette(windowsPalette);
    return dib + colourBits + maskBits;
}

QByteArray groupIconDirectory(const QList<IconImage> &images)
{
    QByteArray directory;
    QDataStream out(&directory, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    writeDirectoryHeader(out, images.size());
    for (const IconImage &image : images) {
        writeEntryStart(out, image);
        // In the resource form an entry ends with the 16-bit id of the RT_ICON holding its image,
        // 14 bytes in all.
        out << quint16(image.id);
    }
    return directory;
}

QByteArray icoFile(const QList<IconImage> &images)
{
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    writeDirectoryHeader(out, images.size());
    // Images start after the 6-byte header and 16 bytes per entry: with two images the first
    // begins at 38 and the second 38 plus the first one's dib size later.
    quint32 offset = quint32(6 + 16 * images.size());
    for (const IconImage &image : images) {
        writeEntryStart(out, image);
        out << offset;
        offset += quint32(image.dib.size());
    }
    // The images are appended in the order of their entries, matching the offsets written above.
    for (const IconImage &image : images)
        file += image.dib;
    return file;
}
