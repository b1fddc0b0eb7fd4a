// Loading a large newsroom configuration into the shown main window, after the program's own
// start-up: 1,000 publications with 10 sections each (two classifications of five sections, two
// sub-sections per section), 5,000 taxonomy topics, 100 story types and 200 workflow users. This
// program prints a reload and a first load (into a window that holds no configuration yet) beside
// libxml2 parsing the same file in this process (as `xmllint --noout` does), timed by the same
// means, and beside the quickest single parse; and the ratios it measured for the doubled input.
//
// Goals: at most 2 times the parse; twice the input at most 2.05 times the time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <map>

#include "core/config_publications.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "platform/memory/allocator_settings.h"
#include "quickest_run_reporter.h"
#include "metadata/metadata_controls.h"
#include "shell/frm_quillbox.h"
#include "started_window.h"
#include "xml_parse_reference.h"

namespace {

constexpr int kPublications = 1000;
constexpr int kTopics = 5000;
constexpr int kStoryTypes = 100;
constexpr int kWorkflowUsers = 200;

QString Publications(int count) {
    QString xml;
    for (int p = 0; p < count; ++p) {
        xml += QStringLiteral("<Publication Name=\"Publication %1\">").arg(p);
        for (const char* type : {"General", "Local"}) {
            xml += QStringLiteral("<Classification Name=\"%1\" Type=\"%1\">").arg(QString::fromLatin1(type));
            for (int s = 0; s < 5; ++s) {
                xml += QStringLiteral("<Section Name=\"Section %1\"%2>")
                           .arg(s)
                           .arg(s == 4 ? QStringLiteral(" Preferred=\"false\"") : QString());
                for (int t = 0; t < 2; ++t)
                    xml +=
                        QStringLiteral("<SubSection Name=\"Sub %1\" Code1=\"%2\" Code2=\"%3\"/>").arg(t).arg(s).arg(t);
                xml += QStringLiteral("</Section>");
            }
            xml += QStringLiteral("</Classification>");
        }
        xml += QStringLiteral("</Publication>\n");
    }
    return xml;
}

// Branches of 99 topics each: the caption, a line break, then the sub-topics.
QString Taxonomy(int count) {
    QString xml = QStringLiteral("<Taxonomy Name=\"Subjects\" Mandatory=\"true\">\n");
    const int branches = count / 100;
    for (int b = 0; b < branches; ++b) {
        xml += QStringLiteral("<Topic FormalName=\"%1000000\">Branch %1\n").arg(b);
        for (int t = 1; t < 100; ++t)
            xml += QStringLiteral("<Topic FormalName=\"%1%2\">Topic %2</Topic>\n").arg(b).arg(t);
        xml += QStringLiteral("</Topic>\n");
    }
    return xml + QStringLiteral("</Taxonomy>\n");
}

QString StoryTypes(int count) {
    QString xml = QStringLiteral("<Forms Name=\"Type\">");
    for (int f = 0; f < count; ++f) {
        xml += QStringLiteral(
                   "<Form Name=\"Type %1\" TextBoxes=\"1247\" AllCaps=\"1\" MinImages=\"0\" MaxImages=\"3\" "
                   "NumberOfChars1=\"5-60\" NumberOfChars2=\"20-90\" NumberOfChars7=\"1500-4500\" "
                   "ImageSize1=\"400\" ImageSize2=\"300\" ImageSize3=\"200\"/>")
                   .arg(f);
    }
    return xml + QStringLiteral("</Forms>");
}

QString WorkflowUsers(int count) {
    QString xml = QStringLiteral("<Workflow Visible=\"false\"><Users>");
    for (int u = 0; u < count; ++u) xml += QStringLiteral("<User Type=\"User\">user%1</User>").arg(u);
    return xml + QStringLiteral("</Users></Workflow>");
}

// The configuration at `scale` times the sizes above.
QByteArray Configuration(int scale) {
    const QString xml =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Quillbox Version=\"1\">\n"
            "<FTPTransmission><FTPServer IPNumber=\"127.0.0.1\"/></FTPTransmission>\n") +
        WorkflowUsers(kWorkflowUsers * scale) + QStringLiteral("<Metadata><Author Name=\"Author\">Desk</Author>") +
        StoryTypes(kStoryTypes * scale) +
        QStringLiteral(
            "<Status Name=\"Status\"><StatusItem Name=\"Ready\" FormalName=\"Usable\"/></Status>"
            "</Metadata>\n<Keywords Name=\"Keywords\"><KeywordsCategory CategoryIndex=\"1\" Name=\"People\"/>"
            "</Keywords>\n") +
        Taxonomy(kTopics * scale) + QStringLiteral("<Story><TextBox7 Name=\"Text\"/></Story>\n<Publications>\n") +
        Publications(kPublications * scale) + QStringLiteral("</Publications>\n</Quillbox>\n");
    return xml.toUtf8();
}

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

