#pragma once
// The one rule by which vinta-report writes a text to the terminal, whatever the text holds:
// every record and every message stays on its line and nothing can steer the terminal.
#include <string>
#include <string_view>

namespace vinta {

// The bytes on one line, unable to steer the terminal: the backslash doubled; TAB, CR and LF as
// \t, \r and \n; every other control character as \xHH (C0 and DEL) or \u00HH (C1, U+0080 to
// U+009F); a byte that is no part of valid UTF-8 as \xHH. The rest of UTF-8 stays as it is. So
// the text can be told back exactly: in the shell's $'...' it gives the bytes again.
std::string EscapeField(std::string_view bytes);
// As EscapeField, but a TAB stays as it is: for the cells of the aligned table.
std::string EscapeTableText(std::string_view bytes);

} // namespace vinta
