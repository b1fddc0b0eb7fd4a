// The main window as a journalist first sees it: the demonstration newsroom (demo/) started the way
// the program starts, its story opened, each view at the common screen sizes. Every caption,
// count, check box, option and button shows its whole text in the font it uses, and no two
// controls of one frame lie on each other unless the design puts one on the other.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <memory>

#include "core/configuration.h"
#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/status_bar.h"
#include "settings/preferences.h"
#include "shell/frm_quillbox.h"
#include "shell/startup.h"
#include "support/test_support.h"
#include "support/window_fit.h"
#include "shell/demo_story_window.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

using test::CopyFolder;
using test::DemoFolder;
using test::AllowedOverlap;
using test::Describe;
using test::RoomOf;

// Controls the design lays on each other on purpose, with the reason.
const AllowedOverlap kAllowedOverlaps[] = {
    {"cmdMetadataTooltip", "FrameMetadata",
     "in the Informations view the summary button is the metadata button's picture: it stands on cmdMetadata, "
     "at its left end, clear of its caption"},
    {"cmdMetadataTooltip", "FrameStory",
     "in the Article and Zoom views the summary button stands in the story frame's caption column, under the "
     "total, left of it"},
    {"ImagePhoto", "lblImageMetadata", "the photo sign stands in the box of the image rules, under their text"},
    {"ImageNoPhoto", "lblImageMetadata", "the no-photo sign stands in the box of the image rules, under their text"},
    {"ImageWarningMore_*", "ImageWarningLess_*",
     "the too-few and too-many pictures of a part share one place; the length status shows one at a time"},
};

class DemoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        CopyFolder(DemoFolder(), home.Path());
        qputenv("QUILLBOX_HOME", home.Path().toUtf8());
        prompts.SetUnexpectedHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        ASSERT_NO_FATAL_FAILURE(test::StartOnDemoStory(window, home, prompts, QSize(1024, 700)));
    }
    void TearDown() override {
        window.reset();
        qunsetenv("QUILLBOX_HOME");
        ResetConfiguration();
        ResetProgramState();
    }

    void ResizeTo(const QSize& size) {
        window->resize(size);
        QCoreApplication::processEvents();
    }

    // The view through its menu item, as F2 to F5 choose it.
    void Show(QAction* view) {
        view->trigger();
        QCoreApplication::processEvents();
    }

    // Every visible caption, count, check box, option and button of the window whose text does
    // not fit, and every pair of visible controls of one frame that lie on each other.
    QStringList Faults() const { return test::FitFaults(window->centralWidget(), kAllowedOverlaps); }

    test::ScratchDir home;
    ScriptedPrompts prompts;
    ScopedAppPrompts scopedPrompts{prompts};
    std::unique_ptr<frmQuillbox> window;
};

