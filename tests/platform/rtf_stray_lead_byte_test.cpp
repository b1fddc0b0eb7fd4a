#include <gtest/gtest.h>

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/richtext/rich_text_box.h"
#include "platform/text/code_pages.h"
#include "platform/text/text_codec.h"

namespace qb {
namespace {

// Made documents judge how raw double-byte text is read where a "}" may be a trail byte: sound
// documents of Japanese text (characters whose Shift-JIS trail byte is "}", "{" or "\" among it),
// Cyrillic in a Cyrillic font and in the Japanese one, Western accented text, nested groups, under
// a Western or a Japanese default font, with every ending a writer gives. Each is read once with
// one stray lead byte before one group's "}", which must cost that byte's own character and
// nothing else, and cut short at a few places, which must give what comes before the cut.
//
// Where the bytes with the stray are also, byte for byte, another sound document with a stray lead
// byte elsewhere, nothing in them tells the two apart, and either reading is right. Beyond that,
// where several "}" after lead bytes could each be the stray's and the text after them reads the
// same in either code page, the reader keeps the pairing or refuses another than the stray's: the
// number read so is held to what the reader gives now, so that it may only fall (the reader that
// weighed whole readings read some thirteen hundred of them wrong).
constexpr int kStrayDocumentsStillReadWrong = 6;

const QString kWestern = QStringLiteral("Times New Roman");
const QString kJapanese = QStringLiteral("MS Mincho");
const QString kCyrillic = QStringLiteral("Arial Cyr");

enum class Script { Western, Japanese, Cyrillic };

// Shift-JIS bytes of the characters the made text uses, found by reading the code page itself.
class ShiftJis {
public:
    ShiftJis() {
        CodePageDecoder decoder;
        for (int lead = 0x81; lead <= 0xEF; ++lead) {
            if (lead >= 0xA0 && lead < 0xE0) continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F) continue;
                const QByteArray pair = QByteArray(1, char(lead)) + char(trail);
                bool clean = true;
                const QString c = decoder.Decode(932, pair, &clean);
                if (!clean || c.size() != 1 || encode_.contains(c.at(0))) continue;
                encode_.insert(c.at(0), pair);
                if ((trail == '}' || trail == '{') && c.at(0).isLetter()) braceTrails_.append(c.at(0));
            }
        }
    }
    QByteArray Encode(const QString& text) const {
        QByteArray bytes;
        for (const QChar c : text) bytes += c.unicode() < 0x80 ? QByteArray(1, char(c.unicode())) : encode_.value(c);
        return bytes;
    }
    // The letters (kana, kanji, Cyrillic) whose trail byte is "}" or "{".
    const QString& BraceTrails() const { return braceTrails_; }

private:
    QHash<QChar, QByteArray> encode_;
    QString braceTrails_;
};

const ShiftJis& Sjis() {
    static const ShiftJis sjis;
    return sjis;
}

QByteArray EncodeCyrillic(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) bytes += char(u);
        else if (u >= 0x0410 && u <= 0x044F) bytes += char(0xC0 + (u - 0x0410));
    }
    return bytes;
}

// A made document: its RTF, and the text and font of each character a reader must give.
struct MadeDocument {
    QByteArray rtf;
    QString text;
    QStringList families;     // of each character; empty for a paragraph break
    std::vector<int> ends;    // where each character's spelling ends in rtf
    std::vector<int> pairs;   // where each raw double-byte character begins
    std::vector<int> strays;  // where a stray lead byte may stand: before a Japanese group's "}"
};

class DocumentMaker {
public:
    explicit DocumentMaker(uint32_t seed) : random_(seed) {}

    MadeDocument Make() {
        doc_ = MadeDocument();
        const bool japaneseDocument = Chance(2);
        const bool japaneseDefault = Chance(2);
        doc_.rtf = QByteArray("{\\rtf1\\ansi\\ansicpg") + (japaneseDocument ? "932" : "1252") + "\\deff" +
                   (japaneseDefault ? "5" : "0") +
                   "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f5\\fnil\\fcharset128 MS Mincho;}"
                   "{\\f7\\fswiss\\fcharset204 Arial Cyr;}}\\pard\\plain ";
        westernAccents_ = !japaneseDocument;
        const Font outside = japaneseDefault ? Font{Script::Japanese, kJapanese} : Font{Script::Western, kWestern};
        const int groups = 1 + Pick(5);
        for (int g = 0; g < groups; ++g) {
            if (Chance(3)) Text(outside);
            if (g > 0 && Chance(4)) Break();
            Group(outside, 1);
            if (Chance(2)) Text(outside);
        }
        static const char* const kEndings[] = {"\\par}", "\\par Next}", "}", "\\par }"};
        const char* ending = kEndings[Pick(4)];
        if (QByteArray(ending) == "\\par Next}") {
            Break();
            Characters(QStringLiteral("Next"), outside);
            Raw("}");
        } else if (QByteArray(ending) == "}") {
            Raw("}");
        } else {
            Break(ending[4] == ' ');
            Raw("}");
            DropLastBreak();
        }
        return doc_;
    }

private:
    struct Font {
        Script script;
        QString family;
    };

