// The tracking scan: ScanTrackingFolder over a flat tracking folder of 10,000 and 20,000 story
// copies of about 20 KB each (several publications, sections, dates, authors, photos, some in
// layout status), without a search text and with one found in about a tenth of the copies, from
// the listing to the finished tree model and summary. Printed beside it: xmllint --noout over the
// same files in one process (find … -exec xmllint --noout {} +). Goals: at most 3 times xmllint,
// at most 4 times with a search text; twice the copies in at most 2.2 times the time.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "core/globals.h"
#include "quickest_run_reporter.h"
#include "tracking/tracking_scan.h"
#include "xml_parse_reference.h"

namespace {

// One scratch folder for the whole program, so the copies built for each size stay until exit and
// main's xmllint comparison reads the very files the scans read.
QTemporaryDir& Scratch() {
    static QTemporaryDir folder;
    return folder;
}

// Copy n cycles each metadata field through its own modulus of n, so neighbouring copies differ in
// publication, section, date and author. Parts 0 to 5 hold one 45-word paragraph, except part 3,
// which holds a headline. Part 6 holds 56 paragraphs, and every fifth paragraph (p % 5 == 0)
// carries a bold tag.
QByteArray CopyBytes(int n) {
    static const char* const kPublications[] = {"Daily", "Weekly", "Evening", "Sunday"};
    static const char* const kSections[] = {"Sport", "City", "World", "Arts", "Money"};
    static const char* const kAuthors[] = {"ann", "bob", "cy", "dee", "eve", "fay"};
    QByteArray paragraph;
    for (int word = 0; word < 45; ++word) paragraph += "word" + QByteArray::number((n + word) % 97) + ' ';
    QByteArray body;
    for (int part = 0; part < 7; ++part) {
        QByteArray text;
        const int paragraphs = part == 6 ? 56 : 1;
        for (int p = 0; p < paragraphs; ++p) text += paragraph + (p % 5 == 0 ? "<b>bold</b>" : "") + "<p/>";
        // Only copies whose n is divisible by 10 get the phrase. 10,000 copies therefore give
        // 1,000 hits, the copies / 10 that Scan checks for.
        if (part == 6 && n % 10 == 0) text += "the harbour closed<p/>";
        body += "<TextBox" + QByteArray::number(part) + " CharCount=\"" + QByteArray::number(text.size()) +
                "\" WordCount=\"45\">" + (part == 3 ? "Headline of copy " + QByteArray::number(n) : text) + "</TextBox" +
                QByteArray::number(part) + ">\r\n";
    }
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story AppName=\"Quillbox\" AppVersion=\"1.0.0\">\r\n"
           "<Metadata>\r\n<Publication>" + QByteArray(kPublications[n % 4]) + "</Publication>\r\n"
           "<Classification>News</Classification>\r\n<SectionGeneral>" + kSections[n % 5] + "</SectionGeneral>\r\n"
           "<SubSectionGeneral>Part " + QByteArray::number(n % 3) + "</SubSectionGeneral>\r\n<PublicationDate>" +
           QByteArray::number(n % 12 + 1) + "/" + QByteArray::number(n % 28 + 1) + "/2026</PublicationDate>\r\n"
           "<Form>Brief</Form>\r\n<Author>" + kAuthors[n % 6] + "</Author>\r\n<LastSaveAuthor>" + kAuthors[(n + 1) % 6] +
           "</LastSaveAuthor>\r\n</Metadata>\r\n<Body>\r\n" + body + "</Body>\r\n<Images>\r\n<ImageBag><Image href=\"file:///p/" +
           QByteArray::number(n) + "a.jpg\"/></ImageBag>\r\n<ImageBag><Image href=\"file:///p/" + QByteArray::number(n) +
           "b.jpg\"/></ImageBag>\r\n</Images>\r\n<Logs><Log Type=\"W\">saved</Log>" +
           (n % 4 == 0 ? "<Log Type=\"L\">layout</Log>" : "") + "</Logs>\r\n</Story>\r\n";
}

// A flat folder of `copies` tracking copies, built once per size.
QString TrackingFolder(int copies) {
    // Folders are kept by size, so a later call for the same size returns the folder already
    // written instead of rewriting thousands of files. main relies on this when it hands the
    // folders to xmllint.
    static std::map<int, QString> built;
    if (const auto found = built.find(copies); found != built.end())
        return found->second;
    const QString root = Scratch().path() + QStringLiteral("/tracking%1").arg(copies);
    QDir().mkpath(root);
    for (int n = 0; n < copies; ++n) {
        QFile file(root + QStringLiteral("/copy%1.xml").arg(n));
        // A file that cannot be opened is skipped without a word, and Scan's StoriesRead check
        // then reports the shortfall.
        if (file.open(QIODevice::WriteOnly))
            file.write(CopyBytes(n));
    }
    built[copies] = root;
    return root;
}

// Both benchmarks share this loop. With an empty search text, the hit count is not checked.
void Scan(benchmark::State& state, const qb::TrackingSearch& search) {
    const int copies = static_cast<int>(state.range(0));
    const QString folder = TrackingFolder(copies);
    qb::TrackingScanOptions options;
    options.coldStoryName = QStringLiteral("Cold");
    for (auto _ : state) {
        // The date is fixed, so every iteration and every run passes the scan the same day.
        const qb::TrackingScanResult result = qb::ScanTrackingFolder(folder, options, search, QDate(2026, 6, 1));
        if (result.model.totals.StoriesRead != copies)
            state.SkipWithError("copies missing from the tree");
        // The check counts on the uppercase search text matching the lowercase "harbour" written
        // into the copies.
        if (!search.text.isEmpty() && result.model.totals.StoriesFound != copies / 10)
            state.SkipWithError("the search found the wrong number of copies");
    }
    // The items are copies scanned, so the report shows copies per second.
    state.SetItemsProcessed(state.iterations() * copies);
}

void BM_TrackingScan(benchmark::State& state) { Scan(state, {}); }
void BM_TrackingScanSearch(benchmark::State& state) { Scan(state, {QStringLiteral("HARBOUR"), false}); }
// Real time means the scan's wall-clock time is measured, including work on any reader threads,
// not only the main thread's processor time.
BENCHMARK(BM_TrackingScan)->Arg(10000)->Arg(20000)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TrackingScanSearch)->Arg(10000)->Arg(20000)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qb::ResetProgramState();
    benchmark::Initialize(&argc, argv);
    // With no name given, the reporter keeps the times of every benchmark, and they are read back
    // per name with TimesOf.
    QuickestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("Reader threads: %d; copy size: %lld bytes\n", qb::DefaultTrackingReaders(),
                static_cast<long long>(CopyBytes(1).size()));
    for (const auto& [name, goal] : {std::pair{"BM_TrackingScan", 3.0}, std::pair{"BM_TrackingScanSearch", 4.0}}) {
        const QuickestRunReporter::Times times = reporter.TimesOf(name);
        const auto small = times.find("10000");
        const auto large = times.find("20000");
        if (small == times.end() || large == times.end())
            continue;
        std::printf("%s: 10,000 copies %.0f ms; 20,000 copies %.0f ms\n", name, small->second, large->second);
        // For example, 1,000 ms at 10,000 copies and 2,100 ms at 20,000 give 2.10, which is within
        // 2.2.
        const double growth = large->second / small->second;
        std::printf("  twice the copies take %.2f times as long (at most 2.2 allowed): %s\n", growth,
                    growth <= 2.2 ? "met" : "TOO SLOW");
        for (const auto& [copies, time] : {std::pair{10000, small->second}, std::pair{20000, large->second}}) {
            // TrackingFolder returns the folder already built for this size. When no xmllint time
            // comes back, only the line below is printed.
            if (const std::optional<double> xmllint = xml_reference::XmllintAllTime(TrackingFolder(copies))) {
                const double ratio = time / *xmllint;
                std::printf("  xmllint --noout on the same %d files: %.0f ms; the scan takes %.2f times as long "
                            "(at most %.0f allowed): %s\n",
                            copies, *xmllint, ratio, goal, ratio <= goal ? "met" : "TOO SLOW");
            } else {
                std::printf("  xmllint is not installed (package libxml2-utils): no comparison\n");
            }
        }
    }
    // The exit status is 0 whatever the ratios, since the verdicts are only printed.
    return 0;
}
