// The destination writers over a staged copy of a long story: the story writer's long story
// (seven parts of generated text, a change of formatting every 40 characters, 100 notes, 20
// images) saved, staged, then exported natively, as NewsML, NITF, RSS, Milenium insert, InDesign
// tagged text, XPress tags and EditWorks QTrans. Each must stay linear in the length of the story; this program prints the time of 200,000 characters (goal: under 100 ms each) and
// how much longer four times the text takes (at most 5 times allowed).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

#include "core/config_export_exchange.h"
#include "core/config_export_layout.h"
#include "core/config_workflow.h"
#include "export/editworks_export.h"
#include "export/indesign_export.h"
#include "export/milenium_export.h"
#include "export/newsml_export.h"
#include "export/nitf_export.h"
#include "export/quillboxml_export.h"
#include "export/rss_export.h"
#include "export/xpress_export.h"
#include "long_story.h"
#include "quickest_run_reporter.h"
#include "story/story_save.h"

namespace {

using long_story::FillStory;

// The staged copy's bytes of a story of `total` characters, written once per size.
QByteArray StagedStory(int total) {
    // Cached per size for the whole run, so every writer and every repetition at one size exports
    // the same bytes, and only the first call at that size pays for building, filling and saving a
    // window.
    static std::map<int, QByteArray> staged;
    if (const auto found = staged.find(total); found != staged.end())
        return found->second;
    // Both resets run before the window is built, so the saved story does not start from whatever
    // state an earlier benchmark left behind.
    qb::ResetProgramState();
    qb::ResetPreferences();
    QTemporaryDir folder;
    auto window = std::make_unique<qb::frmQuillbox>();
    FillStory(*window, total);
    // The save takes its folder and file name from these globals; the file read back just below is
    // that same folder joined with the same name.
    qb::gStoryFolder = folder.path();
    qb::gStoryFileName = QStringLiteral("Story.xml");
    qb::gStoryModified = true;
    bool automatic = false;
    qb::WriteStoryXML(automatic);
    QFile file(folder.filePath(QStringLiteral("Story.xml")));
    file.open(QIODevice::ReadOnly);
    QByteArray bytes = file.readAll();
    // An OriginalPath element is spliced in just before the closing Metadata tag;
    // QByteArray::replace changes every occurrence, and if the saved file has no such tag the
    // bytes stay as saved.
    bytes.replace("</Metadata>", "<OriginalPath Name=\"/stories/Story.xml\"/></Metadata>");
    // The window is destroyed before returning, so only the bytes outlive the call; the temporary
    // folder and the saved file go when `folder` leaves scope.
    window.reset();
    return staged[total] = bytes;
}

// Points the export globals at a fresh temporary send folder and keeps the staged bytes so they
// can be rewritten there before every run.
struct SendFolder {
    QTemporaryDir folder;
    // The tree item naming the staged file; its address is published in qb::gNode, so it must live
    // as long as any export that reads that global.
    QTreeWidgetItem node;
    QByteArray bytes;
    QString path;