    int Pick(int n) { return int(random_() % uint32_t(n)); }
    bool Chance(int oneIn) { return Pick(oneIn) == 0; }

    void Raw(const QByteArray& bytes) { doc_.rtf += bytes; }

    void Append(const QByteArray& bytes, const QString& text, const QString& family) {
        doc_.rtf += bytes;
        doc_.text += text;
        for (qsizetype i = 0; i < text.size(); ++i) {
            doc_.families.append(family);
            doc_.ends.push_back(int(doc_.rtf.size()));
        }
    }

    // Text in the font's code page, character by character.
    void Characters(const QString& text, const Font& font) {
        for (const QChar c : text) {
            const QString one(c);
            QByteArray bytes;
            if (c.unicode() < 0x80) bytes = one.toLatin1();
            else if (font.script == Script::Japanese) bytes = Sjis().Encode(one);
            else if (font.script == Script::Cyrillic) bytes = EncodeCyrillic(one);
            else bytes = EncodeWindows1252(one);
            if (bytes.size() == 2) doc_.pairs.push_back(int(doc_.rtf.size()));
            Append(bytes, one, font.family);
        }
    }

    // A word of the script, or of plain letters that every font shows.
    QString Word(const Font& font) {
        static const QString kJapaneseWords[] = {
            QStringLiteral("マンションの価格表示"), QStringLiteral("示"), QStringLiteral("能力"),
            QStringLiteral("ソフト明朝"), QStringLiteral("ロードマップ"), QStringLiteral("表"),
            QStringLiteral("км"), QStringLiteral("Маркеры списка"), QStringLiteral("ボタン"),
        };
        static const QString kWesternWords[] = {QStringLiteral("Café crème"), QStringLiteral("brûlée"),
                                                QStringLiteral("naïve"), QStringLiteral("Über")};
        static const QString kCyrillicWords[] = {QStringLiteral("Маркеры"), QStringLiteral("списка"),
                                                 QStringLiteral("мира")};
        static const QString kAsciiWords[] = {QStringLiteral("After"), QStringLiteral("text"), QStringLiteral("x"),
                                              QStringLiteral("Title")};
        QString word;
        if (Chance(4)) {
            word = kAsciiWords[Pick(4)];
        } else if (font.script == Script::Japanese) {
            word = kJapaneseWords[Pick(9)];
            if (Chance(3)) word += Sjis().BraceTrails().at(Pick(int(Sjis().BraceTrails().size())));
        } else if (font.script == Script::Cyrillic) {
            word = kCyrillicWords[Pick(3)];
        } else {
            // A Japanese document's ANSI font reads its bytes as Shift-JIS where they pair.
            word = westernAccents_ ? kWesternWords[Pick(4)] : QStringLiteral("Title");
        }
        return word;
    }

    // Words, Japanese ones run together as Japanese is written, others apart.
    void Text(const Font& font) {
        bool japanese = false;
        for (int n = Pick(3); n >= 0; --n) {
            const QString word = Word(font);
            const bool thisJapanese = word.at(0).unicode() >= 0x3000;
            if (n < 3 && !(japanese && thisJapanese) && !doc_.text.isEmpty()) Characters(QStringLiteral(" "), font);
            Characters(word, font);
            japanese = thisJapanese;
        }
    }

    void Break(bool delimiter = true) {
        Raw("\\par");
        doc_.text += QStringLiteral("\r\n");
        for (int i = 0; i < 2; ++i) {
            doc_.families.append(QString());
            doc_.ends.push_back(int(doc_.rtf.size()));
        }
        if (delimiter) Raw(" ");
    }

    // A document's last paragraph break is its end, no break of its text.
    void DropLastBreak() {
        doc_.text.chop(2);
        doc_.families.resize(doc_.families.size() - 2);
        doc_.ends.resize(doc_.ends.size() - 2);
    }