std::map<int, QString>& Files() {
    static std::map<int, QString> files;
    return files;
}

QString WriteConfiguration(int scale) {
    const QString path = Folder().filePath(QStringLiteral("Quillbox-%1.xml").arg(scale));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(Configuration(scale));
    return path;
}

void BM_ParseConfiguration(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    qb::gConfigurationPath = Files()[scale];
    qb::gIniPath = Folder().filePath(QStringLiteral("Quillbox.ini"));
    for (auto _ : state) {
        if (!qb::ParseConfiguration()) state.SkipWithError("the configuration did not load");
        QApplication::processEvents();
    }
    state.counters["publications"] = kPublications * scale;
}

// The first load into a window that holds no configuration yet, as at start-up: nothing to renew.
void BM_FirstConfigurationLoad(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    qb::gConfigurationPath = Files()[scale];
    qb::gIniPath = Folder().filePath(QStringLiteral("Quillbox.ini"));
    for (auto _ : state) {
        state.PauseTiming();
        qb::MetadataUi().treePublications->clear();
        qb::MetadataUi().treeTaxonomy->clear();
        qb::ResetPublicationSettings();
        QApplication::processEvents();
        state.ResumeTiming();
        if (!qb::ParseConfiguration()) state.SkipWithError("the configuration did not load");
        QApplication::processEvents();
    }
}

// libxml2 reading the same file as `xmllint --noout` does, timed by the same means as the load
// (the mean of as many runs as fill the time, the quickest of three repetitions) and right after
// it, with the loaded configuration in memory as the load has the previous one.
void BM_ParseReference(benchmark::State& state) {
    const QString path = Files()[static_cast<int>(state.range(0))];
    for (auto _ : state) {
        if (!xml_reference::ParseTime(path, xml_reference::Clock::Real, 1)) state.SkipWithError("the file did not parse");
    }
}

void Register(int scale) {
    Files()[scale] = WriteConfiguration(scale);
    for (const auto& [name, function] : {std::pair{"BM_ParseConfiguration", &BM_ParseConfiguration},
                                         std::pair{"BM_ParseReference", &BM_ParseReference},
                                         std::pair{"BM_FirstConfigurationLoad", &BM_FirstConfigurationLoad}})
        benchmark::RegisterBenchmark(name, function)->Arg(scale)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);
}

}  // namespace

int main(int argc, char** argv) {
    qb::SetUpAllocator();  // as the program starts; the reference parse below runs under it too
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    started_window::StartedWindow started;
    for (const int scale : {1, 2}) Register(scale);
    QuickestRunReporter reporter("BM_ParseConfiguration");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each load beside the parse timed by the same means, and beside the quickest single parse.
    for (const auto clock : {QuickestRunReporter::Clock::Real, QuickestRunReporter::Clock::Processor}) {
        const bool real = clock == QuickestRunReporter::Clock::Real;
        const auto times = reporter.TimesOf("BM_ParseConfiguration", clock);
        const auto firsts = reporter.TimesOf("BM_FirstConfigurationLoad", clock);
        const auto parses = reporter.TimesOf("BM_ParseReference", clock);
        std::printf("\n%s\n%44s %9s %9s %9s %9s %9s %9s\n", QuickestRunReporter::ClockName(clock), "", "reload ms",
                    "parse ms", "ratio", "quickest", "ratio", "first ms");
        for (const int scale : {1, 2}) {
            const std::string key = std::to_string(scale);
            if (!times.contains(key) || !parses.contains(key))
                continue;
            const double load = times.at(key);
            const double parse = parses.at(key);
            const double quickest =
                xml_reference::ParseTime(Files()[scale], real ? xml_reference::Clock::Real : xml_reference::Clock::Processor)
                    .value_or(0);
            std::printf("%4d publications x 10 sections, %5d topics %9.1f %9.1f %9.2f %9.1f %9.2f %9.1f (%.2f)\n",
                        kPublications * scale, kTopics * scale, load, parse, load / parse, quickest,
                        quickest > 0 ? load / quickest : 0, firsts.contains(key) ? firsts.at(key) : 0,
                        firsts.contains(key) ? firsts.at(key) / parse : 0);
        }
        if (times.contains("1") && times.contains("2"))
            std::printf("Doubled input: reload %.2f times the time, parse %.2f\n", times.at("2") / times.at("1"),
                        parses.at("2") / parses.at("1"));
    }
    if (const auto xmllint = xml_reference::XmllintTime(Files()[1]))
        std::printf("xmllint --noout as a process, 1000 publications: %.1f ms\n", *xmllint);
    std::printf("Goals: at most 2 times the parse; doubled input at most 2.05 times the time\n");
    benchmark::Shutdown();
    return 0;
}