TEST_F(DemoWindow, EveryViewAtEverySizeShowsWholeTextsAndNoControlOnAnother) {
    const std::pair<const char*, QAction*> views[] = {
        {"Infos", window->mnuDisplayMetadata},
        {"Article", window->mnuDisplayStory},
        {"Zoom", window->mnuDisplayTextZoom},
        {"Photos", window->mnuDisplayImages},
    };
    for (const QSize size : {QSize(1024, 700), QSize(1366, 768), QSize(1920, 1080)}) {
        ResizeTo(size);
        for (const auto& [name, view] : views) {
            SCOPED_TRACE(testing::Message() << name << " at " << size.width() << "x" << size.height());
            Show(view);
            const QStringList faults = Faults();
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// A photo lowers the main text's limits: its limits label shows the pair in force, and stays
// clear of the part's caption and count in every view.
TEST_F(DemoWindow, WithAPhotoTheLimitsStayClearOfTheirCaption) {
    prompts.AnswerPath(test::FixturePath(QStringLiteral("jpeg/plain.jpg"))).Answer(PromptAnswer::Yes);
    window->mnuPopupImageAdd->trigger();
    ASSERT_EQ(gImageCount, 1);
    EXPECT_EQ(window->lblMinMaxTextBox[kStoryPartCount - 1]->text(), QStringLiteral("[1100,4100]"));
    ResizeTo(QSize(1366, 768));
    for (QAction* view : {window->mnuDisplayMetadata, window->mnuDisplayStory, window->mnuDisplayTextZoom}) {
        SCOPED_TRACE(view->objectName().toStdString());
        Show(view);
        const QStringList faults = Faults();
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// A photo chosen deep in the photos folder: the Photos view gives its path and its size on one
// line, and the size stays whole however long the path.
TEST_F(DemoWindow, APhotoWithALongPathKeepsItsSizeInSight) {
    const QString folder = home.Path(QStringLiteral("Photos/Reportages de l'\u00e9t\u00e9 2025/F\u00eate du port, la soir\u00e9e"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString photo = folder + QStringLiteral("/feu-d-artifice-sur-le-quai.jpg");
    ASSERT_TRUE(QFile::copy(test::FixturePath(QStringLiteral("jpeg/plain.jpg")), photo));
    prompts.AnswerPath(photo).Answer(PromptAnswer::Yes);
    window->mnuPopupImageAdd->trigger();
    ASSERT_EQ(gImageCount, 1);
    for (const QSize size : {QSize(1024, 700), QSize(1366, 768)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        ResizeTo(size);
        Show(window->mnuDisplayImages);
        ASSERT_TRUE(window->lblImageInfos->isVisible());
        EXPECT_TRUE(window->lblImageInfos->text().startsWith(photo + QStringLiteral("   Taille=")))
            << window->lblImageInfos->text().toStdString();
        const QStringList faults = Faults();
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// What the user sees at a point of the client area: the topmost control there.
QWidget* SeenAt(QWidget* area, const QPoint& point) {
    return area->childAt(point);
}

// The photo column of the Informations view (the rules of the story type, the photo sign, the
// thumbnail) stays out of sight in the other views: the story text and the photos lie over it.
TEST_F(DemoWindow, ThePhotoColumnNeverShowsOverTheStoryOrThePhotos) {
    QWidget* area = window->centralWidget();
    const auto expectCoveredBy = [&](QWidget* frame) {
        for (QWidget* control : std::initializer_list<QWidget*>{window->lblImageMetadata, window->ImagePhoto,
                                                                 window->ImageNoPhoto, window->ImageMetadata}) {
            if (!control->isVisible())
                continue;
            const QRect place = control->geometry();
            for (const QPoint point : {place.center(), place.topLeft() + QPoint(1, 1), place.bottomRight() - QPoint(1, 1)}) {
                QWidget* seen = SeenAt(area, point);
                EXPECT_TRUE(seen && (seen == frame || frame->isAncestorOf(seen)))
                    << control->objectName().toStdString() << " seen at " << point.x() << "," << point.y() << ": "
                    << (seen ? Describe(seen).toStdString() : "nothing");
            }
        }
    };
    for (const QSize size : {QSize(1024, 700), QSize(1366, 768)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        ResizeTo(size);
        Show(window->mnuDisplayMetadata);
        ASSERT_TRUE(window->lblImageMetadata->isVisible());
        ASSERT_TRUE(window->ImagePhoto->isVisible());
        EXPECT_EQ(SeenAt(area, window->ImagePhoto->geometry().center()), window->ImagePhoto);
        Show(window->mnuDisplayStory);
        expectCoveredBy(window->FrameStory);
        Show(window->mnuDisplayTextZoom);
        expectCoveredBy(window->FrameStory);
        Show(window->mnuDisplayImages);
        expectCoveredBy(window->FrameImages);
    }

    // A photo added in the Photos view puts its thumbnail in the column: the preview stays whole.
    // The fixture is smaller than the newsroom's least size: the question is answered Yes.
    prompts.AnswerPath(test::FixturePath(QStringLiteral("jpeg/plain.jpg"))).Answer(PromptAnswer::Yes);
    window->mnuPopupImageAdd->trigger();
    ASSERT_EQ(gImageCount, 1);
    ASSERT_TRUE(window->ImageMetadata->isVisible());
    expectCoveredBy(window->FrameImages);
    Show(window->mnuDisplayMetadata);
    EXPECT_EQ(SeenAt(area, window->ImageMetadata->geometry().center()), window->ImageMetadata);
}

// The captions and counts the first hour showed cut or covered, each whole and clear at the
// default size of the window.
TEST_F(DemoWindow, TheCaptionsOnceCutShowWhole) {
    ResizeTo(QSize(1024, 700));
    Show(window->mnuDisplayMetadata);
    const auto whole = [](QWidget* control) {
        const auto room = RoomOf(control);
        EXPECT_TRUE(room.has_value()) << Describe(control).toStdString();
        if (!room)
            return;
        EXPECT_TRUE(control->isVisible()) << Describe(control).toStdString();
        EXPECT_LE(room->needed.width(), room->room.width()) << Describe(control).toStdString() << " \""
                                                            << room->text.toStdString() << "\"";
        EXPECT_LE(room->needed.height(), room->room.height()) << Describe(control).toStdString();
    };
    whole(window->chkColdStory);      // "Article froid"
    whole(window->lblEventDate);      // "Date de l'événement"
    whole(window->lblImageMetadata);  // "Nombre de photos demandées :"
    whole(window->cmdMetadata);
    whole(window->lblMinMaxTextBox[6]);  // "[1500,4500]"
    whole(window->lblNbTotal);           // "Total signes=2180"
    EXPECT_EQ(window->lblNbTotal->text(), QStringLiteral("Total signes=2180"));
    // The counts of the Informations view, with their percentages.
    for (int part : {0, 1, 3, 5, 6}) {
        whole(window->lblNbTextBox[part]);
        EXPECT_FALSE(window->lblNbTextBox[part]->text().isEmpty());
    }
    EXPECT_EQ(window->lblNbTextBox[3]->text(), QStringLiteral("195"));  // within its range: no percentage
    // The creation and last-save dates of the story.
    whole(window->lblTxtCreationDate[0]);
    whole(window->lblTxtLastSaveDate[0]);
    whole(window->lblCreationDate);
    whole(window->lblLastSaveDate);

    // The caption of the title stands below the count of the overline.
    EXPECT_LE(window->lblNbTextBox[0]->geometry().bottom(), window->lblTextBox[1]->geometry().top());
    // The summary button stands on the metadata button clear of its caption.
    const QRect button = window->cmdMetadata->geometry().translated(window->FrameMetadata->pos());
    const QRect summary = window->cmdMetadataTooltip->geometry();
    EXPECT_TRUE(button.contains(summary));
    const int captionWidth = window->cmdMetadata->fontMetrics().horizontalAdvance(window->cmdMetadata->text());
    EXPECT_LT(summary.right(), button.center().x() - captionWidth / 2);

    // The status bar's date and its length message.
    for (QLabel* panel : window->StatusBarQuillbox->findChildren<QLabel*>()) {
        if (panel->isVisible() && !panel->text().isEmpty())
            whole(panel);
    }

    // The note window's buttons.
    window->TextBox[6]->setFocus();
    window->TextBox[6]->SetSelStart(0);
    window->TextBox[6]->SetSelLength(4);
    QTimer::singleShot(0, [] {
        QWidget* note = QApplication::activeModalWidget();
        ASSERT_NE(note, nullptr);
        for (QPushButton* button : note->findChildren<QPushButton*>()) {
            const auto room = RoomOf(button);
            if (room) {
                EXPECT_LE(room->needed.width(), room->room.width()) << room->text.toStdString();
                EXPECT_LE(room->needed.height(), room->room.height()) << room->text.toStdString();
            }
        }
        note->close();
    });
    window->mnuPopupAddNote->trigger();
}

}  // namespace
}  // namespace qb