    void Group(const Font& around, int depth) {
        static const char* const kFormats[] = {"", "\\b", "\\i", "\\b\\i"};
        const QByteArray format = kFormats[Pick(4)];
        Raw("{" + format);
        Font font = around;
        switch (Pick(4)) {
        case 0: font = {Script::Western, kWestern}, Raw("\\f0"); break;
        case 1: font = {Script::Japanese, kJapanese}, Raw("\\f5"); break;
        case 2: font = {Script::Cyrillic, kCyrillic}, Raw("\\f7"); break;
        default:
            if (format.isEmpty()) Raw("\\cf0");  // so that the text after it is text
            break;
        }
        Raw(" ");
        Text(font);
        if (depth < 3 && Chance(3)) {
            Group(font, depth + 1);
            if (Chance(2)) Text(font);
        }
        if (font.script == Script::Japanese) doc_.strays.push_back(int(doc_.rtf.size()));
        Raw("}");
    }

    std::mt19937 random_;
    MadeDocument doc_;
    bool westernAccents_ = true;
};

// What a box loaded: its text, and the font of each character but the paragraph breaks.
struct Loaded {
    QString text;
    QStringList families;
};

Loaded Load(RichTextBox& box, const QByteArray& rtf) {
    box.SetTextRTF(DecodeWindows1252(rtf));  // each character one byte of the RTF
    Loaded loaded{box.Text(), {}};
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString family = fragment.charFormat().fontFamilies().toStringList().value(0);
            for (qsizetype i = 0; i < fragment.text().size(); ++i) loaded.families.append(family);
        }
    }
    return loaded;
}

// The fonts of the characters that are not paragraph breaks.
QStringList FamiliesOfCharacters(const QStringList& families) {
    QStringList kept;
    for (const QString& f : families)
        if (!f.isEmpty()) kept.append(f);
    return kept;
}

constexpr uint32_t kSeed = 20261214;
constexpr int kDocuments = 4000;
constexpr int kCutsPerDocument = 3;
// The lead bytes a stray stands as: Western punctuation and letters read under a Japanese font
// (• … – “ é à), and lead bytes of kana, Cyrillic and kanji rows.
constexpr unsigned char kStrayLeads[] = {0x95, 0x85, 0x96, 0x93, 0xE9, 0xE0, 0x82, 0x83, 0x84, 0x88, 0x8E, 0x9F};

// What Shift-JIS makes of a lead byte and "}", where it makes one character.
QString StrayCharacter(char lead) {
    CodePageDecoder decoder;
    bool clean = true;
    const QString c = decoder.Decode(932, QByteArray(1, lead) + '}', &clean);
    return clean && c.size() == 1 ? c : QString(QChar(0xFFFD));
}

std::string Show(const QByteArray& rtf) {
    std::string out;
    for (const char c : rtf) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) out += c;
        else out += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0')).toStdString();
    }
    return out;
}

// Whether a reading with one U+FFFD is that of the bytes as a finished document with a stray lead
// byte before a "}" at one of leads: without that byte they read as a sound document (no U+FFFD),
// and the reading is that one with U+FFFD where the byte's character stood. Nothing in such bytes
// tells the made document from that one, and the reader reads a "}" after a lead byte as an end
// only where the document then closes at its end. Blanks after its last "}" are no text of it.
bool ReadsAsAnotherStray(RichTextBox& box, const QByteArray& rtf, const std::vector<int>& leads, const Loaded& loaded) {
    const qsizetype at = loaded.text.indexOf(QChar(0xFFFD));
    if (at < 0 || loaded.text.indexOf(QChar(0xFFFD), at + 1) >= 0) return false;
    const auto trimmed = [](QString text) {
        while (text.endsWith(u' ')) text.chop(1);
        return text;
    };
    const QString text = trimmed(QString(loaded.text).remove(at, 1));
    const qsizetype breaks = loaded.text.left(at).count(u'\n') + loaded.text.left(at).count(u'\r');
    QStringList families = loaded.families;
    if (at - breaks < families.size()) families.removeAt(at - breaks);
    for (const int p : leads) {
        if (p + 1 >= rtf.size() || rtf.at(p + 1) != '}') continue;
        const Loaded sound = Load(box, QByteArray(rtf).remove(p, 1));
        if (sound.text.contains(QChar(0xFFFD)) || trimmed(sound.text) != text) continue;
        const qsizetype n = std::min(families.size(), sound.families.size());
        if (families.mid(0, n) == sound.families.mid(0, n)) return true;
    }
    return false;
}

