/*
 * Covers the life of a story's images: Add fills a numbered slot and a tree node, ModifyImage
 * refills a slot in place, RemoveImage empties one, and the saved story lists what is left. Each
 * slot index picks entries of the parallel Image1, txtImageCaption and txtImageCredit lists. Each
 * image node under the root carries its file path as tag and its IPTC keywords as children. The
 * root's tag counts the slots ever used and never goes down, while its label counts the images
 * left. Refusals, size limits, the file dialog and the slider that pages through the images are
 * checked against the same state.
 */
#include "attachments/attachments_window_fixture.h"

#include <QFileInfo>

#include "attachments/image_slots.h"
#include "settings/preferences.h"
#include "texts/message_texts.h"

namespace qb::test {
namespace {

using Images = AttachmentsWindow;

// The first add takes slot 0 and copies the IPTC caption, keeping its line break, and the credit
// into that slot's boxes. It marks the story modified and selects the new node.
TEST_F(Images, TheFirstImageTakesSlotZeroWithItsIPTCCaptionCreditAndKeywords) {
    const QString path = Photo("iptc_full.jpg", "mairie.jpg");
    Add(path);
    QTreeWidgetItem* node = ImageNode(0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0), "mairie.jpg");
    EXPECT_EQ(NodeTag(node), path);
    EXPECT_EQ(Texts(node), QStringList({"mairie", "conseil", "vote & budget"}));
    EXPECT_EQ(ImagesRoot()->text(0), "Display Images [1]");
    EXPECT_EQ(NodeTag(ImagesRoot()), "1");
    EXPECT_EQ(gImageCount, 1);
    EXPECT_EQ(gImageIndex, 0);
    EXPECT_EQ(Tag(W().Image1[0]), path);
    EXPECT_FALSE(W().Image1[0]->pixmap().isNull());
    EXPECT_EQ(W().txtImageCaption[0]->text(), QStringLiteral("La mairie, été 2026.\nDeuxième ligne"));
    EXPECT_EQ(W().txtImageCredit[0]->text(), "Quillbox Press");
    EXPECT_TRUE(W().txtImageCaption[0]->isEnabled());
    EXPECT_TRUE(W().cmdIPTCImage->isEnabled());
    EXPECT_EQ(W().lblIPTCImage->text(), "mairie.jpg");
    // With a single image the count label is shown and the slider hidden.
    EXPECT_FALSE(W().lblNbImages->isHidden());
    EXPECT_TRUE(W().SliderImagesMetadata->isHidden());
    EXPECT_TRUE(W().ImagePhoto->isHidden());
    EXPECT_FALSE(W().ImageMetadata->pixmap().isNull());
    // The thumbnail tooltip is the caption with its line break turned into a space.
    EXPECT_EQ(W().ImageMetadata->toolTip(), QStringLiteral("La mairie, été 2026. Deuxième ligne"));
    // The information line starts with the full path followed by three blanks and "Size=".
    EXPECT_TRUE(W().lblImageInfos->text().startsWith(path + "   Size="));
    EXPECT_TRUE(gStoryModified);
    EXPECT_EQ(W().treeImages->currentItem(), node);
}

// With gIPTCByline set before the second add, the credit box takes the By-line ("Jane Doe")
// instead of the Credit dataset.
TEST_F(Images, ASecondImageShowsTheSliderAndTheByLineWinsOverTheCredit) {
    Add(Photo("iptc_caption_credit.jpg", "port.jpg"));
    gIPTCByline = true;
    Add(Photo("iptc_full.jpg", "mairie.jpg"));
    EXPECT_EQ(W().txtImageCredit[1]->text(), "Jane Doe");
    // The slider runs from 1 to the image count and moves to the new image, so with two images it
    // shows 2. Only that slot's picture stays visible.
    EXPECT_EQ(W().SliderImagesMetadata->maximum(), 2);
    EXPECT_EQ(W().SliderImagesMetadata->value(), 2);
    EXPECT_FALSE(W().SliderImagesMetadata->isHidden());
    EXPECT_TRUE(W().lblNbImages->isHidden());
    EXPECT_TRUE(W().Image1[0]->isHidden());
    EXPECT_FALSE(W().Image1[1]->isHidden());
    EXPECT_EQ(Texts(ImageNode(0)), QStringList({"port", "mer"})) << "an add leaves the other images' keywords";
}

// With every IPTC preference off, caption and keywords stay empty. The credit is filled by the
// author-by-default setting, not by the file.
TEST_F(Images, WithoutIPTCPreferencesTheCreditTakesTheAuthorByDefault) {
    gIPTCCaption = gIPTCCredit = gIPTCByline = gIPTCKeywords = false;
    gImageCreditAuthorByDefault = true;
    Add(Photo("iptc_full.jpg", "mairie.jpg"));
    EXPECT_EQ(W().txtImageCaption[0]->text(), "");
    EXPECT_EQ(W().txtImageCredit[0]->text(), "Jane Doe");
    EXPECT_EQ(ImageNode(0)->childCount(), 0);
    EXPECT_EQ(gIPTCDataCredit, "") << "the file's IPTC data is not even read";
}

// Every refusal leaves the tree, the slots and the modified flag as they were.
TEST_F(Images, RefusedFilesLeaveTheStoryAsItWas) {
    // One accepted image is the baseline that every refused case must leave untouched.
    const QString first = Photo("iptc_caption_credit.jpg", "port.jpg");
    Add(first);
    const QString other = Photo("plain.jpg", "plain.jpg");
    // The first 120 bytes of a valid JPEG give a header with no complete picture.
    WriteBytes(scratch_.Path("damaged.jpg"), ReadBytes(FixturePath("jpeg/plain.jpg")).left(120));
    // A ZIP signature gives content that no picture format recognises.
    WriteBytes(scratch_.Path("notes.zip"), "PK\x03\x04 not a picture");
    WriteBytes(scratch_.Path("texte.jpg"), "Ceci est un texte, pas une photo.\n");
    // The reasons a picture is refused are the newsroom's, in its language, never the decoder's.
    gMsgImageFormatUnsupported = QStringLiteral("Format de photo non reconnu");
    gMsgImageDamaged = QStringLiteral("Photo endommagée ou trop grande");
    // Each case names its setup, the file tried, the answer queued, the expected beeps, the start
    // of the expected message box and the expected status text.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString path;
        std::function<void()> answer;
        int beeps;
        QString message;  // start of the message box, "" for none
        QString status;
    };
    const Case cases[] = {
        {"missing", [] {}, scratch_.Path("missing.jpg"), [] {}, 1, gMsgUnknownImage + ": " + scratch_.Path("missing.jpg"), ""},
        {"already attached", [] {}, first, [] {}, 1, "", gMsgImageAlreadySelected},
        {"outside the personal folder",
         [&] {
             // Both flags must be set for the personal folder to be enforced; the case then
             // expects a message and no beep.
             gWorkflowVisible = gControlImagesDirectory = true;
             gPersonalImagesDirectory = scratch_.Path("Me");
         },
         other, [] {}, 0, gMsgInvalidDirectory + "\r\n" + gMsgAllowedDirectory + "\r\n" + scratch_.Path("Me"), ""},
        {"too small, answered No", [] { gMinSizeImage = 1; }, other, [&] { prompts_.Answer(PromptAnswer::No); }, 1,
         "Photo: " + other + "\r\nSize: 311\r\nMin Size: 1 KB\r\n\r\nAdd photo however ?", ""},
        {"mandatory caption missing", [] { gIPTCCaptionAbstractMandatory = true; }, other, [] {}, 0,
         "IPTC - Mandatory field\r\nCaption/Abstract", ""},
        {"mandatory by-line missing", [] { gIPTCCreditMandatory = gIPTCByline = true; },
         Photo("iptc_caption_credit.jpg", "credit-only.jpg"), [] {}, 0, "IPTC - Mandatory field\r\nByline", ""},
        {"a damaged picture", [] {}, scratch_.Path("damaged.jpg"), [] {}, 1,
         "Photo: " + scratch_.Path("damaged.jpg") + "\r\n" + gMsgImageDamaged, ""},
        {"an archive", [] {}, scratch_.Path("notes.zip"), [] {}, 1,
         "Photo: " + scratch_.Path("notes.zip") + "\r\n" + gMsgImageFormatUnsupported, ""},
        {"a text named as a photo", [] {}, scratch_.Path("texte.jpg"), [] {}, 1,
         "Photo: " + scratch_.Path("texte.jpg") + "\r\n" + gMsgImageFormatUnsupported, ""},
    };
    // The preferences are reset for every case so that one case's arrange does not leak into the
    // next.
    for (const Case& c : cases) {
        prompts_.Clear();
        gStoryModified = false;
        gWorkflowVisible = gControlImagesDirectory = false;
        gPersonalImagesDirectory.clear();
        // gMinSizeImage is in kilobytes: the too-small case sets 1, and plain.jpg's 311 bytes fall
        // under 1024.
        gMinSizeImage = 0;
        gIPTCCaptionAbstractMandatory = gIPTCCreditMandatory = gIPTCByline = false;
        c.arrange();
        c.answer();
        // A case that expects a message box but queued no answer gets an OK to dismiss it.
        if (prompts_.PendingAnswers() == 0 && !c.message.isEmpty())
            prompts_.Answer(PromptAnswer::OK);
        Add(c.path);
        // A refusal for the personal folder also points gDirImages at that folder.
        if (c.beeps == 0 && c.message.startsWith(gMsgInvalidDirectory))
            EXPECT_EQ(gDirImages, scratch_.Path("Me")) << "the next dialog starts in the personal folder";
        EXPECT_EQ(prompts_.BeepCount(), c.beeps) << c.what;
        const QList<RecordedPrompt> messages = prompts_.Messages();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << c.what;
        } else {
            EXPECT_EQ(messages.size(), 1) << c.what;
            if (!messages.isEmpty())
                EXPECT_TRUE(messages[0].text.startsWith(c.message)) << c.what << ": " << messages[0].text.toStdString();
        }
        // Only the duplicate reports through the status bar instead of a message box.
        EXPECT_EQ(StatusText(), c.status) << c.what;
        // Nothing refused changes the node count, the root's label or tag, the slot count or the
        // modified flag.
        EXPECT_EQ(ImagesRoot()->childCount(), 1) << c.what;
        EXPECT_EQ(ImagesRoot()->text(0), "Display Images [1]") << c.what;
        EXPECT_EQ(NodeTag(ImagesRoot()), "1") << c.what;
        EXPECT_EQ(gImageCount, 1) << c.what;
        EXPECT_EQ(W().Image1.size(), 1) << c.what;
        EXPECT_FALSE(gStoryModified) << c.what;
    }
}

