#pragma once

// A long story in the main window for the story file benchmarks: seven parts of generated text
// with a change of formatting every 40 characters, 100 notes and 20 images.

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "core/globals.h"
#include "core/config_story_sections.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/tree_nodes.h"
#include "attachments/attachment_controls.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"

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

inline QString PartText(int length) {
    static const QString kWords = QStringLiteral("Le conseil municipal a voté la réfection « du pont » & l'école. ");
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
inline void FillStory(qb::frmQuillbox& window, int total, const QString& imageFolder = QStringLiteral("/photos")) {
    for (int part = 0; part < kParts; ++part) {
        qb::RichTextBox& box = *window.TextBox[part];
        box.SetText(PartText(total / kParts));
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

}  // namespace long_story
