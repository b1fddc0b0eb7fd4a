/*
 * Tests the main window frmQuillbox's controls. Each control must be reachable both as a member
 * and as the only child with its object name, with the expected class. Control arrays must name
 * their items by index. The tests also check which controls and timers start hidden or stopped,
 * and how image and other-file slots load and unload at run time. The tables pair each name with a
 * lambda returning the member, so member and object name are checked against each other.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include "core/globals.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/up_down.h"
#include "attachments/attachment_controls.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"

namespace qb {
namespace {

class MainWindowControls : public ::testing::Test {
protected:
    // Program state and preferences are reset before the window is built, and the window is
    // destroyed before the state is reset again.
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        window_ = std::make_unique<frmQuillbox>();
    }
    void TearDown() override {
        window_.reset();
        ResetProgramState();
    }

    // The control of that name among the window's children; it must be the only one.
    QObject* Named(const QString& name) {
        const QList<QObject*> found = window_->findChildren<QObject*>(name);
        // A missing or duplicated name fails here, yet the first match, or null when there is
        // none, is still returned so the caller's comparison also reports it.
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.value(0);
    }

    std::unique_ptr<frmQuillbox> window_;
};

// One table row: the object name, the class name that inherits() must accept, and an accessor for
// the member.
struct SingleControl {
    const char* name;
    const char* className;
    std::function<QObject*(frmQuillbox&)> member;
};

// The macro stringifies the member name, so the checked object name is always the member's own
// name.
#define CONTROL(name, className) SingleControl{#name, className, [](frmQuillbox& w) -> QObject* { return w.name; }}

// The rows are grouped by where the controls sit in the window. Classes of the qb namespace are
// written with the namespace because inherits() compares the meta-object's full class names.
const SingleControl kSingleControls[] = {
    // Story frame
    CONTROL(FrameStory, "QFrame"), CONTROL(rtfDraft, "qb::RichTextBox"), CONTROL(lblNbTotal, "QLabel"),
    CONTROL(treeNotes, "QTreeWidget"), CONTROL(treeClipboard, "QTreeWidget"), CONTROL(SizeBarVText, "QFrame"),
    CONTROL(SizeBar3H, "QFrame"),
    // Tree column and metadata frame
    CONTROL(treePublications, "QTreeWidget"), CONTROL(treeTaxonomy, "QTreeWidget"),
    CONTROL(treeKeywords, "QTreeWidget"), CONTROL(SizeBarV, "QFrame"), CONTROL(SizeBarH, "QFrame"),
    CONTROL(SizeBar2H, "QFrame"), CONTROL(FrameMetadata, "QFrame"), CONTROL(cmdMetadata, "QPushButton"),
    CONTROL(cmdMetadataTooltip, "QPushButton"), CONTROL(lblMetadataLocked, "QLabel"),
    CONTROL(lblAuthor, "QLabel"), CONTROL(lblTxtAuthor, "QLabel"), CONTROL(lblEmail, "QLabel"),
    CONTROL(lblTxtEmail, "QLabel"), CONTROL(lblGroup, "QLabel"), CONTROL(lblTxtGroup, "QLabel"),
    CONTROL(lblInitials, "QLabel"), CONTROL(lblTxtInitials, "QLabel"),
    CONTROL(lblPublicationDate, "QLabel"), CONTROL(txtPublicationDate, "QLineEdit"), CONTROL(udDate, "qb::UpDown"),
    CONTROL(cmdDate, "QPushButton"), CONTROL(MonthViewPublicationDate, "QCalendarWidget"),
    CONTROL(lblPublicationNumber, "QLabel"), CONTROL(txtPublicationNumber, "QLineEdit"),
    CONTROL(udNumber, "qb::UpDown"), CONTROL(chkColdStory, "QCheckBox"), CONTROL(lblEventDate, "QLabel"),
    CONTROL(txtEventDate, "QLineEdit"), CONTROL(udEventDate, "qb::UpDown"), CONTROL(cmdEventDate, "QPushButton"),
    CONTROL(MonthViewEventDate, "QCalendarWidget"), CONTROL(lblCreationDate, "QLabel"),
    CONTROL(lblLastSaveDate, "QLabel"),
    CONTROL(lblPublication, "QLabel"), CONTROL(txtPublication, "QLineEdit"), CONTROL(lblClassification, "QLabel"),
    CONTROL(txtClassification, "QLineEdit"), CONTROL(lblSectionGeneral, "QLabel"),
    CONTROL(txtSectionGeneral, "QLineEdit"), CONTROL(lblSubSectionGeneral, "QLabel"),
    CONTROL(txtSubSectionGeneral, "QLineEdit"), CONTROL(lblSectionLocal, "QLabel"),
    CONTROL(txtSectionLocal, "QLineEdit"), CONTROL(lblSubSectionLocal, "QLabel"),
    CONTROL(txtSubSectionLocal, "QLineEdit"), CONTROL(lblCodeLocal1, "QLabel"), CONTROL(txtCodeLocal1, "QLineEdit"),
    CONTROL(lblCodeLocal2, "QLabel"), CONTROL(txtCodeLocal2, "QLineEdit"),
    CONTROL(lblStoryTypes, "QLabel"), CONTROL(lstStoryTypes, "QComboBox"), CONTROL(lblStatus, "QLabel"),
    CONTROL(lstStatus, "QComboBox"), CONTROL(lblGenre, "QLabel"), CONTROL(lstGenre, "QComboBox"),
    CONTROL(lblKeepMetadata, "QLabel"), CONTROL(chkKeepMetadata, "QCheckBox"),
    CONTROL(txtSignature, "QLineEdit"),
    // Images frame and image column
    CONTROL(FrameImages, "QFrame"), CONTROL(treeImages, "QTreeWidget"), CONTROL(SizeBarHImage, "QFrame"),
    CONTROL(treeOtherFiles, "QTreeWidget"), CONTROL(cmdIPTCImage, "QPushButton"), CONTROL(lblIPTCImage, "QLabel"),
    CONTROL(SizeBarVImage, "QFrame"), CONTROL(lblImageCaption, "QLabel"), CONTROL(lblImageCredit, "QLabel"),
    CONTROL(lblImageInfos, "QLabel"), CONTROL(lblOtherFileDescription, "QLabel"),
    CONTROL(ImageMetadata, "QLabel"), CONTROL(lblImageMetadata, "QLabel"),
    CONTROL(SliderImagesMetadata, "QSlider"), CONTROL(lblNbImages, "QLabel"), CONTROL(ImagePhoto, "QLabel"),
    CONTROL(ImageNoPhoto, "QLabel"), CONTROL(lblOtherFiles, "QLabel"),
    // Tabs, status bar, timers
    CONTROL(SSTabDisplay, "QTabBar"), CONTROL(StatusBarQuillbox, "qb::StatusBar"), CONTROL(Timer1, "QTimer"),
    CONTROL(Timer2, "QTimer"), CONTROL(TimerBackupAuto, "QTimer"),
};

// For each row, the member is non-null, it is the one child with that name, and it inherits the
// expected class; the actual class is printed on failure.
TEST_F(MainWindowControls, EachControlIsFoundByItsNameWithItsType) {
    for (const SingleControl& control : kSingleControls) {
        SCOPED_TRACE(control.name);
        QObject* member = control.member(*window_);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(Named(QString::fromLatin1(control.name)), member);
        EXPECT_TRUE(member->inherits(control.className)) << member->metaObject()->className();
    }
}

// Like SingleControl, except the accessor returns every item of a member container in index order.
struct ControlArray {
    const char* name;
    const char* className;
    std::function<QList<QObject*>(frmQuillbox&)> items;
};

// Copies any iterable container of QObject-derived pointers into a QList<QObject*>.
template <class Container>
QList<QObject*> Items(const Container& container) {
    return QList<QObject*>(container.begin(), container.end());
}

#define ARRAY(name, className) ControlArray{#name, className, [](frmQuillbox& w) { return Items(w.name); }}

// Each array has its designed size, and item i is named with the array name, an underscore and i,
// so TextBox runs from TextBox_0 to TextBox_6. The image slot and image field arrays start with
// item 0 alone.
TEST_F(MainWindowControls, ControlArraysHaveTheirSizesAndNameTheirItemsByIndex) {
    const struct {
        ControlArray array;
        int size;
    } kArrays[] = {
        {ARRAY(TextBox, "qb::RichTextBox"), 7},         {ARRAY(lblTextBox, "QLabel"), 7},
        {ARRAY(lblNbTextBox, "QLabel"), 7},              {ARRAY(lblMinMaxTextBox, "QLabel"), 7},
        {ARRAY(ImageWarningMore, "QLabel"), 7},          {ARRAY(ImageWarningLess, "QLabel"), 7},
        {ARRAY(ImageAllCaps, "QLabel"), 6},
        {ARRAY(lblTxtCreationDate, "QLabel"), 2},        {ARRAY(lblTxtLastSaveDate, "QLabel"), 2},
        {ARRAY(cmdSignature, "QPushButton"), 2},         {ARRAY(Image1, "QLabel"), 1},
        {ARRAY(txtImageCaption, "QLineEdit"), 1},        {ARRAY(txtImageCredit, "QLineEdit"), 1},
        {ARRAY(txtOtherFileDescription, "QLineEdit"), 1}, {ARRAY(ImageOtherFiles, "QLabel"), 2},
        {ARRAY(PictureReceive, "QLabel"), 2},
    };
    for (const auto& [array, size] : kArrays) {
        SCOPED_TRACE(array.name);
        const QList<QObject*> items = array.items(*window_);
        ASSERT_EQ(items.size(), size);
        for (int i = 0; i < size; ++i) {
            ASSERT_NE(items[i], nullptr);
            EXPECT_EQ(Named(QString::fromLatin1(array.name) + u'_' + QString::number(i)), items[i]);
            EXPECT_TRUE(items[i]->inherits(array.className));
        }
    }
}

TEST_F(MainWindowControls, WhatTheProgramShowsOnlyOnDemandStartsHiddenOrStopped) {
    // Widgets that are shown only on demand start hidden. These include the second creation and
    // save date labels, both receive pictures and the whole images frame.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             window_->rtfDraft,
             window_->MonthViewPublicationDate,
             window_->MonthViewEventDate, window_->lblTxtCreationDate[1], window_->lblTxtLastSaveDate[1],
             window_->PictureReceive[0], window_->PictureReceive[1], window_->FrameImages})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    const struct {
        QTimer* timer;
        int interval;
    } kTimers[] = {{window_->Timer1, 5000}, {window_->Timer2, 300}, {window_->TimerBackupAuto, 60000}};
    for (const auto& [timer, interval] : kTimers) {
        EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
        EXPECT_EQ(timer->interval(), interval);
    }
}

TEST_F(MainWindowControls, LoadingASlotLoadsTheMissingOnesBelowItOnThePlaceOfSlotZero) {
    window_->resize(1024, 700);
    window_->FrameImages->show();
    // The images frame and the window are shown first, so slot 0 has a real geometry for new slots
    // to copy.
    window_->show();  // slot 0 has its place
    // Loading slot 2 also creates slot 1, in the image, caption and credit arrays alike.
    LoadImageSlot(*window_, 2);
    ASSERT_EQ(window_->Image1.size(), 3);
    ASSERT_EQ(window_->txtImageCaption.size(), 3);
    ASSERT_EQ(window_->txtImageCredit.size(), 3);
    // Each new slot is hidden, named with its index and parented to the images frame.
    for (int slot = 1; slot <= 2; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Named(u"Image1_"_qs + QString::number(slot)), window_->Image1[slot]);
        EXPECT_EQ(Named(u"txtImageCredit_"_qs + QString::number(slot)), window_->txtImageCredit[slot]);
        EXPECT_TRUE(window_->Image1[slot]->isHidden());
        EXPECT_TRUE(window_->txtImageCaption[slot]->isHidden());
        EXPECT_EQ(window_->Image1[slot]->parentWidget(), window_->FrameImages);
    }
    // New slots take slot 0's geometry.
    EXPECT_EQ(window_->Image1[2]->geometry(), window_->Image1[0]->geometry());
    EXPECT_EQ(window_->txtImageCaption[2]->geometry(), window_->txtImageCaption[0]->geometry());

    // Loading a slot that already exists adds nothing.
    LoadImageSlot(*window_, 1);  // already there
    EXPECT_EQ(window_->Image1.size(), 3);

    // Unloading drops every slot above 0 and removes their widgets from the window, so no child
    // named Image1_2 remains.
    UnloadImageSlots(*window_);
    EXPECT_EQ(window_->Image1.size(), 1);
    EXPECT_EQ(window_->txtImageCredit.size(), 1);
    EXPECT_EQ(window_->findChildren<QLabel*>(u"Image1_2"_qs).size(), 0);
}

// Loading other-file slot 3 grows the description array to four items and leaves the image slots
// alone. Unloading keeps only item 0, still found by its name.
TEST_F(MainWindowControls, OtherFileSlotsLoadAndUnloadAlone) {
    LoadOtherFileSlot(*window_, 3);
    EXPECT_EQ(window_->txtOtherFileDescription.size(), 4);
    EXPECT_EQ(window_->Image1.size(), 1);
    UnloadOtherFileSlots(*window_);
    EXPECT_EQ(window_->txtOtherFileDescription.size(), 1);
    EXPECT_EQ(Named(u"txtOtherFileDescription_0"_qs), window_->txtOtherFileDescription[0]);
}

}  // namespace
}  // namespace qb
