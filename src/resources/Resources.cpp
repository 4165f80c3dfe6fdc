#include "resources/Resources.h"

#include <QString>

// Q_INIT_RESOURCE declares the registration function, which lives in the global namespace.
static void InitVintaQrc()
{
    Q_INIT_RESOURCE(vinta);
}

namespace vinta {

void InitResources()
{
    static const bool done = (InitVintaQrc(), true);
    (void)done;
}

QIcon ProgramIcon()
{
    InitResources();
    // Drawn sizes rather than the SVG, which would need Qt's SVG icon engine at run time.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/vinta/icons/vinta-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap Picture(const QString& name, qreal devicePixelRatio)
{
    InitResources();
    // A file icon finds the @2x drawing beside the plain one and hands out the one that fits.
    const QString path = QStringLiteral(":/vinta/") + name;
    const QIcon picture(path);
    return picture.pixmap(QPixmap(path).size(), devicePixelRatio);
}

QIcon ExportGlyph()
{
    InitResources();
    return QIcon(QStringLiteral(":/vinta/export.png"));
}

} // namespace vinta
