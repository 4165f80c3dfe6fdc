#pragma once
#include "analysis/FileBuffer.h"
#include "analysis/FileSource.h"

#include <string>
#include <string_view>

namespace vinta {

// The listed files read one after another, each when its turn comes, into one buffer kept
// from file to file: the desktop program reads so on its one thread, and the command line
// with --one-thread.
class TFilesInTurn final : public TFileSource {
public:
    std::string_view Load(const TFileList& files, int record) override;

private:
    TFileBuffer buffer_;
    std::string path_;
};

} // namespace vinta
