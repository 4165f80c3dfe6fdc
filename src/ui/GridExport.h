#pragma once
// What a grid view shows, as the export writers take it: the shown columns in their shown order,
// the shown rows in their shown order.
#include "export/ExportTable.h"

namespace vinta {

class TGridView;

// The view must show a table model (TTableModel) through its filter.
TExportTable ShownRowsOf(const TGridView& view);

} // namespace vinta
