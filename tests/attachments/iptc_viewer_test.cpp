/*
 * Tests the IPTC viewer, which the attachments window opens as a modal dialog. Each test sets
 * preference globals and adds a photo, then WithViewer opens the viewer and runs checks on it
 * while its modal loop is running. The checks cover the rich-text list of datasets, the Mac Roman
 * accent toggle, copying the caption and by-line into the image slot, and the viewer refusing to
 * open.
 */
#include "attachments/attachments_window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>

#include "attachments/frm_iptc.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "settings/preferences.h"

namespace qb::test {
namespace {

using IPTCViewer = AttachmentsWindow;

// Opens the viewer through the IPTC button and runs `inside` on it once it is shown.
void WithViewer(const std::function<void(frmIPTCImage&)>& inside) {
    // This flag turns true only if the timer body runs while the click is still blocked inside the
    // viewer's modal loop, so the EXPECT below fails when no viewer opened.
    bool ran = false;
    // A zero-delay timer is queued before the click because the click does not return while the
    // dialog is open; the timer fires from the viewer's own modal event loop.
    QTimer::singleShot(0, [&] {
        // While the viewer's modal loop runs, it is the active modal widget; qobject_cast gives
        // null if some other modal window is on top instead.
        auto* viewer = qobject_cast<frmIPTCImage*>(QApplication::activeModalWidget());
        ASSERT_NE(viewer, nullptr);
        ran = true;
        inside(*viewer);
        // Rejecting ends the modal loop so cmdIPTCImage_Click can return; it is skipped when the
        // checks have already closed the viewer, for example through the copy button.
        if (viewer->isVisible())
            viewer->reject();
    });
    cmdIPTCImage_Click();
    EXPECT_TRUE(ran);
}

TEST_F(IPTCViewer, ShowsOneLinePerDatasetAndImportedLabelsInBold) {
    Add(Photo("iptc_caption_credit.jpg", "port.jpg"));
    // With this preference off, the Keywords label is drawn plain and grey instead of bold.
    gIPTCKeywords = false;
    SelectImage(ImageNode(0)->child(1));  // a keyword node stands for its image
    WithViewer([](frmIPTCImage& viewer) {
        // The title ends with ": " followed by the image's display name, not its file path.
        EXPECT_EQ(viewer.windowTitle(), ": port.jpg");
        // Each dataset gives one "label: value" line ended by CRLF, in the order the datasets come
        // from the file.
        EXPECT_EQ(viewer.rtfIPTC->Text(), "Keywords: port; mer\r\nCredit: Photo Sud\r\nCaption/Abstract: Le port au matin\r\n");
        RichTextBox& box = *viewer.rtfIPTC;
        // Reads boldness by selecting a range of characters and asking the box about that
        // selection.
        const auto boldAt = [&](int start, int length) {
            box.SetSelStart(start);
            box.SetSelLength(length);
            return box.SelBold();
        };
        EXPECT_EQ(boldAt(0, 8), false) << "Keywords: its preference is off";
        const int credit = int(box.Text().indexOf("Credit"));
        EXPECT_EQ(boldAt(credit, 6), true);
        EXPECT_EQ(boldAt(credit + 6, 10), false) << "the value is not bold";
        box.SetSelStart(0);
        box.SetSelLength(8);
        // The non-bold Keywords label is drawn in grey, RGB(128,128,128).
        EXPECT_EQ(box.SelColor(), RGB(128, 128, 128));
    });
}

TEST_F(IPTCViewer, LineBreaksBecomeSlashesAndMacintoshAccentsAreMappedOnRequest) {
    // Even with the caption preference off, the Caption/Abstract dataset is still listed.
    gIPTCCaption = false;
    Add(Photo("iptc_full.jpg", "mairie.jpg"));
    WithViewer([](frmIPTCImage& viewer) {
        const QString text = viewer.rtfIPTC->Text();
        EXPECT_TRUE(text.startsWith("Object Name: Conseil municipal\r\nUrgency: 3\r\n"));
        // A line break inside a dataset value is shown as "/", which keeps each dataset on one
        // line.
        EXPECT_TRUE(text.contains(QStringLiteral("Caption/Abstract: La mairie, été 2026./Deuxième ligne\r\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("Province/State: Rhône\r\n")));
        // Each click flips gMacintoshAccents and rebuilds the text from the same bytes.
        viewer.chkMacintoshAccents->click();
        EXPECT_TRUE(gMacintoshAccents);
        // Read as Mac Roman bytes, é (E9) is È and ô (F4) is Ù.
        EXPECT_TRUE(viewer.rtfIPTC->Text().contains(QStringLiteral("Province/State: RhÙne\r\n")));
        viewer.chkMacintoshAccents->click();
        // A second click restores text identical to the first reading, so the toggle changes only
        // how the bytes are decoded.
        EXPECT_EQ(viewer.rtfIPTC->Text(), text);
    });
}

TEST_F(IPTCViewer, CopyTakesCaptionAndByLineIntoTheSlot) {
    Add(Photo("iptc_full.jpg", "mairie.jpg"));
    // Both fields start as "mine" so the test can see whether the copy overwrites them.
    W().txtImageCaption[0]->setText("mine");
    W().txtImageCredit[0]->setText("mine");
    // With both flags on, the by-line dataset goes into the credit field.
    gIPTCCredit = gIPTCByline = true;
    gStoryModified = false;
    // The copy button is pressed inside the viewer; WithViewer rejects the dialog afterwards only
    // if it is still visible.
    WithViewer([](frmIPTCImage& viewer) { viewer.cmdIPTCCaption->click(); });
    EXPECT_EQ(W().txtImageCaption[0]->text(), QStringLiteral("La mairie, été 2026./Deuxième ligne"));
    EXPECT_EQ(W().txtImageCredit[0]->text(), "Jane Doe");
    EXPECT_TRUE(gStoryModified);

    // With the flags off, only the caption is copied and the credit field keeps its text.
    gIPTCCredit = gIPTCByline = false;
    W().txtImageCredit[0]->setText("mine");
    WithViewer([](frmIPTCImage& viewer) { viewer.cmdIPTCCaption->click(); });
    EXPECT_EQ(W().txtImageCredit[0]->text(), "mine");
}

TEST_F(IPTCViewer, OpensOnlyForAnExistingImage) {
    // The images root is not an image, so no viewer should open; if one did, this call would never
    // return.
    SelectImage(ImagesRoot());
    cmdIPTCImage_Click();  // would block on a modal window if it opened
    const QString path = Photo("plain.jpg", "gone.jpg");
    Add(path);
    // The file is deleted after being attached, so its node points at a missing path; the click
    // neither opens the viewer nor prompts.
    QFile::remove(path);
    SelectImage(ImageNode(0));
    cmdIPTCImage_Click();
    EXPECT_TRUE(prompts_.Asked().isEmpty());
}

}  // namespace
}  // namespace qb::test