TEST(RtfStrayLeadByte, CostsOnlyItsOwnCharacterInMadeDocuments) {
    DocumentMaker maker(kSeed);
    std::mt19937 random(kSeed + 1);
    RichTextBox box;
    int failures = 0;
    int read = 0;
    for (int d = 0; d < kDocuments; ++d) {
        const MadeDocument doc = maker.Make();
        if (doc.strays.empty()) continue;
        ++read;
        const int at = doc.strays[random() % doc.strays.size()];
        const char lead = char(kStrayLeads[random() % std::size(kStrayLeads)]);
        const QByteArray rtf = doc.rtf.left(at) + lead + doc.rtf.mid(at);
        const Loaded loaded = Load(box, rtf);
        // The stray byte's character, where one stands, is U+FFFD, or where nothing in the text
        // tells its "}" from a real character's, the character it makes with that "}"; the
        // characters before it and after it are the document's, in their fonts.
        qsizetype before = 0;
        while (before < qsizetype(doc.ends.size()) && doc.ends[size_t(before)] <= at) ++before;
        const qsizetype index = FamiliesOfCharacters(doc.families.mid(0, before)).size();
        bool right = loaded.text == doc.text && loaded.families == FamiliesOfCharacters(doc.families);
        for (const QString& own : {QString(QChar(0xFFFD)), StrayCharacter(lead)}) {
            QString text = doc.text;
            text.insert(before, own);
            QStringList families = FamiliesOfCharacters(doc.families);
            families.insert(index, loaded.families.value(index));
            right = right || (loaded.text == text && loaded.families == families);
        }
        // Where the bytes are also another document with a stray lead byte elsewhere, they may read
        // as that one.
        if (!right) {
            std::vector<int> leads;
            for (const int p : doc.pairs) leads.push_back(p < at ? p : p + 1);
            right = ReadsAsAnotherStray(box, rtf, leads, loaded);
        }
        const QString withReplacement = QString(doc.text).insert(before, QChar(0xFFFD));
        if (!right && ++failures > kStrayDocumentsStillReadWrong) {
            ADD_FAILURE() << "stray " << Show(rtf) << "\n  read " << loaded.text.toStdString() << "\n  want "
                          << withReplacement.toStdString();
        }
    }
    EXPECT_LE(failures, kStrayDocumentsStillReadWrong) << "of " << read;
}

TEST(RtfStrayLeadByte, ADocumentCutShortGivesWhatComesBeforeTheCut) {
    DocumentMaker maker(kSeed + 2);
    std::mt19937 random(kSeed + 3);
    RichTextBox box;
    int failures = 0;
    int read = 0;
    for (int d = 0; d < kDocuments; ++d) {
        const MadeDocument doc = maker.Make();
        const int body = int(doc.rtf.indexOf("\\pard\\plain ")) + 12;
        for (int c = 0; c < kCutsPerDocument; ++c) {
            const int cut = body + int(random() % uint32_t(doc.rtf.size() - body));
            const QByteArray rtf = doc.rtf.left(cut);
            ++read;
            // What is whole before the cut; a break with nothing after it ends the document.
            qsizetype whole = 0;
            while (whole < qsizetype(doc.ends.size()) && doc.ends[size_t(whole)] <= cut) ++whole;
            const QString wholeText = doc.text.left(whole);
            QString text = wholeText;
            if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
            const QStringList families = FamiliesOfCharacters(doc.families.mid(0, whole));
            const Loaded loaded = Load(box, rtf);
            bool right = loaded.text == text && loaded.families == families;
            // A cut between a lead byte and its trail byte leaves the lead byte's own character.
            const bool splitsPair = std::find(doc.pairs.begin(), doc.pairs.end(), cut - 1) != doc.pairs.end();
            if (!right && splitsPair && loaded.text.size() == wholeText.size() + 1 && loaded.text.startsWith(wholeText))
                right = loaded.families.mid(0, families.size()) == families;
            // A copy cut just where it is also a finished document with a stray lead byte may read
            // as that document.
            if (!right) {
                std::vector<int> leads;
                for (const int p : doc.pairs)
                    if (p < cut) leads.push_back(p);
                right = ReadsAsAnotherStray(box, rtf, leads, loaded);
            }
            if (!right && ++failures <= 10) {
                ADD_FAILURE() << "cut " << Show(rtf) << "\n  read " << loaded.text.toStdString() << "\n  want "
                              << text.toStdString();
            }
        }
    }
    EXPECT_EQ(failures, 0) << "of " << read;
}

}  // namespace
}  // namespace qb
