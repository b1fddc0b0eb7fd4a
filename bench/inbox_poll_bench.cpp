// The inbox poll over a login folder of 10,000 stories and over one of 10,000 photos and no
// story, against `xmllint --noout` over the same 10,000 stories: goal under 1% of xmllint's
// time. The search of the story a message names (FindAndOpenStory) over 10,000 stories in 100
// folders, against `find` over the same tree: goal at most twice find's time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include "core/config_metadata_fields.h"
#include "core/config_workflow.h"
#include "platform/prompts/scripted_prompts.h"
#include "quickest_run_reporter.h"
#include "tracking/story_finder.h"
#include "workflow/workflow_services.h"

namespace {

// Both generated trees hold this many files; the stories tree spreads them over kFolders folders.
constexpr int kFiles = 10000;
constexpr int kFolders = 100;

QTemporaryDir& Scratch() {
    static QTemporaryDir folder;
    return folder;
}

// Seven parts of six repeated sentences each, with the story's number in Form, so the files differ
// while keeping the same size apart from that number's digits.
QByteArray StoryBytes(int n) {
    QByteArray body;
    for (int part = 0; part < 7; ++part)
        body += QByteArray("<TextBox") + QByteArray::number(part) + " CharCount=\"400\" WordCount=\"70\">" +
                QByteArray("The council met on <b>Monday</b> to vote the budget.<p/>").repeated(6) + "</TextBox" +
                QByteArray::number(part) + ">";
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<Story AppName=\"Quillbox\"><Metadata><Author>jd</Author>"
           "<Form>Brief " +
           QByteArray::number(n) + "</Form></Metadata><Body>" + body + "</Body></Story>\n";
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Numbers are padded to five digits: Name("story", 42, "xml") gives story00042.xml.
QString Name(const char* stem, int n, const char* extension) {
    return QStringLiteral("%1%2.%3").arg(QLatin1String(stem)).arg(n, 5, 10, QLatin1Char('0')).arg(QLatin1String(extension));
}

// root/stories: a login folder of 10,000 stories; root/photos: one of 10,000 photos; made once.
QString Root() {
    const QString root = Scratch().filePath(QStringLiteral("root"));
    // Generated only when the root folder is missing, so the later calls from main reuse the files
    // written before the benchmarks ran.
    if (QDir(root).exists())
        return root;
    QDir().mkpath(root + QStringLiteral("/stories"));
    QDir().mkpath(root + QStringLiteral("/photos"));
    // Every photo is the same 2,048 bytes.
    const QByteArray photo(2048, '\xff');
    for (int n = 0; n < kFiles; ++n) {
        Write(root + QStringLiteral("/stories/") + Name("story", n, "xml"), StoryBytes(n));
        Write(root + QStringLiteral("/photos/") + Name("photo", n, "jpg"), photo);
    }
    return root;
}

// The user's stories folder: 10,000 stories in 100 folders, 10 at the top and 9 below each.
QString StoriesTree() {
    const QString tree = Scratch().filePath(QStringLiteral("tree"));
    if (QDir(tree).exists())
        return tree;
    for (int n = 0; n < kFiles; ++n) {
        // The folder index's tens and units digits choose desk and week: n = 4537 gives folder 37,
        // so desk3/week7.
        const int folder = n % kFolders;
        const QString path = tree + QStringLiteral("/desk%1/week%2").arg(folder / 10).arg(folder % 10);
        QDir().mkpath(path);
        // Only the names matter to the search, so each story holds a bare element.
        Write(path + u'/' + Name("story", n, "xml"), "<Story/>");
    }
    return tree;
}

void Poll(benchmark::State& state, const char* login, int expected) {
    // The workflow folder is the generated root and the author is the login folder's name, so the
    // poll looks at root/stories or root/photos; the expected count is 1 for stories and 0 for
    // photos.
    qb::gWorkflowDirectory = Root();
    qb::gAuthor = QLatin1String(login);
    qb::gGroup.clear();
    for (auto _ : state) {
        // An iteration returning any other count marks the whole benchmark as failed.
        if (qb::CheckWorkflowInbox() != expected)
            state.SkipWithError("wrong count");
    }
}

void BM_PollStories(benchmark::State& state) { Poll(state, "stories", 1); }
void BM_PollPhotos(benchmark::State& state) { Poll(state, "photos", 0); }
BENCHMARK(BM_PollStories)->Arg(kFiles)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PollPhotos)->Arg(kFiles)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// A name that is nowhere: the walk goes through the whole tree, as find does.
void BM_FindStory(benchmark::State& state) {
    const QString tree = StoriesTree();
    for (auto _ : state) {
        if (qb::FindStoryFile(tree, QStringLiteral("missing.xml")))
            state.SkipWithError("found a story that is not there");
    }
}
BENCHMARK(BM_FindStory)->Arg(kFiles)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// The quickest of `runs` runs of the program, in microseconds; a negative value when it failed.
double ProgramTime(const QString& program, const QStringList& arguments, int runs) {
    // A program not found on the path returns -1, as does a run that times out or exits nonzero;
    // main then reports the goal as not met.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return -1;
    // Starts above any real time, so the first run always replaces it.
    double quickest = 1e15;
    for (int run = 0; run < runs; ++run) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        process.start(path, arguments);
        // Each run may take up to ten minutes.
        if (!process.waitForFinished(600000) || process.exitCode() != 0)
            return -1;
        // Nanoseconds become microseconds: 2,500,000 ns gives 2,500 us.
        quickest = std::min(quickest, timer.nsecsElapsed() / 1e3);
    }
    return quickest;
}

