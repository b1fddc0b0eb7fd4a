// Reading and writing every key of a preferences file of N keys in one batch, as the program
// reads its preferences at start and writes them at the end. The batch must stay linear in the
// number of keys; this program prints the time of 5,000 keys (about 250 KB) and of 20,000 keys
// (about 1 MB) and the ratio (at most 4.5 allowed for four times the keys).

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/ini/ini_file.h"
#include "quickest_run_reporter.h"

namespace {

QString Key(int n) {
    return QStringLiteral("Key%1").arg(n, 6, 10, QLatin1Char('0'));
}

QString Value(int n, int round) {
    return QStringLiteral("value %1 of round %2, long enough to look real").arg(n).arg(round);
}

// A file of `keys` keys, spread over sections of 100 keys each.
QString WriteIniFile(const QTemporaryDir& folder, int keys) {
    const QString path = folder.filePath(QStringLiteral("keys%1.ini").arg(keys));
    QByteArray text;
    for (int n = 0; n < keys; ++n) {
        if (n % 100 == 0)
            text += "[Section" + QByteArray::number(n / 100) + "]\r\n";
        text += (Key(n) + u'=' + Value(n, 0) + QStringLiteral("\r\n")).toLatin1();
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

QString SectionOf(int n) {
    return QStringLiteral("Section%1").arg(n / 100);
}

void BM_IniBatchReadWriteEveryKey(benchmark::State& state) {
    const QTemporaryDir folder;
    const int keys = static_cast<int>(state.range(0));
    const QString path = WriteIniFile(folder, keys);
    int round = 0;
    for (auto _ : state) {
        ++round;
        qb::IniBatch batch(path);
        qb::IniFile ini(path);
        for (int n = 0; n < keys; ++n) {
            if (!ini.Read(SectionOf(n), Key(n)))
                state.SkipWithError("a key was not read");
        }
        for (int n = 0; n < keys; ++n)
            ini.Write(SectionOf(n), Key(n), Value(n, round));
        if (!batch.Commit())
            state.SkipWithError("the file was not written");
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_IniBatchReadWriteEveryKey)->Arg(5000)->Arg(20000)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter("BM_IniBatchReadWriteEveryKey");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto small = reporter.times.find("5000");
    const auto large = reporter.times.find("20000");
    if (small != reporter.times.end() && large != reporter.times.end()) {
        const double ratio = large->second / small->second;
        std::printf("Every key read and written in one batch: 5,000 keys %.1f ms, 20,000 keys %.1f ms, "
                    "%.2f times as long (at most 4.5 allowed): %s\n",
                    small->second, large->second, ratio, ratio <= 4.5 ? "linear" : "TOO SLOW");
    }
    benchmark::Shutdown();
    return 0;
}
