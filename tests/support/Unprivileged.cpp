#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vinta::test {

bool RunUnprivileged(const std::string& testName)
{
    if (::geteuid() != 0)
        return true;
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) {
        ADD_FAILURE() << "setpriv is missing";
        return false;
    }
    // Under /tmp whatever TMPDIR says: the user must be able to reach it.
    std::string folder = "/tmp/vinta-unprivileged-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        ADD_FAILURE() << "mkdtemp failed";
        return false;
    }
    const std::string program = folder + "/tests";
    std::filesystem::copy_file("/proc/self/exe", program);
    ::chmod(folder.c_str(), 0755);
    ::chmod(program.c_str(), 0755);
    const std::string command = "setpriv --reuid=65534 --regid=65534 --clear-groups env TMPDIR=/tmp '" + program +
                                "' --gtest_filter=" + testName + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "unprivileged run of " << testName << " failed";
    return false;
}

} // namespace vinta::test
