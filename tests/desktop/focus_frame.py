"""The focus frame as the screen shows it, measured as the accessibility guidelines ask of a focus
indicator: at least 2 px wide, standing out at 3:1 or more against the face it lies on, what lies
just outside it and what it covers.

    frame = frame_of(shown, hidden)        # the pixels black in one picture and not in the other
    check_frame("on Time", frame, shown, hidden)
"""

from xharness import fail

BLACK = (0, 0, 0)
LEAST_CONTRAST = 3.0
LEAST_WIDTH = 2


def luminance(rgb):
    """The relative luminance of an sRGB colour."""
    def linear(channel):
        value = channel / 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4

    red, green, blue = (linear(channel) for channel in rgb)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(one, other):
    lighter, darker = sorted((luminance(one), luminance(other)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def frame_of(shown, hidden):
    """The pixels of the frame the first picture shows and the second does not: black there only."""
    return {(row, column) for row, line in enumerate(shown) for column, pixel in enumerate(line)
            if pixel == BLACK and hidden[row][column] != BLACK}


def check_frame(name, frame, shown, hidden):
    """The frame's width on each side, at the middle of that side, and its contrast against the
    face inside it, what lies just outside it and what it covers."""
    if not frame:
        fail("no focus frame %s" % name)
    rows = [row for row, _ in frame]
    columns = [column for _, column in frame]
    middle_row = (min(rows) + max(rows)) // 2
    middle_column = (min(columns) + max(columns)) // 2
    sides = {"left": ((middle_row, min(columns)), (0, 1)), "right": ((middle_row, max(columns)), (0, -1)),
             "top": ((min(rows), middle_column), (1, 0)), "bottom": ((max(rows), middle_column), (-1, 0))}
    for side, ((row, column), (down, across)) in sides.items():
        width = 0
        while (row + down * width, column + across * width) in frame:
            width += 1
        if width < LEAST_WIDTH:
            fail("the focus frame %s is %d px wide on its %s side" % (name, width, side))
        inside = shown[row + down * width][column + across * width]
        outside = shown[row - down][column - across]
        covered = hidden[row][column]
        for what, colour in (("the face inside", inside), ("what lies outside", outside),
                             ("what it covers", covered)):
            if contrast(BLACK, colour) < LEAST_CONTRAST:
                fail("the focus frame %s stands out at %.2f:1 against %s %s on its %s side"
                     % (name, contrast(BLACK, colour), what, colour, side))
