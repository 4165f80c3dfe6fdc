#include "ui/widgets/PopupPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace vinta {

QPoint PopupPositionBelow(const QRect& anchor, const QSize& size)
{
    QPoint at = anchor.bottomLeft() + QPoint(0, 1);
    if (const QScreen* screen = QGuiApplication::screenAt(anchor.center())) {
        const QRect room = screen->availableGeometry();
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width() + 1)));
        if (at.y() + size.height() > room.bottom() + 1)
            at.setY(std::max(room.top(), anchor.top() - size.height() - 1));
    }
    return at;
}

} // namespace vinta