// The size bounds are in kilobytes and 0 turns a bound off. A file of exactly the limit passes
// silently, and one byte short of the minimum or past the maximum asks.
TEST_F(Images, SizeBoundsAskAtOneByteBeyondTheLimit) {
    const QByteArray picture = ReadBytes(FixturePath("jpeg/plain.jpg"));
    struct Case {
        int minimum, maximum;
        qsizetype size;
        bool asks;
    };
    const Case cases[] = {
        {1, 0, 1024, false}, {1, 0, 1023, true}, {0, 0, 400, false}, {0, 1, 1024, false}, {0, 1, 1025, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The fixture is padded with zero bytes to the exact size of the case, for example 311
        // bytes plus 713 for 1024.
        const QString path = File(QStringLiteral("size%1.jpg").arg(n++), picture + QByteArray(c.size - picture.size(), '\0'));
        gMinSizeImage = c.minimum;
        gMaxSizeImage = c.maximum;
        prompts_.Clear();
        // A Yes is queued when a question is expected, so every case is added; the root tag
        // therefore reaches n after each add.
        if (c.asks)
            prompts_.Answer(PromptAnswer::Yes);
        Add(path);
        EXPECT_EQ(prompts_.Messages().size(), c.asks ? 1 : 0) << c.size;
        EXPECT_EQ(NodeTag(ImagesRoot()), QString::number(n)) << "accepted: " << c.size;
    }
}

// An empty path opens the file dialog; cancelling it adds nothing and leaves the story unmodified.
TEST_F(Images, ChoosingAFileAndCancellingTheDialog) {
    const QString path = Photo("plain.jpg", "plain.jpg");
    prompts_.CancelDialog();
    Add(QString());
    EXPECT_EQ(ImagesRoot()->childCount(), 0);
    EXPECT_FALSE(gStoryModified);
    // AnswerPath supplies the dialog's choice. The add then uses it and remembers its folder in
    // gDirImages for the next dialog.
    prompts_.AnswerPath(path);
    Add(QString());
    ASSERT_EQ(prompts_.Asked().last().kind, PromptKind::PathDialog);
    EXPECT_EQ(prompts_.Asked().last().title, "Select photo");
    EXPECT_EQ(ImageNode(0)->text(0), "plain.jpg");
    EXPECT_EQ(gDirImages, QFileInfo(path).absolutePath());
}

// Selecting a keyword stands for its image, so the replacement goes into slot 0.
TEST_F(Images, ReplacingKeepsTheSlotAndRefillsItFromTheNewFile) {
    Add(Photo("iptc_full.jpg", "mairie.jpg"));
    Add(Photo("iptc_caption_credit.jpg", "port.jpg"));
    const QString replacement = Photo("plain.jpg", "plain.jpg");
    SelectImage(ImageNode(0)->child(1));  // a keyword stands for its image
    prompts_.AnswerPath(replacement);
    gStoryModified = false;
    // The slot is refilled from the new file: name, tag, picture, keywords and caption all come
    // from plain.jpg. The count and the root tag stay at 2 because no new slot is taken.
    ModifyImage();
    EXPECT_EQ(ImageNode(0)->text(0), "plain.jpg");
    EXPECT_EQ(NodeTag(ImageNode(0)), replacement);
    EXPECT_EQ(Tag(W().Image1[0]), replacement);
    EXPECT_EQ(ImageNode(0)->childCount(), 0);
    EXPECT_EQ(Texts(ImageNode(1)), QStringList({"port", "mer"}));
    EXPECT_EQ(W().txtImageCaption[0]->text(), "");
    EXPECT_EQ(gImageCount, 2);
    EXPECT_EQ(NodeTag(ImagesRoot()), "2");
    EXPECT_TRUE(gStoryModified);

    // A refused file leaves caption, credit, picture and keywords; another slot's file is accepted.
    W().txtImageCaption[1]->setText("Kept caption");
    SelectImage(ImageNode(1));
    // AnswerPath returns prompts_ so the OK for the missing-file message can be chained.
    prompts_.AnswerPath(scratch_.Path("missing.jpg")).Answer(PromptAnswer::OK);
    ModifyImage();
    EXPECT_EQ(W().txtImageCaption[1]->text(), "Kept caption");
    EXPECT_EQ(Texts(ImageNode(1)), QStringList({"port", "mer"}));
    EXPECT_FALSE(W().Image1[1]->pixmap().isNull());
    // A picture that cannot be decoded is refused before the slot is touched.
    WriteBytes(scratch_.Path("damaged.jpg"), ReadBytes(FixturePath("jpeg/plain.jpg")).left(120));
    prompts_.AnswerPath(scratch_.Path("damaged.jpg")).Answer(PromptAnswer::OK);
    ModifyImage();
    EXPECT_EQ(W().txtImageCaption[1]->text(), "Kept caption");
    EXPECT_EQ(NodeTag(ImageNode(1)), scratch_.Path("port.jpg"));
    // Clearing prompts_ drops the damaged-file exchange so the next replacement starts with only
    // its own path queued.
    prompts_.Clear();
    prompts_.AnswerPath(replacement);
    ModifyImage();
    EXPECT_EQ(NodeTag(ImageNode(1)), replacement);

    // The root selected: only expanded.
    ImagesRoot()->setExpanded(false);
    SelectImage(ImagesRoot());
    ModifyImage();
    EXPECT_TRUE(ImagesRoot()->isExpanded());
}

// Three images fill slots 0 to 2, and image b is removed from the middle.
TEST_F(Images, RemovingEmptiesTheSlotAndNeverReusesItsNumber) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        Add(Photo("plain.jpg", name));
    SelectImage(ImageNode(1));
    // Answering No keeps the image, so the count stays 3.
    prompts_.Answer(PromptAnswer::No);
    RemoveImage();
    EXPECT_EQ(gImageCount, 3);
    prompts_.Answer(PromptAnswer::Yes);
    RemoveImage();
    EXPECT_EQ(prompts_.Messages().last().text, "Remove image b.jpg");
    // The node goes and slot 1 is emptied in place: its tag is blank and its picture null.
    EXPECT_EQ(ImageNode(1), nullptr);
    EXPECT_EQ(Tag(W().Image1[1]), "");
    EXPECT_TRUE(W().Image1[1]->pixmap().isNull());
    EXPECT_EQ(ImagesRoot()->text(0), "Display Images [2]");
    // The label counts the two images left, while the tag stays 3 so the emptied number is never
    // handed out again.
    EXPECT_EQ(NodeTag(ImagesRoot()), "3");
    EXPECT_EQ(W().SliderImagesMetadata->maximum(), 2);
    EXPECT_TRUE(W().lblNbImages->isHidden());

    // The slider pages through the images left; a position past them shows slot 0.
    for (const auto& [position, slot] : {std::pair{1, 0}, std::pair{2, 2}}) {
        W().SliderImagesMetadata->setValue(position);
        SliderImagesMetadata_Change();
        EXPECT_EQ(W().ImageMetadata->pixmap().cacheKey(), W().Image1[slot]->pixmap().cacheKey()) << position;
    }
    EXPECT_EQ(ImageNodeAtRank(3), nullptr);

    // An emptied slot shows disabled boxes, no IPTC button and no information line.
    gNode = AddNode(W().treeImages, ImagesRoot(), "I1", "ghost");
    ShowSelectedImage();
    EXPECT_FALSE(W().txtImageCaption[1]->isEnabled());
    EXPECT_FALSE(W().cmdIPTCImage->isEnabled());
    EXPECT_TRUE(W().lblImageInfos->isHidden());
    delete gNode;

    // The next add takes slot 3 and grows the picture list to four entries.
    Add(Photo("plain.jpg", "d.jpg"));
    EXPECT_NE(ImageNode(3), nullptr);
    EXPECT_EQ(W().Image1.size(), 4);
}

