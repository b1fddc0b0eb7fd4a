// The rich-text box's main road: the editor walks a part one character at a time, reading
// each character's formatting, and copies parts whole through TextRTF. The walk must grow
// linearly with the length of the part; this program prints the ratio it measured.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/richtext/rich_text_box.h"
#include "quickest_run_reporter.h"

namespace {

constexpr int kParagraphLength = 480;

void Select(qb::RichTextBox& box, int start, int length) {
    box.SetSelStart(start);
    box.SetSelLength(length);
}

// A part of `length` characters: paragraphs of about 480 characters, a bold run every 40
// characters, a red run every 100 and a protected note every 250.
void FillPart(qb::RichTextBox& box, int length) {
    static const QString kWords = QStringLiteral("le conseil municipal a voté la réfection ");
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        const int room = length - static_cast<int>(text.size());
        const int paragraph = std::min(kParagraphLength, room);
        QString body;
        while (body.size() < paragraph)
            body += kWords;
        body.truncate(paragraph);
        text += body;
        if (text.size() + 2 < length)
            text += QStringLiteral("\r\n");
    }
    text.truncate(length);
    box.SetText(text);
    for (int p = 0; p + 8 < length; p += 40) {
        Select(box, p, 8);
        box.SetSelBold(true);
    }
    for (int p = 20; p + 15 < length; p += 100) {
        Select(box, p, 15);
        box.SetSelColor(QColor(200, 0, 0));
    }
    for (int p = 60; p + 6 < length; p += 250) {
        Select(box, p, 6);
        box.SetSelProtected(true);
    }
}

void BM_WalkEveryPosition(benchmark::State& state) {
    qb::RichTextBox box;
    FillPart(box, static_cast<int>(state.range(0)));
    const int length = box.TextLength();
    for (auto _ : state) {
        for (int p = 0; p < length; ++p) {
            box.SetSelStart(p);
            box.SetSelLength(1);
            benchmark::DoNotOptimize(box.SelBold());
            benchmark::DoNotOptimize(box.SelColor());
            benchmark::DoNotOptimize(box.SelProtected());
        }
    }
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_WalkEveryPosition)
    ->Arg(25000)
    ->Arg(100000)
    ->MinTime(0.5)
    ->Repetitions(5)  // the ratio compares the quietest repetitions, not one noisy sample
    ->Unit(benchmark::kMillisecond);

void BM_TextRtf(benchmark::State& state) {
    qb::RichTextBox box;
    FillPart(box, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(box.TextRTF());
}
BENCHMARK(BM_TextRtf)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SetTextRtf(benchmark::State& state) {
    qb::RichTextBox source;
    FillPart(source, static_cast<int>(state.range(0)));
    const QString rtf = source.TextRTF();
    qb::RichTextBox box;
    for (auto _ : state)
        box.SetTextRTF(rtf);
}
BENCHMARK(BM_SetTextRtf)->Arg(100000)->Unit(benchmark::kMillisecond);

// A double-byte document damaged by one raw lead byte without its trail byte, before the end of
// its group, followed by Western text in `paragraphs` paragraphs: loaded whole, as opening a file
// does, it must keep every accented letter (19 characters for each paragraph with its break).
void BM_LoadRtfWithAStrayLeadByte(benchmark::State& state) {
    const int paragraphs = static_cast<int>(state.range(0));
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
                           "{\\f5\\fnil\\fcharset128 MS Mincho;}}\\pard {\\f5 \x8e\xa6\x95}" +
                           QByteArray("Caf\xe9 cr\xe8me br\xfbl\xe9" "e\\par ").repeated(paragraphs) + "\\par}";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.rtf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size()) {
        state.SkipWithError("the document could not be written");
        return;
    }
    file.close();
    qb::RichTextBox box;
    for (auto _ : state)
        box.LoadFile(path, qb::RichTextBox::kFileRtf);
    const QString text = box.Text();
    const QString sentence = QString::fromUtf16(u"Caf\u00e9 cr\u00e8me br\u00fbl\u00e9e");
    state.counters["characters"] = static_cast<double>(text.size());
    state.counters["sentences read"] = static_cast<double>(text.count(sentence));
    if (text.size() != 2 + 19 * qsizetype(paragraphs) || text.count(sentence) != paragraphs)
        state.SkipWithError("the Western text after the stray byte was misread");
}
BENCHMARK(BM_LoadRtfWithAStrayLeadByte)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter("BM_WalkEveryPosition");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto small = reporter.times.find("25000");
    const auto large = reporter.times.find("100000");
    if (small != reporter.times.end() && large != reporter.times.end()) {
        const double ratio = large->second / small->second;
        std::printf("Walk of 100,000 characters / walk of 25,000 (quickest repetitions): %.2f "
                    "(at most 5 allowed): %s\n",
                    ratio, ratio <= 5.0 ? "linear" : "TOO SLOW");
    }
    benchmark::Shutdown();
    return 0;
}
