#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

// Prints as usual and keeps the quickest repetition of one benchmark for each of its arguments,
// so that two sizes can be compared without one noisy sample deciding.
class QuickestRunReporter : public benchmark::ConsoleReporter {
public:
    explicit QuickestRunReporter(std::string benchmarkName) : name_(std::move(benchmarkName)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string full = run.benchmark_name();
            const std::string prefix = name_ + "/";
            if (run.run_type != Run::RT_Iteration || run.error_occurred || full.rfind(prefix, 0) != 0)
                continue;
            const std::string argument = full.substr(prefix.size(), full.find('/', prefix.size()) - prefix.size());
            const double time = run.GetAdjustedRealTime();
            const auto known = times.find(argument);
            if (known == times.end() || time < known->second)
                times[argument] = time;
        }
    }

    std::map<std::string, double> times;  // by argument ("25000"), in the benchmark's time unit

private:
    std::string name_;
};
