#include <gtest/gtest.h>

#include <QtGlobal>
#include <random>

#include "attachments/iptc_reader.h"
#include "attachments/picture_file.h"
#include "support/test_support.h"

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;

// ---- Builders of the structures the reader looks for ---------------------------------------------

QByteArray Be16(int value) {
    QByteArray bytes(2, '\0');
    bytes[0] = char((value >> 8) & 0xFF);
    bytes[1] = char(value & 0xFF);
    return bytes;
}

QByteArray Be32(quint32 value) {
    return Be16(int(value >> 16)) + Be16(int(value & 0xFFFF));
}

QByteArray Dataset(int number, const QByteArray& value, int record = 2) {
    return QByteArray(1, '\x1C') + char(record) + char(number) + Be16(int(value.size())) + value;
}

// A Photoshop image resource: "8BIM", its id, its name padded to an even length, size, data.
QByteArray Resource(const QByteArray& data, const QByteArray& name = QByteArray(), int id = 0x0404) {
    QByteArray nameField = char(name.size()) + name;
    if (nameField.size() % 2 != 0)
        nameField += '\0';
    QByteArray resource = "8BIM" + Be16(id) + nameField + Be32(quint32(data.size())) + data;
    if (resource.size() % 2 != 0)
        resource += '\0';
    return resource;
}

QByteArray App13(const QByteArray& resources) {
    const QByteArray content = QByteArray("Photoshop 3.0") + '\0' + resources;
    return QByteArray("\xFF\xED", 2) + Be16(int(content.size()) + 2) + content;
}

QByteArray Jpeg(const QByteArray& segments) {
    const QByteArray jfif = QByteArray("\xFF\xE0", 2) + Be16(16) + QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
    return QByteArray("\xFF\xD8", 2) + jfif + segments + QByteArray("\xFF\xD9", 2);
}

QByteArray JpegWith(const QByteArray& datasets) {
    return Jpeg(App13(Resource(datasets)));
}

// ---- Real files --------------------------------------------------------------------------------------

// The fixtures were written with Debian's exiftool 12.57 (iptc_full.jpg, Latin character set for
// IPTC) and exiv2 0.27.6 (iptc_caption_credit.jpg) over a 24 × 16 JPEG; the expected values are
// what `exiftool -IPTC:all` reports for them (dates and times as stored, not as exiftool formats
// them; repeated datasets joined with "; " where exiftool lists them with ", ").
TEST(IPTCReader, ReadsTheDatasetsTheToolsReport) {
    const IPTCValues full = ParseIPTC(ReadBytes(FixturePath("jpeg/iptc_full.jpg")));
    const std::map<int, QString> expected{
        {5, "Conseil municipal"},
        {10, "3"},
        {15, "POL"},
        {20, "Local; Council"},
        {25, "mairie; conseil; vote & budget"},
        {40, "No archive"},
        {55, "20260102"},
        {60, "091500+0100"},
        {65, "Quillbox fixtures"},
        {80, "Jane Doe"},
        {85, "Staff photographer"},
        {90, "Lyon"},
        {95, QStringLiteral("Rhône")},
        {100, "FRA"},
        {101, "France"},
        {105, "Vote du budget"},
        {110, "Quillbox Press"},
        {115, "Agence Sud"},
        {116, "(c) 2026 Quillbox"},
        // Stored with a leading blank and two trailing ones; the line break stays.
        {120, QStringLiteral("La mairie, été 2026.\nDeuxième ligne")},
        {122, "J. Smith"},
    };
    EXPECT_EQ(full.datasets, expected);
    EXPECT_EQ(full.keywords, QStringList({"mairie", "conseil", "vote & budget"}));

    const IPTCValues small = ParseIPTC(ReadBytes(FixturePath("jpeg/iptc_caption_credit.jpg")));
    EXPECT_EQ(small.datasets, (std::map<int, QString>{{25, "port; mer"}, {110, "Photo Sud"}, {120, "Le port au matin"}}));
    EXPECT_EQ(small.keywords, QStringList({"port", "mer"}));

    // exiftool 12.57 with -charset iptc=UTF8: record 1 declares UTF-8 ("ESC % G") before record 2.
    const IPTCValues utf8 = ParseIPTC(ReadBytes(FixturePath("jpeg/iptc_utf8.jpg")));
    EXPECT_EQ(utf8.datasets, (std::map<int, QString>{{25, QStringLiteral("café; naïve")},
                                                     {90, QStringLiteral("Montréal")},
                                                     {116, QStringLiteral("© 2026 Agence")},
                                                     {120, QStringLiteral("Le maire à l’hôtel de ville — 12 €")}}));

    const IPTCValues plain = ParseIPTC(ReadBytes(FixturePath("jpeg/plain.jpg")));
    EXPECT_FALSE(plain.resourceFound);
    EXPECT_TRUE(plain.datasets.empty());
}

