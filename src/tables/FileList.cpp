#include "tables/FileList.h"

namespace vinta {

TFileList::TFileList()
    : TDataTable({{"Plik", TValueType::Text, TTextSource::FileSystem},
                  {"Czas zapisu", TValueType::Text, TTextSource::FileSystem},
                  {"Folder", TValueType::Text, TTextSource::FileSystem}})
{
}

} // namespace vinta
