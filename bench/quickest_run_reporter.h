#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

// Prints as usual and keeps the quickest repetition of each benchmark for each of its arguments,
// so that two sizes can be compared without one noisy sample deciding. Real time is kept, and
// the processor time of the benchmark's thread beside it: on a shared machine the figure least
// disturbed by other work.
class QuickestRunReporter : public benchmark::ConsoleReporter {
public:
    using Times = std::map<std::string, double>;  // by argument ("25000"), in the benchmark's time unit
    enum class Clock { Real, Processor };

    explicit QuickestRunReporter(std::string benchmarkName = {}) : name_(std::move(benchmarkName)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string full = run.benchmark_name();
            const std::size_t slash = full.find('/');
            if (run.run_type != Run::RT_Iteration || run.error_occurred || slash == std::string::npos)
                continue;
            const std::string name = full.substr(0, slash);
            const std::string argument = full.substr(slash + 1, full.find('/', slash + 1) - slash - 1);
            Keep(real_[name], argument, run.GetAdjustedRealTime());
            Keep(processor_[name], argument, run.GetAdjustedCPUTime());
        }
        times = TimesOf(name_);
    }

    Times TimesOf(const std::string& benchmarkName, Clock clock = Clock::Real) const {
        const auto& all = clock == Clock::Real ? real_ : processor_;
        const auto found = all.find(benchmarkName);
        return found == all.end() ? Times{} : found->second;
    }

    static const char* ClockName(Clock clock) {
        return clock == Clock::Real ? "Real time" : "Processor time of the thread";
    }

    Times times;  // real times of the benchmark named at construction

private:
    static void Keep(Times& byArgument, const std::string& argument, double time) {
        const auto known = byArgument.find(argument);
        if (known == byArgument.end() || time < known->second)
            byArgument[argument] = time;
    }

    std::string name_;
    std::map<std::string, Times> real_;
    std::map<std::string, Times> processor_;
};