// ---- Structures, built byte by byte -------------------------------------------------------------------

TEST(IPTCReader, FindsTheIPTCResources) {
    struct Case {
        const char* what;
        QByteArray data;
        std::map<int, QString> expected;
    };
    const QByteArray caption = Dataset(120, "first");
    const Case cases[] = {
        {"two APP13 segments with IPTC: both are read, the later caption wins",
         Jpeg(App13(Resource(caption)) + App13(Resource(Dataset(120, "second")))), {{120, "second"}}},
        {"the first APP13 holds another resource only", Jpeg(App13(Resource("xxxx", {}, 0x0425)) + App13(Resource(caption))),
         {{120, "first"}}},
        {"a resource name of three characters", Jpeg(App13(Resource(caption, "abc"))), {{120, "first"}}},
        {"a resource name of four characters", Jpeg(App13(Resource(caption, "abcd"))), {{120, "first"}}},
        {"not a JPEG: the resource anywhere from byte 4", QByteArray("PSD-") + Resource(caption), {{120, "first"}}},
        {"not a JPEG: the first four bytes are never looked at", Resource(caption), {}},
        {"a JPEG whose resource lies outside any APP13", Jpeg(Resource(caption)), {}},
        {"record 1 datasets are not recognised", JpegWith(Dataset(90, "\x1B%G", 1) + caption), {{120, "first"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseIPTC(c.data).datasets, c.expected) << c.what;
}

TEST(IPTCReader, StoresValuesByTheRulesOfTheirDataset) {
    struct Case {
        const char* what;
        QByteArray datasets;
        std::map<int, QString> expected;
        QStringList keywords;
    };
    const Case cases[] = {
        {"three keywords", Dataset(25, "a") + Dataset(25, "b") + Dataset(25, "c"), {{25, "a; b; c"}}, {"a", "b", "c"}},
        {"an empty keyword, then x", Dataset(25, "") + Dataset(25, "x"), {{25, "x"}}, {"", "x"}},
        {"x, then an empty keyword", Dataset(25, "x") + Dataset(25, ""), {{25, "x; "}}, {"x", ""}},
        {"two captions: the last wins", Dataset(120, "one") + Dataset(120, "two"), {{120, "two"}}, {}},
        {"blanks trimmed, a tab kept", Dataset(120, " cap  ") + Dataset(110, "\tcredit"), {{110, "\tcredit"}, {120, "cap"}}, {}},
        {"a NUL ends the text, the next dataset is found", Dataset(120, QByteArray("ab\0cd", 5)) + Dataset(110, "credit"),
         {{110, "credit"}, {120, "ab"}}, {}},
        {"unknown datasets and the record version are read over",
         Dataset(0, QByteArray("\0\x04", 2)) + Dataset(12, "skip") + Dataset(120, "kept"), {{120, "kept"}}, {}},
        {"one character per byte, Windows-1252", Dataset(120, "caf\xE9 \x80"), {{120, QStringLiteral("café €")}}, {}},
        {"a value running past the end is not stored",
         Dataset(110, "kept") + QByteArray("\x1C\x02\x78\x80\x04tail", 10), {{110, "kept"}}, {}},
    };
    for (const Case& c : cases) {
        // The value that runs past the end must be last in the file, after the resource and APP13.
        const QByteArray data = QByteArray("\xFF\xD8", 2) + QByteArray("\xFF\xED", 2) + Be16(0x7FFF) +
                                "8BIM" + Be16(0x0404) + Be16(0) + Be32(quint32(c.datasets.size())) + c.datasets;
        const IPTCValues values = ParseIPTC(data);
        EXPECT_EQ(values.datasets, c.expected) << c.what;
        EXPECT_EQ(values.keywords, c.keywords) << c.what;
    }
}

// Record 1's dataset 90 says how the block's text is coded: "ESC % G" is UTF-8, any other set one
// character per byte. Without it, a value that only UTF-8 explains is UTF-8 (as many tools write
// it), any other one is one character per byte.
TEST(IPTCReader, ReadsTheCodedCharacterSetOfEachBlock) {
    struct Case {
        const char* what;
        QByteArray resources;
        std::map<int, QString> expected;
    };
    const QByteArray utf8 = Dataset(90, "\x1B%G", 1);
    const Case cases[] = {
        {"UTF-8 declared before record 2", Resource(utf8 + Dataset(90, "Montr\xC3\xA9" "al") + Dataset(116, "\xC2\xA9 AFP")),
         {{90, QStringLiteral("Montréal")}, {116, QStringLiteral("© AFP")}}},
        {"UTF-8 declared after record 2", Resource(Dataset(90, "Z\xC3\xBC" "rich") + utf8), {{90, QStringLiteral("Zürich")}}},
        {"no character set: Latin-1 bytes", Resource(Dataset(90, "Montr\xE9" "al")), {{90, QStringLiteral("Montréal")}}},
        {"no character set: UTF-8 bytes", Resource(Dataset(90, "Montr\xC3\xA9" "al") + Dataset(116, "\xC2\xA9 AFP")),
         {{90, QStringLiteral("Montréal")}, {116, QStringLiteral("© AFP")}}},
        {"no character set: each value on its own", Resource(Dataset(116, "\xA9 AFP") + Dataset(120, "\xE2\x80\x9CQuote\xE2\x80\x9D")),
         {{116, QStringLiteral("© AFP")}, {120, QStringLiteral("“Quote”")}}},
        {"no character set: plain ASCII", Resource(Dataset(105, "Storm")), {{105, QStringLiteral("Storm")}}},
        {"no character set: a lone UTF-8 lead byte", Resource(Dataset(90, "Caf\xC3")), {{90, QStringLiteral("CafÃ")}}},
        {"no character set: an overlong form", Resource(Dataset(90, "\xC0\xAF")), {{90, QStringLiteral("À¯")}}},
        {"another character set (ESC - A)", Resource(Dataset(90, "\x1B-A", 1) + Dataset(90, "Montr\xE9" "al")),
         {{90, QStringLiteral("Montréal")}}},
        {"another character set keeps UTF-8 bytes as bytes",
         Resource(Dataset(90, "\x1B-A", 1) + Dataset(90, "Montr\xC3\xA9" "al")), {{90, QStringLiteral("MontrÃ©al")}}},
        {"bytes that are not UTF-8 in a UTF-8 block", Resource(utf8 + Dataset(120, "a\xE9z")), {{120, QStringLiteral("a\uFFFDz")}}},
        {"each block its own character set", Resource(utf8 + Dataset(120, "\xC3\xA9t\xC3\xA9")) + Resource(Dataset(110, "\xE9t\xE9")),
         {{110, QStringLiteral("été")}, {120, QStringLiteral("été")}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseIPTC(Jpeg(App13(c.resources))).datasets, c.expected) << c.what;
}

// A writer spreads resource data over consecutive APP13 segments, each with its own header, and
// may cut anywhere, inside a dataset too; a block may be empty, and there may be several.
TEST(IPTCReader, ReadsEveryBlockOfEverySegment) {
    const QByteArray resources = Resource(Dataset(90, "\x1B%G", 1) + Dataset(110, "credit") +
                                          Dataset(120, "L\xE2\x80\x99h\xC3\xB4tel de ville, la nuit"));
    const std::map<int, QString> whole{{110, "credit"}, {120, QStringLiteral("L’hôtel de ville, la nuit")}};
    for (qsizetype cut = 1; cut < resources.size(); ++cut) {
        EXPECT_EQ(ParseIPTC(Jpeg(App13(resources.left(cut)) + App13(resources.mid(cut)))).datasets, whole) << cut;
    }
    const QByteArray third = resources.left(resources.size() / 3);
    EXPECT_EQ(ParseIPTC(Jpeg(App13(third) + QByteArray(3, '\xFF') + App13(resources.mid(third.size(), 9)) +
                             App13(resources.mid(third.size() + 9)))).datasets,
              whole)
        << "three segments, fill bytes before a marker";

    struct Case {
        const char* what;
        QByteArray jpeg;
        std::map<int, QString> expected;
        QStringList keywords;
    };
    const QByteArray credit = Dataset(110, "credit");
    const QByteArray split = Resource(credit + Dataset(120, "caption"));
    const Case cases[] = {
        {"an empty block, then a block with datasets", Jpeg(App13(Resource({}) + Resource(credit))), {{110, "credit"}}, {}},
        {"two blocks in one segment", Jpeg(App13(Resource(Dataset(25, "a")) + Resource(Dataset(25, "b") + credit))),
         {{25, "a; b"}, {110, "credit"}}, {"a", "b"}},
        {"a block between other resources", Jpeg(App13(Resource("xx", {}, 0x0425) + Resource(credit) + Resource("yy", {}, 0x0406))),
         {{110, "credit"}}, {}},
        {"segments apart are not joined: the cut caption is lost",
         Jpeg(App13(split.left(split.size() - 4)) + QByteArray("\xFF\xE1\x00\x04xx", 6) + App13(split.right(4))),
         {{110, "credit"}}, {}},
        {"not a JPEG: every block", QByteArray("DATA") + Resource(Dataset(25, "a")) + Resource({}) + Resource(Dataset(25, "b")),
         {{25, "a; b"}}, {"a", "b"}},
    };
    for (const Case& c : cases) {
        const IPTCValues values = ParseIPTC(c.jpeg);
        EXPECT_EQ(values.datasets, c.expected) << c.what;
        EXPECT_EQ(values.keywords, c.keywords) << c.what;
    }
}

// The resource size is the whole 32-bit number: a block past 64 KB is read to its end.
TEST(IPTCReader, ReadsABlockLargerThan64KB) {
    const QByteArray filler = Dataset(40, QByteArray(0x8000, 'i')) + Dataset(40, QByteArray(0x8000, 'j'));
    const QByteArray datasets = filler + Dataset(120, "beyond 64 KB");
    ASSERT_GT(datasets.size(), 0x10000);
    const IPTCValues values = ParseIPTC(QByteArray("DATA") + Resource(datasets));
    EXPECT_EQ(values.Value(120), "beyond 64 KB");
}

TEST(IPTCReader, StructuresCutOffByTheEndEndTheReading) {
    const QByteArray whole = JpegWith(Dataset(110, "credit") + Dataset(120, "caption"));
    for (qsizetype length = 0; length <= whole.size(); ++length) {
        const IPTCValues values = ParseIPTC(whole.left(length));
        // Whatever is cut, a value is either whole or absent.
        for (const auto& [dataset, value] : values.datasets)
            EXPECT_TRUE(value == "credit" || value == "caption") << length;
    }
    EXPECT_FALSE(ParseIPTC(QByteArray()).resourceFound);
    EXPECT_FALSE(ParseIPTC(QByteArray("\xFF\xD8\xFF\xED", 4)).resourceFound);
}

// ---- Damaged and hostile files ------------------------------------------------------------------

// Decoder warnings about broken files are expected by the thousand here.
class QuietMessages {
public:
    QuietMessages() : previous_(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {}
    ~QuietMessages() { qInstallMessageHandler(previous_); }

private:
    QtMessageHandler previous_;
};

QByteArray Mutated(const QByteArray& original, std::mt19937& random) {
    QByteArray data = original;
    const auto at = [&](qsizetype size) { return qsizetype(random() % std::max<qsizetype>(size, 1)); };
    static const QByteArray kPatterns[] = {QByteArray("\xFF\xED", 2), QByteArray("8BIM\x04\x04", 6),
                                           QByteArray("\x1C\x02\x78", 3), QByteArray("\xFF\xFF\xFF\xFF", 4),
                                           QByteArray("\x00\x00", 2), QByteArray("\xFF\xD8", 2),
                                           QByteArray("Photoshop 3.0\0", 14), QByteArray("\x1C\x01\x5A\x00\x03\x1B%G", 8),
                                           QByteArray("\xFF\xED\x00\x10", 4)};
    const int changes = 1 + int(random() % 4);
    for (int i = 0; i < changes && !data.isEmpty(); ++i) {
        switch (random() % 5) {
        case 0:  // a byte changed
            data[at(data.size())] = char(random() & 0xFF);
            break;
        case 1:  // cut short
            data.truncate(at(data.size()));
            break;
        case 2: {  // a marker, signature or length written over the bytes
            const QByteArray& pattern = kPatterns[random() % std::size(kPatterns)];
            const qsizetype offset = at(data.size());
            data.replace(offset, std::min(pattern.size(), data.size() - offset), pattern);
            break;
        }
        case 3:  // a pattern inserted
            data.insert(at(data.size()), kPatterns[random() % std::size(kPatterns)]);
            break;
        default: {  // a run of bytes repeated
            const qsizetype offset = at(data.size());
            data.insert(offset, data.mid(offset, 1 + at(64)));
            break;
        }
        }
    }
    return data;
}

// Thousands of damaged copies of the real files, the same on every run: the reader and the picture
// decoder answer each, with values or without, and never read past the data.
TEST(IPTCReader, DamagedFilesNeverCrashTheReaderOrTheDecoder) {
    const QuietMessages quiet;
    std::mt19937 random(20260102);
    int decoded = 0;
    int withValues = 0;
    std::vector<QByteArray> originals;
    for (const char* name : {"jpeg/iptc_full.jpg", "jpeg/iptc_caption_credit.jpg", "jpeg/plain.jpg", "jpeg/iptc_utf8.jpg"})
        originals.push_back(ReadBytes(FixturePath(name)));
    // The UTF-8 photo with its resource data spread over three APP13 segments.
    const QByteArray utf8 = originals.back();
    const qsizetype app13 = utf8.indexOf(QByteArray("\xFF\xED", 2));
    const qsizetype resources = app13 + 4 + 14;
    const qsizetype end = app13 + 2 + (uchar(utf8[app13 + 2]) << 8 | uchar(utf8[app13 + 3]));
    const QByteArray data = utf8.mid(resources, end - resources);
    originals.push_back(utf8.left(app13) + App13(data.left(40)) + App13(data.mid(40, 40)) + App13(data.mid(80)) + utf8.mid(end));
    ASSERT_EQ(ParseIPTC(originals.back()).datasets, ParseIPTC(utf8).datasets);
    for (const QByteArray& original : originals) {
        ASSERT_FALSE(original.isEmpty());
        for (int i = 0; i < 1500; ++i) {
            const QByteArray damaged = Mutated(original, random);
            const IPTCValues values = ParseIPTC(damaged);
            for (const auto& [dataset, value] : values.datasets) {
                ASSERT_TRUE(IsKnownIPTCDataset(dataset));
                ASSERT_LE(value.size(), damaged.size());
            }
            ASSERT_LE(values.keywords.size(), damaged.size() / 5);
            withValues += values.datasets.empty() ? 0 : 1;
            QString error;
            const QImage picture = LoadPictureData(damaged, &error);
            decoded += picture.isNull() ? 0 : 1;
            if (picture.isNull())
                ASSERT_FALSE(error.isEmpty());
        }
    }
    // The mutations leave many files readable and break many others: both roads are taken.
    EXPECT_GT(withValues, 500);
    EXPECT_GT(decoded, 100);
    EXPECT_LT(decoded, 1500 * int(originals.size()));
}

// A header that claims a picture far larger than any photo is refused before it is allocated.
TEST(IPTCReader, APictureClaimingAHugeSizeIsRefused) {
    QByteArray data = ReadBytes(FixturePath("jpeg/plain.jpg"));
    const qsizetype frame = data.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    data.replace(frame + 5, 4, Be16(60000) + Be16(60000));  // height and width
    const QuietMessages quiet;
    QString error;
    EXPECT_TRUE(LoadPictureData(data, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace qb
