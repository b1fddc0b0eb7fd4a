// The save's check of the file it would replace (IsStoryFile), on the files that cost it most:
// 300 MB of random bytes (a foreign file, refused), a foreign file of 64 MB whose document type
// declares an entity, as drawings and DocBook files do (refused), a file of 980 KB that declares an
// entity and refers to it 160,000 times (refused: its references expand past what a load allows),
// a story of 64 MB (accepted), and foreign files of 300 MB whose head leaves a question of encoding
// open: a UTF-8 mark before a declaration of ISO-8859-1, and a declaration of 5,000 blanks (refused). Each prints its time and the memory the check added at its peak, beside the
// file's size: a refusal at the head costs nothing of the file, and the check of a whole story stays
// linear, its memory near the file's size.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "../tests/support/peak_memory.h"
#include "quickest_run_reporter.h"
#include "story/story_services.h"

namespace {

enum Case {
    kRandomBytes,
    kForeignWithEntity,
    kEntityReferences,
    kLongStory,
    kForeignMarkAndLatin1,
    kForeignLongDeclaration,
    kCaseCount
};

const char* const kCaseNames[] = {"300 MB of random bytes",
                                  "a foreign file of 64 MB declaring an entity",
                                  "980 KB of entity references",
                                  "a story of 64 MB",
                                  "a foreign file of 300 MB, a mark and a Latin-1 declaration",
                                  "a foreign file of 300 MB, a declaration of 5,000 blanks"};
const bool kExpected[] = {false, false, false, true, false, false};

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

void WriteRandomBytes(const QString& path, qint64 size) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    std::mt19937_64 random(68);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 done = 0; done < size; done += block.size()) {
        for (qsizetype i = 0; i + 8 <= block.size(); i += 8) {
            const quint64 value = random();
            memcpy(block.data() + i, &value, 8);
        }
        file.write(block);
    }
}

// <!DOCTYPE Story [<!ENTITY x "aaa…">]> and a Story root whose part refers to it again and again.
void WriteEntityReferences(const QString& path, int entityLength, int references) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE Story [<!ENTITY x \"" + QByteArray(entityLength, 'a') +
               "\">]>\n<Story AppName=\"Quillbox\"><Body><TextBox6>" + QByteArray("&x;").repeated(references) +
               "</TextBox6></Body></Story>\n");
}

// <!DOCTYPE data [<!ENTITY e "x">]> and a root of another program, its items referring to the entity.
void WriteForeignWithEntity(const QString& path, qint64 size) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE data [<!ENTITY e \"x\">]>\n<data>\n");
    const QByteArray items = QByteArray("<item>a &e; b</item>\n").repeated(50000);
    while (file.size() < size)
        file.write(items);
    file.write("</data>\n");
}

// A root of another program after `head`, its items in ASCII but the last, in Latin-1: its head
// reads alike in UTF-8 and in Latin-1, and only its end tells which holds.
void WriteForeignData(const QString& path, qint64 size, const QByteArray& head) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(head + "\n<data>\n");
    const QByteArray items = QByteArray("<item>quai du port</item>\n").repeated(50000);
    while (file.size() < size)
        file.write(items);
    file.write("<item>caf\xE9</item>\n</data>\n");
}

// A story as the writer lays it out, in the single-byte form, its main part of accented prose.
void WriteLongStory(const QString& path, qint64 size) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<!-- Story.xml -->\r\n"
               "<Story AppName=\"Quillbox\" AppVersion=\"1.0.0\">\r\n<Metadata>\r\n</Metadata>\r\n<Body>\r\n"
               "<TextBox6 CharCount=\"0\" WordCount=\"0\" Name=\"Text\">");
    const QByteArray paragraph = QByteArray("Le conseil municipal a vot\xE9 la r\xE9" "fection du pont &amp; de "
                                            "l'\xE9" "cole, <b>dit</b> le maire. ").repeated(6) + "<p/>";
    while (file.size() < size)
        file.write(paragraph);
    file.write("</TextBox6>\r\n</Body>\r\n</Story>\r\n");
}

const QString& CaseFile(int which) {
    static std::map<int, QString> files;
    QString& path = files[which];
    if (path.isEmpty()) {
        path = Folder().filePath(QStringLiteral("case%1.xml").arg(which));
        if (which == kRandomBytes)
            WriteRandomBytes(path, 300LL << 20);
        else if (which == kForeignWithEntity)
            WriteForeignWithEntity(path, 64LL << 20);
        else if (which == kEntityReferences)
            WriteEntityReferences(path, 500000, 160000);
        else if (which == kForeignMarkAndLatin1)
            WriteForeignData(path, 300LL << 20, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
        else if (which == kForeignLongDeclaration)
            WriteForeignData(path, 300LL << 20,
                             "<?xml version=\"1.0\"" + QByteArray(5000, ' ') + "encoding=\"ISO-8859-1\"?>");
        else
            WriteLongStory(path, 64LL << 20);
    }
    return path;
}

std::map<int, double>& PeakMegabytes() {
    static std::map<int, double> peaks;
    return peaks;
}

void BM_StoryFileCheck(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const QString& path = CaseFile(which);
    for (auto _ : state) {
        state.PauseTiming();
        bool story = false;
        const double added = qb::test::PeakBytesAdded([&] {
                                 state.ResumeTiming();
                                 story = qb::IsStoryFile(path);
                                 state.PauseTiming();
                             }) / (1 << 20);
        double& peak = PeakMegabytes()[which];
        peak = std::max(peak, added);
        if (story != kExpected[which])
            state.SkipWithError("the check gave the wrong answer");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoryFileCheck)
    ->Arg(kRandomBytes)
    ->Arg(kForeignWithEntity)
    ->Arg(kEntityReferences)
    ->Arg(kLongStory)
    ->Arg(kForeignMarkAndLatin1)
    ->Arg(kForeignLongDeclaration)
    ->Repetitions(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QuickestRunReporter reporter("BM_StoryFileCheck");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int which = 0; which < kCaseCount; ++which) {
        const auto time = reporter.times.find(std::to_string(which));
        if (time == reporter.times.end())
            continue;
        const double megabytes = double(QFileInfo(CaseFile(which)).size()) / (1 << 20);
        std::printf("Check of %s (%.1f MB): %s in %.3f ms, memory added at its peak %.1f MB (%.2f times the file)\n",
                    kCaseNames[which], megabytes, kExpected[which] ? "accepted" : "refused", time->second,
                    PeakMegabytes()[which], PeakMegabytes()[which] / megabytes);
    }
    benchmark::Shutdown();
    return 0;
}