double Quickest(const QuickestRunReporter& reporter, const char* name) {
    const QuickestRunReporter::Times times = reporter.TimesOf(name);
    // Times are keyed by the benchmark argument as text, here "10000".
    const auto found = times.find(std::to_string(kFiles));
    return found == times.end() ? -1 : found->second;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qb::ScriptedPrompts prompts;
    qb::ScopedAppPrompts scoped(prompts);
    // Both trees are built before the benchmarks run, so their writing is in no measured time.
    Root();
    StoriesTree();
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    QStringList stories;
    // xmllint receives all 10,000 paths in a single command line.
    for (int n = 0; n < kFiles; ++n)
        stories << Root() + QStringLiteral("/stories/") + Name("story", n, "xml");
    const double xmllint = ProgramTime(QStringLiteral("xmllint"), QStringList{QStringLiteral("--noout")} + stories, 3);
    const double find = ProgramTime(QStringLiteral("find"), {StoriesTree(), QStringLiteral("-iname"), QStringLiteral("missing.xml")}, 5);
    const double pollStories = Quickest(reporter, "BM_PollStories");
    const double pollPhotos = Quickest(reporter, "BM_PollPhotos");
    const double search = Quickest(reporter, "BM_FindStory");

    std::printf("\nxmllint --noout over 10,000 stories: %.0f us\n", xmllint);
    // With xmllint at 2,000,000 us, a poll must stay under 20,000 us; a missing or failed time
    // counts as not met.
    for (const auto& [what, time] : {std::pair{"10,000 stories", pollStories}, std::pair{"10,000 photos, no story", pollPhotos}})
        std::printf("Poll of a login folder of %s: %.1f us, %.4f%% of xmllint's (goal under 1%%): %s\n", what, time,
                    100.0 * time / xmllint, xmllint > 0 && time >= 0 && time < xmllint / 100 ? "met" : "NOT MET");
    std::printf("find over 10,000 stories in 100 folders: %.0f us\n", find);
    // The search meets its goal at up to twice find's time: find at 30,000 us allows 60,000 us.
    std::printf("FindAndOpenStory's search over the same tree: %.0f us, %.2f times find's (goal at most 2): %s\n", search,
                search / find, find > 0 && search >= 0 && search <= 2 * find ? "met" : "NOT MET");
    benchmark::Shutdown();
    return 0;
}
