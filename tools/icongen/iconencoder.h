// Encodes pictures as Windows icon images.
//
// A Windows icon image is a device-independent bitmap: a BITMAPINFOHEADER whose
// height counts the colour bitmap and the transparency mask together, the
// palette, the colour bitmap and the 1-bit mask (1 = transparent), both stored
// bottom row first with rows padded to 4 bytes. An executable carries each
// image as an RT_ICON resource and names them in an RT_GROUP_ICON directory;
// an .ico file carries the same images behind a directory of its own.
#ifndef ICONENCODER_H
#define ICONENCODER_H

#include <QByteArray>
#include <QImage>
#include <QList>

struct IconImage
{
    int id = 0;        // number of the RT_ICON resource
    int size = 0;      // width and height in pixels
    int bitCount = 0;  // 1 (2 colours) or 4 (16 colours)
    QByteArray dib;    // the image as encodeIconImage() makes it
};

// Reduces a picture drawn at a multiple of `size` pixels to size x size pixels
// in the standard Windows 16 colours. Each pixel takes the palette colour, or
// the transparency, that covers most of its square of the picture, so that the
// edges stay sharp instead of blending into colours the palette lacks.
QImage reduceToWindowsPalette(const QImage &picture, int size);

// Quantises a square ARGB picture to 16 colours (the standard Windows palette)
// or to 2 (black and white, with mid tones as a checkerboard). Pixels at least
// half opaque are drawn; the others are transparent in the mask and black in
// the colour bitmap, so that the picture shows the background through them.
QByteArray encodeIconImage(const QImage &picture, int bitCount);

// The RT_GROUP_ICON resource that lists the images by their resource numbers.
QByteArray groupIconDirectory(const QList<IconImage> &images);

// An .ico file holding the same images.
QByteArray icoFile(const QList<IconImage> &images);

#endif // ICONENCODER_H
