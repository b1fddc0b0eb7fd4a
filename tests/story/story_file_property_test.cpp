// Random formatting ranges over random text, in random parts and both encodings: every story file
// written parses again. The seed is fixed, so a failure repeats.

#include <QLineEdit>
#include <random>

#include "platform/xml/xml_document.h"
#include "story/story_save.h"
#include "story_test_fixture.h"

namespace qb {
namespace {

using test::ReadBytes;

class StoryFileProperty : public test::StoryWindowTest {
protected:
    int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

    QString RandomText(int length) {
        static const QStringList pieces = {
            "a", "b", "word", " ", "  ", "\r\n", "\t", "&", "<", ">", "\"", "'", "€", "œ", "Œ", "é",
            "\u00B7", "\u00B6", "\u00B6\r\n", "Ω", "\U0001F600", "--", "]]>", "<p/>", "\u000B", "\u0001", "\uFFFF"};
        QString text;
        while (text.size() < length)
            text += pieces[Pick(0, static_cast<int>(pieces.size()) - 1)];
        return text;
    }

    void FormatRandomRange(int part) {
        RichTextBox& box = Part(part);
        const int length = box.TextLength();
        const int start = Pick(0, length);
        Select(part, start, Pick(0, length - start));
        switch (Pick(0, 7)) {
        case 0: box.SetSelBold(Pick(0, 1) == 1); break;
        case 1: box.SetSelItalic(Pick(0, 1) == 1); break;
        case 2: box.SetSelUnderline(Pick(0, 1) == 1); break;
        case 3: box.SetSelCharOffset(Pick(0, 1) * 100); break;
        case 4: box.SetSelProtected(Pick(0, 1) == 1); break;
        case 5: box.SetSelColor(gInterColor[Pick(0, 2)]); break;
        case 6: box.SetSelColor(qint32(0)); break;
        default: box.SetSelText(RandomText(Pick(0, 6))); break;
        }
    }

    std::mt19937 random_{20261212};
};

TEST_F(StoryFileProperty, EveryWrittenFileParses) {
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        gStoriesEncoding = round % 2 == 0 ? QStringLiteral("UTF-8") : QStringLiteral("ISO-8859-1");
        gRemoveDuplicateSpaces = Pick(0, 1) == 1;
        for (int part = 0; part < kStoryPartCount; ++part) {
            SetPart(part, Pick(0, 2) == 0 ? RandomText(Pick(0, 120)) : QString());
            if (Part(part).TextLength() > 0) {
                for (int range = Pick(0, 25); range > 0; --range)
                    FormatRandomRange(part);
            }
            W().lblTextBox[part]->setText(RandomText(Pick(0, 8)));
        }
        W().txtSignature->setText(RandomText(Pick(0, 10)));
        W().txtPublication->setText(RandomText(Pick(0, 10)));
        gStoryModified = true;
        Save(true);
        if (gStoryModified)
            continue;  // nothing to save: every part and the signature came out empty
        XmlDocument document;
        ASSERT_TRUE(document.load(StoryPath()))
            << document.parseError().reason.toStdString() << " line " << document.parseError().line << "\n"
            << ReadBytes(StoryPath()).toStdString();
    }
}

}  // namespace
}  // namespace qb