// Going back to a single image restores the single-image layout and selects the remaining node.
TEST_F(Images, RemovingTheLastImagesShowsThePlaceholder) {
    Add(Photo("plain.jpg", "a.jpg"));
    Add(Photo("plain.jpg", "b.jpg"));
    SelectImage(ImageNode(0));
    prompts_.Answer(PromptAnswer::Yes);
    RemoveImage();
    EXPECT_TRUE(W().SliderImagesMetadata->isHidden());
    EXPECT_FALSE(W().lblNbImages->isHidden());
    EXPECT_EQ(W().treeImages->currentItem(), ImageNode(1));

    SelectImage(ImageNode(1));
    prompts_.Answer(PromptAnswer::Yes);
    RemoveImage();
    // After the last image goes, the label shows 0 while the tag keeps 2 and the placeholder label
    // and photo return.
    EXPECT_EQ(ImagesRoot()->text(0), "Display Images [0]");
    EXPECT_EQ(NodeTag(ImagesRoot()), "2");
    EXPECT_TRUE(W().ImageMetadata->pixmap().isNull());
    EXPECT_FALSE(W().lblImageMetadata->isHidden());
    EXPECT_FALSE(W().ImagePhoto->isHidden());
    EXPECT_TRUE(W().lblNbImages->isHidden());

    // The root selected: no question.
    SelectImage(ImagesRoot());
    RemoveImage();
    EXPECT_EQ(prompts_.Messages().size(), 2);
}

