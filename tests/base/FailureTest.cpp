#include "base/Failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

using namespace vinta;

TEST(ErrorReport, AppendsAFullStopAfterCharactersThatSortAfterIt)
{
    EXPECT_EQ(ErrorReportText("Cannot open file /a/b.txt"), "Cannot open file /a/b.txt.");
    EXPECT_EQ(ErrorReportText("List index out of bounds (-2)"), "List index out of bounds (-2)");
    EXPECT_EQ(ErrorReportText("'' is not a valid date"), "'' is not a valid date.");
    EXPECT_EQ(ErrorReportText("Ends with."), "Ends with.");
    EXPECT_EQ(ErrorReportText("Ends with -"), "Ends with -");
    EXPECT_EQ(ErrorReportText("Ends in ł"), "Ends in ł.");
}

// A failure that names a file keeps the name's bytes for the command line, which escapes them,
// while what() shows a byte of no UTF-8 sequence as U+FFFD, as the windows do.
TEST(Failure, NamesKeepTheirBytesBesideTheShownText)
{
    const std::string name = "/kopia/b\xFF" "d\xC5\x82.txt";
    const struct {
        EFailure failure;
        std::string bytes;
    } cases[] = {
        {EInOutError(name), "Cannot open file " + name},
        {EOutOfMemory(name), "Out of memory reading file " + name},
        {EWriteError::CannotCreate(name, ENOENT), "Cannot create file " + name + ". No such file or directory"},
        {EWriteError::CannotWrite(name, ENOSPC), "Cannot write file " + name + ". No space left on device"},
        {EVersionInfoError(name), "Cannot retrieve Version Information for " + name},
        {EListError(-3), "List index out of bounds (-3)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.failure.MessageBytes(), c.bytes);
        std::string shown = c.bytes;
        if (const auto at = shown.find('\xFF'); at != std::string::npos)
            shown.replace(at, 1, "\xEF\xBF\xBD");
        EXPECT_EQ(std::string(c.failure.what()), shown);
    }
}