    // `bytes` is filled in the member list, before the body runs, so any reset StagedStory
    // performs happens before the globals below are set and cannot undo them.
    explicit SendFolder(int total) : bytes(StagedStory(total)) {
        // The send folder keeps a trailing slash, so `path` is a plain concatenation with the file
        // name.
        qb::gSendFolder = folder.path() + QLatin1Char('/');
        node.setText(0, QStringLiteral("Story.xml"));
        qb::gNode = &node;
        path = qb::gSendFolder + QStringLiteral("Story.xml");
        qb::gExportSourceStory = path;
        qb::gExportTextsDirectory = folder.path();
    }
    // Clears the global before `node` is destroyed, so gNode is not left pointing at a dead item.
    ~SendFolder() { qb::gNode = nullptr; }
    // Truncates and rewrites the file, so each run starts from the same staged bytes whatever the
    // previous export left at that path.
    void Stage() const {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }
};

// Only the writer is timed; restaging happens with the timer paused. Writer is any callable whose
// result tests as bool, and a false result marks the benchmark with an error.
template <typename Writer>
void RunWriter(benchmark::State& state, Writer writer) {
    SendFolder send(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        send.Stage();
        state.ResumeTiming();
        if (!writer())
            state.SkipWithError("nothing was written");
    }
    // Items are characters, iterations times the story length, so the reported rate is characters
    // per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ExportQuillboxML(benchmark::State& state) {
    RunWriter(state, [] {
        QString logType = QStringLiteral("L");
        // The native export alone runs in workflow mode; every other writer below uses the FTP
        // mode.
        int mode = qb::kExportModeWorkflow;
        return qb::ExportQuillboxML(logType, mode, qb::ExportLabels{});
    });
}

void BM_ExportNewsML(benchmark::State& state) {
    RunWriter(state, [] {
        int mode = qb::kExportModeFTP;
        return qb::ExportNewsML(mode, qb::ExportLabels{});
    });
}

void BM_ExportNITF(benchmark::State& state) {
    RunWriter(state, [] {
        int mode = qb::kExportModeFTP;
        return qb::ExportNITF(mode, qb::ExportLabels{});
    });
}

void BM_ExportRSS(benchmark::State& state) {
    RunWriter(state, [] {
        int mode = qb::kExportModeFTP;
        return qb::ExportRSS(mode);
    });
}

// Every element named, so the insert carries the whole story.
void NameMileniumElements() {
    qb::gMileniumPublication = QStringLiteral("Pub");
    qb::gMileniumSection = QStringLiteral("Sec");
    qb::gMileniumStory = QStringLiteral("Story");
    qb::gMileniumStoryName = QStringLiteral("Name");
    qb::gMileniumExpirationDate = QStringLiteral("Exp");
    qb::gMileniumClassification = QStringLiteral("Class");
    for (int part = 0; part < qb::kStoryPartCount; ++part)
        qb::gMileniumTextBox[part] = QStringLiteral("Text%1").arg(part);
    qb::gMileniumSignature = QStringLiteral("Sig");
    qb::gMileniumImage = QStringLiteral("Photo");
    qb::gMileniumCaptionElement = QStringLiteral("Legend");
}

void BM_ExportMileniumInsert(benchmark::State& state) {
    // The names are set before RunWriter, outside any timing, and remain in the globals
    // afterwards.
    NameMileniumElements();
    RunWriter(state, [] {
        int mode = qb::kExportModeFTP;
        return qb::ExportMileniumInsert(mode);
    });
}

// A style for every part, inter-title, signature, caption and credit of a story without a form,
// so that every row of the part tables has work to do.
void StyleLayoutFormats() {
    // The form list and the box-break list are set to one entry each, kept the same length.
    qb::gInDesignForms = {QString()};
    qb::gInDesignBoxBreaks = {true};
    // The same style list is built for InDesign and for XPress through pointers to each tool's
    // three global lists; clearing them first means calling this from both benchmarks leaves one
    // copy, not two.
    for (auto [keys, names, tags] : {std::tuple{&qb::gInDesignKeys, &qb::gInDesignStyleNames, &qb::gInDesignTags},
                                     std::tuple{&qb::gXPressKeys, &qb::gXPressStyleNames, &qb::gXPressTags}}) {
        keys->clear();
        names->clear();
        tags->clear();
        QStringList suffixes{QStringLiteral("Inter1"), QStringLiteral("Inter2"), QStringLiteral("Inter3"),
                             QStringLiteral("Signature"), QStringLiteral("Caption"), QStringLiteral("Credit")};
        // Six fixed suffixes plus one per part give 6 + kStoryPartCount entries per list; part 2,
        // for example, yields key _2, name Style2 and tag <ParaStyleDef:Style2>.
        for (int part = 0; part < qb::kStoryPartCount; ++part)
            suffixes << QString::number(part);
        for (const QString& suffix : suffixes) {
            *keys << u'_' + suffix;
            *names << QStringLiteral("Style") + suffix;
            *tags << QStringLiteral("<ParaStyleDef:Style") + suffix + u'>';
        }
    }
}

void BM_ExportInDesign(benchmark::State& state) {
    StyleLayoutFormats();
    RunWriter(state, [] {
        int mode = qb::kExportModeFTP;
        return qb::ExportInDesign(mode);
    });
}

void BM_ExportXPress(benchmark::State& state) {
    StyleLayoutFormats();
    RunWriter(state, [] {
        int mode = qb::kExportModeFTP;
        return qb::ExportXPress(mode);
    });
}

void BM_ExportEditWorksQTrans(benchmark::State& state) {
    // The root database, one tag per part (<@part0>, <@part1> and so on), the text and first
    // inter-title styles, and the caption element and parent are all set once, before the timed
    // loop.
    qb::gEditWorksRootDB = QStringLiteral("DB");
    for (int part = 0; part < qb::kStoryPartCount; ++part)
        qb::gEditWorksTextBox[part] = QStringLiteral("<@part%1>").arg(part);
    qb::gEditWorksStyleText = QStringLiteral("<@text>");
    qb::gEditWorksStyleInter1 = QStringLiteral("<@inter1>");
    qb::gEditWorksCaptionElement = QStringLiteral("Legend/");
    qb::gEditWorksCaptionParent = QStringLiteral(":caption=");
    RunWriter(state, [] {
        int mode = qb::kExportModeFTP;
        return qb::ExportEditWorksQTrans(mode, qb::ExportLabels{});
    });
}

// Each writer runs at 200,000 and 800,000 characters with three repetitions; Report looks the
// times up under exactly these argument strings.
BENCHMARK(BM_ExportQuillboxML)->Arg(200000)->Arg(800000)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportNewsML)->Arg(200000)->Arg(800000)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportNITF)->Arg(200000)->Arg(800000)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportRSS)->Arg(200000)->Arg(800000)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportMileniumInsert)->Arg(200000)->Arg(800000)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportInDesign)->Arg(200000)->Arg(800000)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXPress)->Arg(200000)->Arg(800000)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportEditWorksQTrans)->Arg(200000)->Arg(800000)->Repetitions(3)->Unit(benchmark::kMillisecond);

