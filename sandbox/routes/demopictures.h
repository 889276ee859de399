#pragma once

#include <QByteArray>
#include <QSize>

namespace quorvi::sandbox {

// A JPEG of the given size: a chart-like sketch (a gradient sky under a
// line that swings with the number, the number as a row of dots) drawn
// without text, since the sandbox program runs without a GUI application
// and so has no fonts. One number draws the same picture at any size.
QByteArray demoSketchJpeg(int number, QSize size);

// A square SVG badge (a star on a round field of the given colour, no
// text), for the title icons of the community's authors.
QByteArray demoBadgeSvg(const char *colour);

} // namespace quorvi::sandbox
