// Figures for the solver, printed; nothing here passes or fails.
//
// - One solve of a typical system against its floor: the six std::from_chars
//   and two std::to_chars calls that any implementation needs, with the same
//   arithmetic, on the system in ASCII. Target: the solve within 1.5 times the
//   floor, and within 2 times where the system is typed in full-width forms.
// - ParseCoefficient of a 1 MB and a 10 MB digit text: linear means a ratio of
//   about 10.
//
// Figures are CPU times (the solver runs on one thread, and CPU time does not
// count what other processes take of the machine), as the median and the
// minimum of several repetitions; the summary at the end prints the ratios.
// Last come the ratios of paired rounds, a batch of solves timed right beside
// a batch of floors: on a shared machine whose speed changes from moment to
// moment the steadiest figure (--paired_rounds=N sets how many).

#include "solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

struct TypicalSystem {
    const char* name;
    std::array<std::u16string_view, 6> texts;  // as the window hands them over
    std::array<std::string_view, 6> narrow;    // the same in ASCII, for the floor
    const char* target;                        // of the ratio to the floor
};

const std::array<TypicalSystem, 3> kSystems = {{
    {"integers", {u"2", u"3", u"8", u"1", u"-1", u"-1"}, {"2", "3", "8", "1", "-1", "-1"}, "target <= 1.5"},
    {"decimals",
     {u"1.5", u"-2.25", u"0.75", u"3.125", u"4.5", u"-10.2"},
     {"1.5", "-2.25", "0.75", "3.125", "4.5", "-10.2"},
     "target <= 1.5"},
    // The decimals as typed in a Chinese input method's full-width mode.
    {"full-width",
     {u"１．５", u"－２．２５", u"０．７５", u"３．１２５", u"４．５", u"－１０．２"},
     {"1.5", "-2.25", "0.75", "3.125", "4.5", "-10.2"},
     "target <= 2"},
}};

void SolveOnce(const TypicalSystem& system)
{
    const auto& t = system.texts;
    solver::SolveOutcome outcome = solver::SolveSystem(t[0], t[1], t[2], t[3], t[4], t[5]);
    benchmark::DoNotOptimize(outcome);
}

// What no implementation can do without: read six numbers, compute X and Y,
// write both with 15 significant digits.
void FloorOnce(const TypicalSystem& system)
{
    const auto& t = system.narrow;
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

void BenchSolveSystem(benchmark::State& state, const TypicalSystem* system)
{
    for (auto _ : state)
        SolveOnce(*system);
}

void BenchFloor(benchmark::State& state, const TypicalSystem* system)
{
    for (auto _ : state)
        FloorOnce(*system);
}

// Seconds that a batch of calls takes.
template <typename Call>
double TimeBatch(Call call, const TypicalSystem& system)
{
    constexpr int kBatch = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i)
        call(system);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median ratio of rounds that time a batch of solves right beside a batch
// of floors, in turns first and second. On a shared machine, whose speed
// changes from one moment to the next, both halves of a round meet the same
// moment.
double PairedRatio(const TypicalSystem& system, int rounds)
{
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const bool solveFirst = round % 2 == 0;
        const double first = TimeBatch(solveFirst ? SolveOnce : FloorOnce, system);
        const double second = TimeBatch(solveFirst ? FloorOnce : SolveOnce, system);
        ratios.push_back(solveFirst ? first / second : second / first);
    }
    std::ranges::sort(ratios);
    return ratios[ratios.size() / 2];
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

double Minimum(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// Keeps the median and the minimum CPU time of every benchmark, in seconds.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_unit == benchmark::kTime)
                times_[run.run_name.function_name][run.aggregate_name] =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double Time(const std::string& name, const std::string& statistic) const
    {
        const auto found = times_.find(name);
        if (found == times_.end())
            return 0.0;
        const auto value = found->second.find(statistic);
        return value == found->second.end() ? 0.0 : value->second;
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
};

void PrintTime(const std::string& what, double seconds, double scale, const char* unit)
{
    std::printf("  %-40s %10.3f %s\n", what.c_str(), seconds * scale, unit);
}

void PrintRatio(const std::string& what, double numerator, double denominator, const char* target)
{
    if (numerator > 0 && denominator > 0)
        std::printf("  %-40s %10.3f    (%s)\n", what.c_str(), numerator / denominator, target);
}

void PrintSummary(const SummaryReporter& reporter, const std::string& statistic)
{
    std::printf("\n%s CPU time:\n", statistic.c_str());
    for (const TypicalSystem& system : kSystems) {
        const std::string suffix = std::string("/") + system.name;
        const double solve = reporter.Time("SolveSystem" + suffix, statistic);
        const double floor = reporter.Time("Floor" + suffix, statistic);
        PrintTime("SolveSystem" + suffix, solve, 1e9, "ns");
        PrintTime("floor" + suffix, floor, 1e9, "ns");
        PrintRatio("ratio: SolveSystem / floor" + suffix, solve, floor, system.target);
    }
    const double oneMegabyte = reporter.Time("ParseCoefficient/digits/1MB", statistic);
    const double tenMegabytes = reporter.Time("ParseCoefficient/digits/10MB", statistic);
    PrintTime("ParseCoefficient, 1 MB of digits", oneMegabyte, 1e3, "ms");
    PrintTime("ParseCoefficient, 10 MB of digits", tenMegabytes, 1e3, "ms");
    PrintRatio("ratio: 10 MB / 1 MB", tenMegabytes, oneMegabyte, "linear = 10");
}

// Takes "--paired_rounds=N" (default 401) out of the arguments.
int TakePairedRounds(std::vector<char*>& arguments)
{
    constexpr std::string_view kFlag = "--paired_rounds=";
    int rounds = 401;
    std::erase_if(arguments, [&](const char* argument) {
        if (!std::string_view(argument).starts_with(kFlag))
            return false;
        rounds = std::max(1, std::atoi(argument + kFlag.size()));
        return true;
    });
    return rounds;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr int kRepetitions = 9;
    const auto repeated = [](benchmark::internal::Benchmark* benchmark) {
        benchmark->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->ComputeStatistics("min", Minimum);
    };
    for (const TypicalSystem& system : kSystems) {
        repeated(benchmark::RegisterBenchmark((std::string("SolveSystem/") + system.name).c_str(), BenchSolveSystem,
                                              &system));
        repeated(benchmark::RegisterBenchmark((std::string("Floor/") + system.name).c_str(), BenchFloor, &system));
    }
    for (const std::size_t megabytes : {1u, 10u}) {
        repeated(benchmark::RegisterBenchmark(("ParseCoefficient/digits/" + std::to_string(megabytes) + "MB").c_str(),
                                              BenchParseDigits, megabytes * kMegabyte)
                     ->Unit(benchmark::kMillisecond));
    }

    // Repetitions of the solve and of its floor take turns, so that a change in
    // the load of the machine falls on both.
    std::vector<char*> arguments(argv, argv + argc);
    const int pairedRounds = TakePairedRounds(arguments);
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleaving.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    PrintSummary(reporter, "median");
    PrintSummary(reporter, "min");
    std::printf("\npaired rounds (%d), median ratio:\n", pairedRounds);
    for (const TypicalSystem& system : kSystems)
        PrintRatio(std::string("ratio: SolveSystem / floor/") + system.name, PairedRatio(system, pairedRounds), 1.0,
                   system.target);
    return 0;
}
