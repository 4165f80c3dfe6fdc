// The start-up of the desktop program as a user meets it: an executable whose version block is
// there but cannot be read ends before any window, with the message on standard error.
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace vinta::test;

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(Startup, AnUnreadableVersionBlockEndsTheProgramBeforeAnyWindow)
{
    const TTempDir dir;
    const std::string block = dir.Path() + "/block.bin";
    ASSERT_EQ(RunProcess({"/usr/bin/objcopy", "--dump-section", ".vinta.version=" + block, VINTA_EXE, dir.Path() + "/copy"}).status, 0);
    std::string bytes = ReadAll(block);
    ASSERT_GT(bytes.size(), 6u);
    // The root's declared length now runs far past the block.
    bytes[0] = '\xFF';
    bytes[1] = '\x7F';
    dir.Write("bad.bin", bytes);
    const std::string program = dir.Path() + "/vinta";
    ASSERT_EQ(RunProcess({"/usr/bin/objcopy", "--update-section", ".vinta.version=" + dir.Path() + "/bad.bin", VINTA_EXE, program}).status, 0);

    const TProcessResult result = RunProcess({program}, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Cannot retrieve Version Information for " + program + "\n");
    EXPECT_EQ(result.out, "");
}

// Without a display Qt's X11 platform would abort (status 134); the program says in one line what
// is missing and how to run it instead, before any window.
TEST(Startup, WithoutADisplayTheProgramSaysHowToRunItAndEnds)
{
    const TProcessResult result = RunProcess({VINTA_EXE}, {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, std::string("vinta: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
                                      "set); run it under a virtual X server (xvfb-run ") +
                              VINTA_EXE + ") or use the command line program vinta-report\n");
    EXPECT_EQ(result.out, "");
}
