#pragma once
// A dark colour scheme as a desktop's dark theme gives it to Qt (the colours of KDE's Breeze
// Dark), under the Fusion style.
#include <QPalette>

namespace vinta::test {

QPalette DarkPalette();

// The contrast ratio of two colours as the accessibility guidelines measure it, 1 to 21.
double Contrast(const QColor& a, const QColor& b);

} // namespace vinta::test
