#include "base/Failure.h"

#include <gtest/gtest.h>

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
