#pragma once
// Writes a whole file as careful editors do: a new file beside the target, complete and on the
// disk, replaces it by a rename wherever that loses nothing; elsewhere the file is written in
// place. The new file has no name until it is complete (O_TMPFILE), so that an export killed
// half-way leaves nothing behind.
#include <string>
#include <string_view>

namespace vinta {

// Creates or replaces fileName (the system's name bytes) with the bytes. Symbolic links are
// followed, a dangling one too (the file it names is created), and stay links.
// - A new file, and a file of ours with one link and no extended attributes in a folder that
//   takes new files: the new contents are written beside it and renamed over it with its group
//   and permissions; on failure the old file stays whole and no new file remains.
// - Any other file (another owner's, a second name of it, an access list, a folder that takes
//   no new file), and one whose replacement finds no room for both while the new contents fit in
//   the old file's room: truncated and written in place; a failure leaves it part-written.
// - A device or a pipe: written in place. A file that we may not write is refused.
// Raises EWriteError with the system's text where the file cannot be created or written.
void WriteWholeFile(const std::string& fileName, std::string_view bytes);

} // namespace vinta