// b is removed and a is replaced by d, which leaves d in slot 0 and c in slot 2.
TEST_F(Images, TheSavedStoryListsExactlyTheImagesLeft) {
    const QString a = Photo("iptc_full.jpg", "a.jpg");
    const QString b = Photo("iptc_caption_credit.jpg", "b.jpg");
    const QString c = Photo("plain.jpg", "c.jpg");
    const QString d = Photo("plain.jpg", "d.jpg");
    for (const QString& path : {a, b, c})
        Add(path);
    SelectImage(ImageNode(1));
    prompts_.Answer(PromptAnswer::Yes);
    RemoveImage();
    SelectImage(ImageNode(0));
    prompts_.AnswerPath(d);
    ModifyImage();
    W().txtImageCaption[2]->setText("Third caption");
    // The saved hrefs follow slot order and skip the emptied slot. The caption edited in slot 2 is
    // written, keywords are not, and saving clears the modified flag.
    EXPECT_EQ(SavedHrefs("Image"), QStringList({d, c}));
    const QString xml = QString::fromLatin1(ReadBytes(StoryPath()));
    EXPECT_TRUE(xml.contains("<Caption>Third caption</Caption>"));
    EXPECT_FALSE(xml.contains("IPTCKeywords"));
    EXPECT_FALSE(gStoryModified);
}

