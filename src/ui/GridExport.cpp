#include "ui/GridExport.h"

#include "ui/TableModel.h"
#include "ui/widgets/GridFilterModel.h"
#include "ui/widgets/GridView.h"

#include <QHeaderView>

namespace vinta {

TExportTable ShownRowsOf(const TGridView& view)
{
    const TGridFilterModel* filter = view.FilterModel();
    const auto* model = qobject_cast<const TTableModel*>(filter->sourceModel());
    std::vector<int> records;
    records.reserve(static_cast<std::size_t>(filter->rowCount()));
    for (int row = 0; row < filter->rowCount(); ++row)
        records.push_back(filter->mapToSource(filter->index(row, 0)).row());
    std::vector<int> columns;
    const QHeaderView* header = view.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            columns.push_back(logical);
    }
    return ShownRows(model->Table(), records, columns, model->Settings());
}

} // namespace vinta
