#pragma once
// Where the analysis takes the bytes of the listed files from. The analysis asks for the
// records of the file list in order, each once; whoever reads them may read ahead.
#include <string_view>

namespace vinta {

class TFileList;

class TFileSource {
public:
    virtual ~TFileSource() = default;

    // The bytes of the file at the record of the list, valid until the next call. Raises
    // "Cannot open file %s" and "Out of memory reading file %s" as TFileBuffer::Load does,
    // when that file's turn comes.
    virtual std::string_view Load(const TFileList& files, int record) = 0;
};

} // namespace vinta
