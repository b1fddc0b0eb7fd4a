#pragma once

// A long story in the main window for the story file benchmarks: seven parts of generated text
// with a change of formatting every 40 characters, 100 notes and 20 images.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <initializer_list>
#include <map>
#include <memory>

#include "core/globals.h"
#include "core/config_story_sections.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/tree_nodes.h"
#include "attachments/attachment_controls.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "story/story_save.h"

namespace long_story {

constexpr int kParts = 7;
constexpr int kParagraphLength = 480;
constexpr int kFormatStep = 40;
constexpr int kNotes = 100;
constexpr int kImages = 20;

inline void Select(qb::RichTextBox& box, int start, int length) {
    box.SetSelStart(start);
    box.SetSelLength(length);
}

// How the accented letters of the text are written: one character each ("é"), or the letter
// followed by its combining accent ("e" and U+0301), as some systems write them.
enum class Accents { Composed, Decomposed };

inline QString PartText(int length, Accents accents = Accents::Composed) {
    static const QString kComposed = QStringLiteral("Le conseil municipal a voté la réfection « du pont » & l'école. ");
    static const QString kDecomposed = kComposed.normalized(QString::NormalizationForm_D);
    const QString& kWords = accents == Accents::Composed ? kComposed : kDecomposed;
    QString text;
    while (text.size() < length) {
        QString paragraph;
        while (paragraph.size() < kParagraphLength)
            paragraph += kWords;
        text += paragraph.left(std::min<qsizetype>(kParagraphLength, length - text.size()));
        if (text.size() + 2 < length)
            text += QStringLiteral("\r\n");
    }
    text.truncate(length);
    return text;
}

// Every 40 characters the next formatting of the cycle starts on a run of 20.
inline void FormatPart(qb::RichTextBox& box, int part) {
    const int length = box.TextLength();
    int step = 0;
    for (int p = 0; p + kFormatStep <= length; p += kFormatStep, ++step) {
        Select(box, p, kFormatStep / 2);
        switch (step % 5) {
        case 0: box.SetSelBold(true); break;
        case 1: box.SetSelItalic(true); break;
        case 2: box.SetSelUnderline(true); break;
        case 3: box.SetSelCharOffset(100); break;
        default: box.SetSelColor(part == 6 ? qb::gInterColor[0] : qint32(0x0000C0)); break;
        }
    }
}

// A story of `total` characters in the main window, with its notes and images.
inline void FillStory(qb::frmQuillbox& window, int total, const QString& imageFolder = QStringLiteral("/photos"),
                      Accents accents = Accents::Composed) {
    for (int part = 0; part < kParts; ++part) {
        qb::RichTextBox& box = *window.TextBox[part];
        box.SetText(PartText(total / kParts, accents));
        FormatPart(box, part);
        qb::gTextBoxLength[part][qb::kLengthCurrent] = box.TextLength();
    }
    qb::gNotesVisible = true;
    QTreeWidgetItem* notes = qb::AddNode(window.treeNotes, nullptr, QStringLiteral("N1"), QStringLiteral("Notes"));
    for (int n = 0; n < kNotes; ++n) {
        qb::RichTextBox& box = *window.TextBox[n % kParts];
        Select(box, (n / kParts + 1) * (box.TextLength() / (kNotes / kParts + 2)), 12);
        box.SetSelProtected(true);
        qb::SetNodeTag(qb::AddNode(window.treeNotes, notes, QString(), QStringLiteral("[JD] note %1").arg(n)),
                       QStringLiteral("Text of note %1").arg(n));
    }
    QTreeWidgetItem* images = qb::AddNode(window.treeImages, nullptr, QStringLiteral("I"), QStringLiteral("Photos"));
    for (int i = 0; i < kImages; ++i) {
        qb::LoadImageSlot(window, i);
        qb::SetNodeTag(qb::AddNode(window.treeImages, images, QStringLiteral("I%1").arg(i),
                                   QStringLiteral("photo %1.jpg").arg(i)),
                       imageFolder + QStringLiteral("/photo %1.jpg").arg(i));
        window.txtImageCaption[i]->setText(QStringLiteral("Caption of photo %1, été").arg(i));
        window.txtImageCredit[i]->setText(QStringLiteral("J. Doe"));
    }
}

// Writes the long story of `total` characters into the folder as "Story<total>.xml" (decomposed:
// "StoryDecomposed<total>.xml"), its images real (empty) files in "photos" beside it, through a
// main window of its own that must be the only one; returns the file's path.
inline QString WriteLongStory(const QString& folder, int total, Accents accents = Accents::Composed) {
    const QString images = folder + QStringLiteral("/photos");
    QDir().mkpath(images);
    for (int i = 0; i < kImages; ++i) {
        QFile file(images + QStringLiteral("/photo %1.jpg").arg(i));
        file.open(QIODevice::WriteOnly);
    }
    qb::ResetProgramState();
    qb::ResetPreferences();
    qb::gNotesVisible = true;
    auto window = std::make_unique<qb::frmQuillbox>();
    FillStory(*window, total, images, accents);
    qb::gStoryFolder = folder;
    qb::gStoryFileName =
        QStringLiteral("Story%1%2.xml").arg(accents == Accents::Composed ? "" : "Decomposed").arg(total);
    qb::gStoryModified = true;
    bool automatic = true;
    qb::WriteStoryXML(automatic);
    return folder + QLatin1Char('/') + qb::gStoryFileName;
}

// The long stories of the given sizes written into the folder, nothing asked; by size.
inline std::map<int, QString> WriteLongStories(const QString& folder, std::initializer_list<int> sizes,
                                               Accents accents = Accents::Composed) {
    qb::ScriptedPrompts prompts;
    qb::ScopedAppPrompts scoped(prompts);
    std::map<int, QString> files;
    for (const int size : sizes)
        files[size] = WriteLongStory(folder, size, accents);
    return files;
}

}  // namespace long_story
