// Figures for the solver, printed; nothing here passes or fails.
//
// - One solve of a typical system against its floor: the six std::from_chars
//   and two std::to_chars calls that any implementation needs, with the same
//   arithmetic. Target: the solve within 1.5 times the floor.
// - ParseCoefficient of a 1 MB and a 10 MB digit text: linear means a ratio of
//   about 10.
//
// Each figure is the median CPU time of several repetitions (the solver runs on
// one thread, and CPU time does not count what other processes take of the
// machine); the summary at the end prints the ratios.

#include "solver.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

struct TypicalSystem {
    const char* name;
    std::array<std::u16string_view, 6> texts;  // as the window hands them over
    std::array<std::string_view, 6> narrow;    // the same, for the floor
};

const std::array<TypicalSystem, 2> kSystems = {{
    {"integers", {u"2", u"3", u"8", u"1", u"-1", u"-1"}, {"2", "3", "8", "1", "-1", "-1"}},
    {"decimals",
     {u"1.5", u"-2.25", u"0.75", u"3.125", u"4.5", u"-10.2"},
     {"1.5", "-2.25", "0.75", "3.125", "4.5", "-10.2"}},
}};

void BenchSolveSystem(benchmark::State& state, const TypicalSystem* system)
{
    const auto& t = system->texts;
    for (auto _ : state) {
        solver::SolveOutcome outcome = solver::SolveSystem(t[0], t[1], t[2], t[3], t[4], t[5]);
        benchmark::DoNotOptimize(outcome);
    }
}

// What no implementation can do without: read six numbers, compute X and Y,
// write both with 15 significant digits.
void BenchFloor(benchmark::State& state, const TypicalSystem* system)
{
    const auto& t = system->narrow;
    for (auto _ : state) {
        std::array<double, 6> v{};
        for (std::size_t i = 0; i < 6; ++i)
            std::from_chars(t[i].data(), t[i].data() + t[i].size(), v[i]);
        const auto [a1, b1, c1, a2, b2, c2] = v;
        const double x = (c1 * b2 - b1 * c2) / (a1 * b2 - b1 * a2);
        const double y = (c1 * a2 - a1 * c2) / (b1 * a2 - a1 * b2);
        std::array<char, 32> xText{};
        std::array<char, 32> yText{};
        std::to_chars(xText.data(), xText.data() + xText.size(), x, std::chars_format::general, 15);
        std::to_chars(yText.data(), yText.data() + yText.size(), y, std::chars_format::general, 15);
        benchmark::DoNotOptimize(xText);
        benchmark::DoNotOptimize(yText);
    }
}

std::u16string DigitText(std::size_t length)
{
    std::u16string text(length, u'0');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char16_t>(u'1' + i % 9);
    return text;
}

void BenchParseDigits(benchmark::State& state, std::size_t length)
{
    const std::u16string text = DigitText(length);
    for (auto _ : state) {
        double value = solver::ParseCoefficient(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(length));
}

constexpr std::size_t kMegabyte = 1024 * 1024;

// Keeps the median CPU time of every benchmark, in seconds, for the summary.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.function_name] =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double Median(const std::string& name) const
    {
        const auto found = medians_.find(name);
        return found == medians_.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> medians_;
};

void PrintRatio(const char* what, double numerator, double denominator, const char* target)
{
    if (numerator > 0 && denominator > 0)
        std::printf("%-44s %8.3f   (%s)\n", what, numerator / denominator, target);
}

} // namespace

int main(int argc, char** argv)
{
    constexpr int kRepetitions = 7;
    for (const TypicalSystem& system : kSystems) {
        benchmark::RegisterBenchmark((std::string("SolveSystem/") + system.name).c_str(), BenchSolveSystem, &system)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark((std::string("Floor/") + system.name).c_str(), BenchFloor, &system)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    }
    for (const std::size_t megabytes : {1u, 10u}) {
        benchmark::RegisterBenchmark(("ParseCoefficient/digits/" + std::to_string(megabytes) + "MB").c_str(),
                                     BenchParseDigits, megabytes * kMegabyte)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nmedian CPU time:\n");
    for (const TypicalSystem& system : kSystems) {
        const std::string suffix = std::string("/") + system.name;
        const double solve = reporter.Median("SolveSystem" + suffix);
        const double floor = reporter.Median("Floor" + suffix);
        std::printf("SolveSystem%-33s %8.1f ns\n", suffix.c_str(), solve * 1e9);
        std::printf("Floor%-39s %8.1f ns\n", suffix.c_str(), floor * 1e9);
        PrintRatio(("ratio: SolveSystem / floor" + suffix).c_str(), solve, floor, "target <= 1.5");
    }
    const double oneMegabyte = reporter.Median("ParseCoefficient/digits/1MB");
    const double tenMegabytes = reporter.Median("ParseCoefficient/digits/10MB");
    std::printf("ParseCoefficient 1 MB of digits              %8.3f ms\n", oneMegabyte * 1e3);
    std::printf("ParseCoefficient 10 MB of digits             %8.3f ms\n", tenMegabytes * 1e3);
    PrintRatio("ratio: 10 MB / 1 MB", tenMegabytes, oneMegabyte, "linear = 10");
    return 0;
}
