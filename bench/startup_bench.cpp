// Start-up, whole process, to the first time the main window is shown on the screen (offscreen):
// the program started on a copy of the demonstration folder, beside a bare Qt main window with a
// menu bar, toolbars, a text box and a status bar started by this same program, so that both
// load the same libraries. Each run is a new process; the child writes the clock when its main
// window is first exposed, and the parent counts from the moment it started the child; the child
// writes its processor time too (the figure least disturbed by other work on a shared machine).
//
// Goal: the program's start-up at most 2 times the bare window's.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <cstdio>
#include <ctime>

#include "platform/memory/allocator_settings.h"
#include "quickest_run_reporter.h"
#include "shell/startup.h"
#include "started_window.h"

namespace {

const char kChildQuillbox[] = "--child-quillbox";
const char kChildBare[] = "--child-bare";

qint64 MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Writes the clock when a main window is first exposed, then ends the program once its event
// loop runs.
class FirstShown : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (done_ || event->type() != QEvent::Expose || !watched->isWindowType())
            return false;
        auto* window = static_cast<QWindow*>(watched);
        if (!window->isExposed())
            return false;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QMainWindow") && widget->windowHandle() == window) {
                done_ = true;
                timespec used{};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
                std::printf("%lld %lld\n", static_cast<long long>(MonotonicNanoseconds()),
                            static_cast<long long>(used.tv_sec) * 1000000000 + used.tv_nsec);
                std::fflush(stdout);
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
        }
        return false;
    }

private:
    bool done_ = false;
};

int BareWindow(QApplication& app) {
    QMainWindow window;
    const QStyle& style = *app.style();
    for (const char* title : {"File", "Edit", "Insert", "Format", "Display", "Tools", "Window", "Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int item = 0; item < 12; ++item)
            menu->addAction(QStringLiteral("%1 item %2").arg(QString::fromLatin1(title)).arg(item));
    }
    for (int bar = 0; bar < 3; ++bar) {
        QToolBar* toolbar = window.addToolBar(QStringLiteral("Toolbar %1").arg(bar));
        for (int button = 0; button < 12; ++button)
            toolbar->addAction(style.standardIcon(QStyle::StandardPixmap(QStyle::SP_FileIcon + button)),
                               QStringLiteral("Button %1").arg(button));
    }
    window.setCentralWidget(new QTextEdit);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}

int Child(int argc, char** argv, bool quillbox) {
    if (quillbox) qb::SetUpAllocator();  // as the program's main does
    QApplication app(argc, argv);
    FirstShown filter;
    app.installEventFilter(&filter);
    if (quillbox) {
        qb::ScriptedPrompts prompts;  // nothing is asked of a program that starts normally
        qb::ScopedAppPrompts scoped(prompts);
        return qb::RunQuillbox(app);
    }
    return BareWindow(app);
}

QString& ProgramFolder() {
    static QString folder;
    return folder;
}

struct Start {
    double seconds = 0;           // from the start of the child to its first shown main window
    double processorSeconds = 0;  // the child's processor time until then
};

std::map<std::string, double>& QuickestProcessorTimes() {
    static std::map<std::string, double> times;
    return times;
}

std::optional<Start> StartChild(const char* which) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUILLBOX_HOME"), ProgramFolder());
    process.setProcessEnvironment(environment);
    const qint64 start = MonotonicNanoseconds();
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(which)});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    bool shownOk = false;
    bool usedOk = false;
    const qint64 shown = figures.value(0).toLongLong(&shownOk);
    const qint64 used = figures.value(1).toLongLong(&usedOk);
    if (!shownOk || !usedOk)
        return std::nullopt;
    return Start{(shown - start) / 1e9, used / 1e9};
}

void Run(benchmark::State& state, const char* which) {
    for (auto _ : state) {
        const std::optional<Start> started = StartChild(which);
        if (!started) {
            state.SkipWithError("the child did not show its window");
            break;
        }
        state.SetIterationTime(started->seconds);
        double& quickest = QuickestProcessorTimes()[which];
        if (quickest == 0 || started->processorSeconds < quickest)
            quickest = started->processorSeconds;
    }
}

void BM_StartBareWindow(benchmark::State& state) {
    Run(state, kChildBare);
}
void BM_StartQuillbox(benchmark::State& state) {
    Run(state, kChildQuillbox);
}
BENCHMARK(BM_StartBareWindow)->UseManualTime()->Iterations(10)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartQuillbox)->UseManualTime()->Iterations(10)->Repetitions(3)->Unit(benchmark::kMillisecond);

// The reporter keys by argument; these benchmarks have none, so their name stands for it.
class StartReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.benchmark_name().substr(0, run.benchmark_name().find('/'));
            const double time = run.GetAdjustedRealTime();
            if (!quickest.contains(name) || time < quickest[name])
                quickest[name] = time;
        }
    }
    std::map<std::string, double> quickest;
};

}  // namespace

int main(int argc, char** argv) {
    for (int a = 1; a < argc; ++a) {
        if (qstrcmp(argv[a], kChildQuillbox) == 0 || qstrcmp(argv[a], kChildBare) == 0)
            return Child(argc, argv, qstrcmp(argv[a], kChildQuillbox) == 0);
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    started_window::CopyFolder(QStringLiteral(QB_DEMO_FOLDER), folder.path());
    ProgramFolder() = folder.path();
    benchmark::Initialize(&argc, argv);
    StartReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.quickest.contains("BM_StartBareWindow") && reporter.quickest.contains("BM_StartQuillbox")) {
        const double bare = reporter.quickest["BM_StartBareWindow"];
        const double quillbox = reporter.quickest["BM_StartQuillbox"];
        std::printf("\nStart-up to the shown window: %.1f ms; a bare main window: %.1f ms; %.2f times (at most 2)\n",
                    quillbox, bare, quillbox / bare);
        const double bareUsed = QuickestProcessorTimes()[kChildBare] * 1e3;
        const double quillboxUsed = QuickestProcessorTimes()[kChildQuillbox] * 1e3;
        std::printf("Processor time until then: %.1f ms; a bare main window: %.1f ms; %.2f times\n", quillboxUsed,
                    bareUsed, quillboxUsed / bareUsed);
    }
    benchmark::Shutdown();
    return 0;
}
