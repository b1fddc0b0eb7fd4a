// A click on a tracked story in the tracking window: the copy read and parsed, its details and
// its body text, the hits of the search text found and shown bold in the details box. The story is
// the 200,000-character story of the story writer's benchmark, in which the first 5,000 or 10,000
// letters "c" of the shown text became "ç", the search text. Goal: under 300 ms for 5,000 hits,
// and linear in the hits (10,000 at most 2.2 times as long).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "core/config_workflow.h"
#include "long_story.h"
#include "platform/richtext/rich_text_box.h"
#include "quickest_run_reporter.h"
#include "tracking/tracked_story_details.h"

namespace {

constexpr int kStoryLength = 200000;
const QString kSearch = QStringLiteral("ç");

// The tracking copies, by number of hits, in one folder kept for the whole program.
QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}
std::map<int, QString>& Copies() {
    static std::map<int, QString> copies;
    return copies;
}

// The story with its first `hits` shown letters "c" (in the body's text, outside tags and notes)
// made the search text.
QString WithHits(const QString& story, int hits) {
    QString text = story;
    qsizetype at = text.indexOf(QStringLiteral("<Body"));
    const qsizetype end = text.indexOf(QStringLiteral("</Body>"));
    bool inTag = false;
    int noteDepth = 0;
    int made = 0;
    for (; at < end && made < hits; ++at) {
        const QChar c = text.at(at);
        if (c == u'<') {
            inTag = true;
            if (text.mid(at, 6) == u"<note>")
                ++noteDepth;
            else if (text.mid(at, 7) == u"</note>")
                --noteDepth;
        } else if (c == u'>') {
            inTag = false;
        } else if (!inTag && noteDepth == 0 && c == u'c') {
            text[at] = kSearch.at(0);
            ++made;
        }
    }
    return made == hits ? text : QString();
}

void PrepareCopies() {
    if (!Copies().empty())
        return;
    const std::map<int, QString> written = long_story::WriteLongStories(Folder().path(), {kStoryLength});
    QFile file(written.at(kStoryLength));
    file.open(QIODevice::ReadOnly);
    // The writer declares its encoding; a single-byte story is read and written back byte for byte.
    const QByteArray bytes = file.readAll();
    const bool utf8 = bytes.left(100).toLower().contains("utf-8");
    const QString story = utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    const QString tracking = Folder().path() + QStringLiteral("/tracking");
    QDir().mkpath(tracking);
    for (const int hits : {5000, 10000}) {
        const QString name = QStringLiteral("Story%1.xml").arg(hits);
        QFile copy(tracking + QLatin1Char('/') + name);
        copy.open(QIODevice::WriteOnly);
        const QString withHits = WithHits(story, hits);
        copy.write(utf8 ? withHits.toUtf8() : withHits.toLatin1());
        Copies()[hits] = name;
    }
    qb::gTrackingTextsDirectory = tracking;
}

void BM_TrackedStoryClick(benchmark::State& state) {
    PrepareCopies();
    const int hits = static_cast<int>(state.range(0));
    qb::RichTextBox box;
    box.resize(700, 500);
    box.show();
    for (auto _ : state) {
        const qb::TrackedStoryDetails details =
            qb::ReadTrackedStoryDetails(qb::gTrackingTextsDirectory, Copies().at(hits), kSearch, false);
        qb::ShowTextWithBoldRanges(box, details.bodyText, details.boldRanges);
        if (details.boldRanges.size() != hits || details.bodyText.size() < kStoryLength * 9 / 10)
            state.SkipWithError("the story or its hits are not as prepared");
    }
}
BENCHMARK(BM_TrackedStoryClick)->Arg(5000)->Arg(10000)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter("BM_TrackedStoryClick");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto fewer = reporter.times.find("5000");
    const auto more = reporter.times.find("10000");
    if (fewer != reporter.times.end() && more != reporter.times.end()) {
        const double ratio = more->second / fewer->second;
        std::printf("Click on a 200,000-character story, 5,000 hits: %.1f ms (goal under 300 ms): %s\n",
                    fewer->second, fewer->second < 300.0 ? "met" : "TOO SLOW");
        std::printf("10,000 hits: %.1f ms, %.2f times as long (at most 2.2 allowed): %s\n", more->second, ratio,
                    ratio <= 2.2 ? "linear" : "TOO SLOW");
    }
    benchmark::Shutdown();
    return 0;
}
