#pragma once
// Writes a whole file so that a reader never meets half of it: the bytes go to a temporary file
// in the target's folder, which replaces the target only once it is complete and on the disk.
#include <string>
#include <string_view>

namespace vinta {

// Creates or replaces fileName (the system's name bytes) with the bytes. A file that exists
// keeps its permissions; a symbolic link is followed and stays a link; a device or a pipe is
// written in place (there is no old contents to keep). Raises EWriteError with
// the system's text where the file cannot be created or written; the old file is then left as
// it was and no temporary file remains.
void WriteWholeFile(const std::string& fileName, std::string_view bytes);

} // namespace vinta
