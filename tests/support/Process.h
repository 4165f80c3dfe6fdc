#pragma once
// Runs a program of the build as a child process, for end-to-end tests.
#include <cstddef>
#include <string>
#include <vector>

namespace vinta::test {

struct TProcessResult {
    int status = -1; // exit status, or -1 where the child did not exit normally
    std::string out;
    std::string err;
};

// argv[0] is the program's path; env entries "NAME=value" are set on top of the test's own
// environment ("NAME=" with nothing after removes NAME). A non-zero addressSpace limits the
// child's address space to that many bytes (RLIMIT_AS), as a machine short of memory would.
TProcessResult RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                          std::size_t addressSpace = 0);

} // namespace vinta::test
