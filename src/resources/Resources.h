#pragma once
// The program's pictures (splash, about box, export glyph, icon) and the licence terms as Qt
// resources under ":/vinta". Each picture has a drawing of twice its size, "NAME@2x", for
// screens scaled to 200 %; the icon comes in sizes from 16 to 256 pixels.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace vinta {

// Registers the resources. A static library's resource object is linked only when something
// refers to it, so every user of the pictures calls this first; calling it again does nothing.
void InitResources();

// The program icon in all its drawn sizes, for the application's windows.
QIcon ProgramIcon();

// The picture of that name (":/vinta/NAME") for a screen of that device pixel ratio: its @2x
// drawing where the ratio is above 1, so that it stays sharp, shown at the size of the plain one.
QPixmap Picture(const QString& name, qreal devicePixelRatio);

// The glyph of the export dialog's browse button, with its @2x drawing.
QIcon ExportGlyph();

} // namespace vinta
