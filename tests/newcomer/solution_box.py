"""Reading the answer off a screenshot of Tovarel's window: the solution group
box is found by its frame, cropped, enlarged and read by tesseract.

A group box's frame is a thin line darker than what lies on both sides of it.
The window has two group boxes, the coefficients above and the solution below;
its fields and buttons are smaller than either.
"""

import os
import subprocess
import tempfile

CONVERT = "/usr/bin/convert"  # ImageMagick's, whatever else is named convert on the PATH
MIN_WIDTH, MIN_HEIGHT = 200, 100
ENLARGE = "300%"


class Picture:
    def __init__(self, png):
        ppm = subprocess.run([CONVERT, png, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
        magic, size, _maximum, self.pixels = ppm.split(b"\n", 3)
        if magic != b"P6":
            raise ValueError(f"{png}: convert wrote no binary PPM")
        self.width, self.height = map(int, size.split())

    def at(self, x, y):
        offset = 3 * (y * self.width + x)
        return self.pixels[offset:offset + 3]


def brightness(colour):
    return sum(colour)


def horizontal_lines(picture):
    """Runs of one colour, at least MIN_WIDTH long, darker than the rows above and below them."""
    lines = []
    for y in range(1, picture.height - 1):
        x = 0
        while x < picture.width:
            colour = picture.at(x, y)
            end = x
            while end + 1 < picture.width and picture.at(end + 1, y) == colour:
                end += 1
            middle = (x + end) // 2
            if (end - x + 1 >= MIN_WIDTH
                    and brightness(colour) < brightness(picture.at(middle, y - 1))
                    and brightness(colour) < brightness(picture.at(middle, y + 1))):
                lines.append((y, x, end, colour))
            x = end + 1
    return lines


def height_above(picture, x, y, colour):
    top = y
    while top > 0 and picture.at(x, top - 1) == colour:
        top -= 1
    return y - top


def group_boxes(picture):
    """(left, top, right, bottom) of each frame: a line with sides of its colour rising from both ends."""
    boxes = []
    for bottom, left, right, colour in horizontal_lines(picture):
        rise = height_above(picture, left, bottom, colour)
        if rise >= MIN_HEIGHT and height_above(picture, right, bottom, colour) == rise:
            boxes.append((left, bottom - rise, right, bottom))
    return boxes


def solution_box(png, picture=None):
    boxes = group_boxes(picture or Picture(png))
    if len(boxes) != 2:
        raise AssertionError(f"{png}: {len(boxes)} group boxes found where the window has two: {boxes}")
    return max(boxes, key=lambda box: box[1])


def below_caption(picture, left, right, y):
    """The first row from y down with nothing drawn on it: the caption, which
    sits on the frame's top line, ends above it."""
    while len({picture.at(x, y) for x in range(left, right + 1)}) > 1:
        y += 1
    return y


def solution_lines(png):
    """The text lines inside the solution box, each without its spaces ("X=1.5")."""
    picture = Picture(png)
    left, top, right, bottom = solution_box(png, picture)
    # Inside the frame and its light edge, under the caption.
    x, width = left + 2, right - left - 3
    y = below_caption(picture, x, x + width - 1, top + 2)
    height = bottom - 1 - y
    with tempfile.TemporaryDirectory() as scratch:
        crop = os.path.join(scratch, "solution.png")
        # Black on white with a margin, as tesseract reads best; short lines ("X=") included.
        subprocess.run([CONVERT, png, "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                        "-colorspace", "Gray", "-resize", ENLARGE, "-threshold", "50%",
                        "-bordercolor", "white", "-border", "30", crop], check=True)
        text = subprocess.run(["tesseract", crop, "-", "--psm", "6"], capture_output=True, text=True,
                              check=True).stdout
    return ["".join(line.split()) for line in text.splitlines() if line.strip()]


def answer(png):
    """The lines that show X and Y, in the order shown."""
    return [line for line in solution_lines(png) if line.startswith(("X=", "Y="))]