// Editing either box marks the story modified without touching the node's text or tag.
TEST_F(Images, EditingACaptionMarksTheStoryModifiedAndLeavesTheNode) {
    Add(Photo("plain.jpg", "a.jpg"));
    gStoryModified = false;
    W().txtImageCaption[0]->setText("New caption");
    EXPECT_TRUE(gStoryModified);
    gStoryModified = false;
    W().txtImageCredit[0]->setText("New credit");
    EXPECT_TRUE(gStoryModified);
    EXPECT_EQ(ImageNode(0)->text(0), "a.jpg");
    EXPECT_EQ(NodeTag(ImageNode(0)), scratch_.Path("a.jpg"));
}

// ShowSelectedImage works from the key of gNode: the root leaves gImageIndex as it was.
TEST_F(Images, ShowingASlotByNodeKey) {
    Add(Photo("plain.jpg", "a.jpg"));
    gImageIndex = 5;
    gNode = ImagesRoot();
    ShowSelectedImage();
    EXPECT_EQ(gImageIndex, 5) << "the root changes nothing";
    // The key "I7" moves gImageIndex to 7 even though slot 7 does not exist, and the information
    // line is left as it was.
    QTreeWidgetItem* beyond = AddNode(W().treeImages, ImagesRoot(), "I7", "beyond");
    gNode = beyond;
    W().lblImageInfos->setText("unchanged");
    ShowSelectedImage();
    EXPECT_EQ(gImageIndex, 7);
    EXPECT_EQ(W().lblImageInfos->text(), "unchanged");
    delete beyond;
}

}  // namespace
}  // namespace qb::test
