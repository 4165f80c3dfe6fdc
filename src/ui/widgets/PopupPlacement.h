#pragma once
// Where a drop-down of a field or a header opens: below its anchor, kept on the anchor's screen,
// above the anchor where there is no room below.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace vinta {

QPoint PopupPositionBelow(const QRect& anchor, const QSize& size);

} // namespace vinta
