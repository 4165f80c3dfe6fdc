#include "analysis/FilesInTurn.h"

#include "tables/FileList.h"

namespace vinta {

std::string_view TFilesInTurn::Load(const TFileList& files, int record)
{
    path_.assign(files.ReadText(record, TFileList::kFullPath));
    return buffer_.Load(path_);
}

} // namespace vinta
