// The cost of one department (its name and amount line) as the number of departments grows: the
// same million department lines, spread over reports of 10, 300, 10,000 and 100,000 departments,
// analysed in memory, once with every report listing its departments in the same order and once
// in an order of its own. Prints nanoseconds per department and the ratio to 300 departments in
// the same order; it must stay flat.
#include "analysis/ReportAnalyzer.h"
#include "base/DateTime.h"
#include "tables/DepartmentTotals.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

using namespace vinta;

namespace {

constexpr std::size_t kLines = 1'000'000;

// A small deterministic generator, so that every run analyses the same texts.
class TRandom {
public:
    std::uint64_t Below(std::uint64_t n)
    {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return (z ^ (z >> 31)) % n;
    }

private:
    std::uint64_t state_ = 42;
};

// Texts of about 1 MB each holding reports of `departments` departments, names in two spellings.
std::vector<std::string> MakeTexts(std::size_t departments, bool shuffled)
{
    std::vector<std::string> texts(1);
    const std::string header = "      " + std::string(kReportHeader) + "\r\n";
    std::string label(37, ' ');
    label.replace(2, 15, "Sprzeda\xBF brutto");
    std::vector<std::size_t> order(departments);
    std::iota(order.begin(), order.end(), 0);
    TRandom random;
    for (std::size_t done = 0, report = 0; done < kLines; ++report) {
        if (shuffled)
            for (std::size_t i = departments; i > 1; --i)
                std::swap(order[i - 1], order[random.Below(i)]);
        std::string& text = texts.back();
        text += "15-12-2023 23:5" + std::to_string(report % 10) + "       #0001\r\nNIP 123-456-78-90\r\n-----\r\n\r\n";
        text += header + "-----\r\nDzia\xB3   Obr\xF3t\r\n";
        for (std::size_t k = 0; k < departments && done < kLines; ++k, ++done) {
            const std::size_t d = order[k];
            text += (d % 7 == 3 ? "  DZIA\xA3 " : "  Dzia\xB3 ") + std::to_string(d) + "\r\n";
            text += label + std::to_string(d % 1000) + "." + std::to_string(10 + d % 90) + "\r\n";
        }
        text += std::string(48, '~') + "\r\n";
        if (text.size() > (1u << 20))
            texts.emplace_back();
    }
    return texts;
}

double SecondsFor(const std::vector<std::string>& texts)
{
    const TDateWindow window{EncodeDate(2023, 12, 1), EncodeDate(2023, 12, 31)};
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        TDepartmentTotals totals;
        TReportAnalyzer analyzer('-', 2026);
        const auto start = std::chrono::steady_clock::now();
        for (const auto& text : texts)
            analyzer.AnalyzeText(text, totals, window);
        runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

} // namespace

int main()
{
    const std::size_t counts[] = {10, 300, 10'000, 100'000};
    double perLine[2][4] = {};
    for (int shuffled = 0; shuffled < 2; ++shuffled)
        for (int i = 0; i < 4; ++i)
            perLine[shuffled][i] = SecondsFor(MakeTexts(counts[i], shuffled != 0)) * 1e9 / kLines;
    std::printf("| departments per report | same order: ns per department | ratio to 300 | own order: ns per department | ratio to 300 in the same order |\n"
                "|---|---|---|---|---|\n");
    for (int i = 0; i < 4; ++i)
        std::printf("| %zu | %.1f | %.3f | %.1f | %.3f |\n", counts[i], perLine[0][i], perLine[0][i] / perLine[0][1],
                    perLine[1][i], perLine[1][i] / perLine[0][1]);
    return 0;
}
