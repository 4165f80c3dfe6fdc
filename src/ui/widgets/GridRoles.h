#pragma once
// Roles that the grids read from their models beyond Qt's own.
#include <QtCore/qnamespace.h>

namespace vinta {

// The key a grid column sorts by: qlonglong ten-thousandths for amounts, QString for texts.
// Where a model gives none, the column sorts by its shown text.
inline constexpr int kSortRole = Qt::UserRole + 1;

} // namespace vinta
