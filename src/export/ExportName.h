#pragma once
// The rules that settle an export file's name, shared by the export dialog and the command line.
// A name is the system's bytes: they need not be UTF-8, and the file is written under exactly
// the bytes given. The rules look only at "/", "." and ")", blanks and control characters,
// which are the same single bytes in UTF-8 and in every other name.
#include "base/DateWindow.h"

#include <QString>

#include <string>
#include <string_view>

namespace vinta {

struct TRegionalSettings;

// The name proposed for the totals of a date window: "Obroty działów (", the begin date, " - ",
// the end date, ")", each date as "yyyy/mm/dd" with the regional date separator in place of
// "/". An empty date (below the first day of year 1) shows as zeros.
QString ProposedExportName(const TDateWindow& window, const TRegionalSettings& settings);

// Blanks and control characters (every character up to U+0020) removed from both ends.
QString TrimName(const QString& name);
// The same for a name's bytes: every byte up to 0x20 removed from both ends.
std::string TrimNameBytes(std::string_view name);

// The absolute form of a name: a relative name resolved against the current directory, "."
// and ".." parts resolved.
std::string AbsoluteName(const std::string& name);

// Whether the name has an extension: its last "." stands after its last "/" and the text after
// that "." holds no blank and no ")". So "raport.dat" and "raport." have one, while the
// proposed name "Obroty działów (2024.01.01 - 2024.01.31)" and "raport (v1.2)" have none.
bool HasExtension(std::string_view name);

// The name the export writes: trimmed, made absolute, and given the extension (".xls") where it
// has none. The trimmed name must not be empty.
std::string SettledExportName(std::string_view typed, std::string_view extension);

// The system's bytes of a name as Qt gives it (the text of the name box). Qt decodes names as
// UTF-8 and shows a byte that is no part of valid UTF-8 as U+FFFD, which no encoding turns back
// into that byte; its save dialog lists no such entry, but a name pasted from elsewhere holds
// it. Each part of the path that holds U+FFFD is matched against the entries of its folder, and
// the one entry that Qt shows so gives its bytes. Any other part, and a part that matches no
// entry or more than one, is taken as UTF-8, which is exact for text that was typed.
std::string NameBytes(const QString& name);

} // namespace vinta