void Report(const char* name, const char* what) {
    QuickestRunReporter reporter(name);
    // The second argument filters benchmarks by name, so each call runs one writer's sizes into
    // its own reporter.
    benchmark::RunSpecifiedBenchmarks(&reporter, name);
    const auto small = reporter.times.find("200000");
    const auto large = reporter.times.find("800000");
    // If either size has no time, nothing is printed for this writer.
    if (small == reporter.times.end() || large == reporter.times.end())
        return;
    // For example, 20 ms at 200,000 characters and 90 ms at 800,000 gives 4.5, within the limit of
    // 5 for four times the text.
    const double ratio = large->second / small->second;
    std::printf("%s of 200,000 characters: %.1f ms (goal under 100 ms): %s\n", what, small->second,
                small->second < 100.0 ? "met" : "TOO SLOW");
    std::printf("%s of 800,000 characters: %.1f ms, %.2f times as long (at most 5 allowed): %s\n", what,
                large->second, ratio, ratio <= 5.0 ? "linear" : "TOO SLOW");
}

}  // namespace

int main(int argc, char** argv) {
    // Widgets need a platform plugin; offscreen is used unless the environment already names one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Report("BM_ExportQuillboxML", "Native export");
    Report("BM_ExportNewsML", "NewsML export");
    Report("BM_ExportNITF", "NITF export");
    Report("BM_ExportRSS", "RSS export");
    Report("BM_ExportMileniumInsert", "Milenium insert export");
    Report("BM_ExportInDesign", "InDesign export");
    Report("BM_ExportXPress", "XPress export");
    Report("BM_ExportEditWorksQTrans", "EditWorks QTrans export");
    benchmark::Shutdown();
    return 0;
}
