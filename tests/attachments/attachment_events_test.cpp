/*
 * Tests that real Qt events on the attachments window's controls reach its handlers. The events
 * are drops onto the picture frame and the image tree, a double-click on a picture, keys on both
 * trees and typing in a description box. It also checks how the IPTC keyword list changes with
 * each file read.
 */
#include "attachments/attachments_window_fixture.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "shell/view_switching.h"

namespace qb::test {
namespace {

// The controls' own events reach the handlers.
using AttachmentEvents = AttachmentsWindow;

TEST_F(AttachmentEvents, FilesDroppedFromAFileManagerArriveAsURLs) {
    const QString a = Photo("plain.jpg", "a.jpg");
    const QString b = Photo("iptc_caption_credit.jpg", "b.jpg");
    W().resize(1200, 900);
    W().show();
    // The same kind of drop goes to the picture frame and to the image tree's viewport, each with
    // its own photo, and both photos must end up in the image tree in that order.
    for (QWidget* target : {static_cast<QWidget*>(W().FrameImages), W().treeImages->viewport()}) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(target == W().FrameImages ? a : b)});
        // Acceptance of the enter event is checked because a widget that refuses it would not get
        // the drop during a real drag.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }
    EXPECT_EQ(Texts(ImagesRoot()), QStringList({"a.jpg", "b.jpg"}));
}

TEST_F(AttachmentEvents, ADoubleClickOnThePictureOpensTheIPTCViewer) {
    Add(Photo("iptc_caption_credit.jpg", "a.jpg"));
    W().resize(1200, 900);
    W().show();
    ShowView("Images");
    QLabel* picture = W().Image1[0];
    ASSERT_FALSE(picture->isHidden());
    bool opened = false;
    // The viewer opens modally, so the check is queued to run inside its event loop. It records
    // whether the active modal window is the IPTC viewer, then closes that window so the
    // double-click call returns.
    QTimer::singleShot(0, [&] {
        QWidget* viewer = QApplication::activeModalWidget();
        opened = viewer != nullptr && viewer->objectName() == "frmIPTCImage";
        if (viewer)
            viewer->close();
    });
    QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(opened);
}

TEST_F(AttachmentEvents, KeysOfTheTreesAndEditsOfTheBoxes) {
    Add(Photo("plain.jpg", "a.jpg"));
    AddFile(File("a.pdf"));
    SelectImage(ImageNode(0));
    // Answering No keeps the image, and the single message shows that Delete reached the deletion
    // question.
    prompts_.Answer(PromptAnswer::No);
    QTest::keyClick(W().treeImages, Qt::Key_Delete);
    EXPECT_EQ(prompts_.Messages().size(), 1);
    // Return on the files tree opens a file dialog, which is cancelled here; its title shows that
    // the key reached the handler.
    prompts_.CancelDialog();
    QTest::keyClick(W().treeOtherFiles, Qt::Key_Return);
    EXPECT_EQ(prompts_.Asked().last().title, "Select file");

    // The flag is reset so that only the typed character can set it.
    gStoryModified = false;
    QTest::keyClicks(W().txtOtherFileDescription[0], "x");
    EXPECT_TRUE(gStoryModified);
}

TEST_F(AttachmentEvents, TheKeywordListHoldsTheKeywordsOfTheLastFileRead) {
    ReadIPTC(FixturePath("jpeg/iptc_caption_credit.jpg"));
    ASSERT_EQ(W().lstIPTCKeywords.size(), 2);
    EXPECT_EQ(gIPTCDataCaptionAbstract, "Le port au matin");
    // A missing or empty file clears the caption but keeps the keyword list of the last file read;
    // plain.jpg, read afterwards, empties it.
    ReadIPTC(scratch_.Path("missing.jpg"));
    EXPECT_EQ(gIPTCDataCaptionAbstract, "");
    EXPECT_EQ(W().lstIPTCKeywords.size(), 2) << "a file that cannot be read leaves the list";
    ReadIPTC(File("empty.jpg", QByteArray()));
    EXPECT_EQ(W().lstIPTCKeywords.size(), 2);
    ReadIPTC(FixturePath("jpeg/plain.jpg"));
    EXPECT_EQ(W().lstIPTCKeywords.size(), 0);
    // Reading the same file twice shows that the list is replaced rather than added to, with three
    // keywords each time.
    for (int read = 0; read < 2; ++read) {
        ReadIPTC(FixturePath("jpeg/iptc_full.jpg"));
        EXPECT_EQ(W().lstIPTCKeywords.size(), 3);
        EXPECT_EQ(gIPTCDataKeywords, "mairie; conseil; vote & budget");
    }
}

}  // namespace
}  // namespace qb::test
