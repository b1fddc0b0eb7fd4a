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
#include "texts/interface_texts.h"

namespace qb {
namespace {

using test::CopyFolder;
using test::DemoFolder;

QString Describe(const QWidget* w) {
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    if (const auto* parent = w->parentWidget(); parent && !parent->objectName().isEmpty())
        name = parent->objectName() + QLatin1Char('/') + name;
    return name;
}

QString Rect(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The room a label, check box, option or button gives its text, and the size its text needs in
// the control's own font; nothing for a control that shows no text.
struct TextRoom {
    QString text;
    QSize room;
    QSize needed;
};

std::optional<TextRoom> RoomOf(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return std::nullopt;
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        const QFontMetrics metrics(label->font());
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect bounds = label->wordWrap() ? QRect(0, 0, room.width(), 100000) : QRect(0, 0, 100000, 100000);
        const QSize needed = metrics.boundingRect(bounds, flags, label->text()).size();
        return TextRoom{label->text(), room.size(), needed};
    }
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    if (!button || button->text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QFontMetrics metrics(button->font());
    QString shown = button->text();
    shown.remove(QLatin1Char('&'));
    QSize needed(metrics.horizontalAdvance(shown), metrics.height());
    QRect room;
    if (qobject_cast<const QCheckBox*>(button)) {
        room = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    } else if (qobject_cast<const QRadioButton*>(button)) {
        room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    } else {
        // A push button draws its caption inside its bevel, with the style's margin on each side.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        room = button->rect().adjusted(margin / 2, 2, -margin / 2, -2);
        if (!button->icon().isNull())
            needed.rwidth() += button->iconSize().width() + 4;
    }
    return TextRoom{shown, room.size(), needed};
}

// Controls the design lays on each other on purpose, with the reason. A pair is given by the
// names of the two controls (either order); a name ending in '*' covers every element of an array.
struct AllowedOverlap {
    const char* one;
    const char* other;
    const char* reason;
};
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

// A picture box with no picture, no text and no border draws nothing (the thumbnail of a story
// without photos).
bool DrawsNothing(const QWidget* w) {
    const auto* label = qobject_cast<const QLabel*>(w);
    return label && label->text().isEmpty() && label->pixmap().isNull() && label->frameShape() == QFrame::NoFrame;
}

bool NameMatches(const QString& name, const char* pattern) {
    const QString p = QString::fromLatin1(pattern);
    return p.endsWith(QLatin1Char('*')) ? name.startsWith(p.chopped(1)) : name == p;
}

bool Allowed(const QWidget* a, const QWidget* b) {
    for (const AllowedOverlap& allowed : kAllowedOverlaps) {
        if ((NameMatches(a->objectName(), allowed.one) && NameMatches(b->objectName(), allowed.other)) ||
            (NameMatches(b->objectName(), allowed.one) && NameMatches(a->objectName(), allowed.other)))
            return true;
    }
    return false;
}

// A control beneath a frame that paints its own background and covers it wholly is not seen: the
// image column of the Informations view lies beneath the story and images frames of the other views.
bool HiddenBeneath(const QWidget* below, const QWidget* above) {
    const QObjectList& stack = below->parentWidget()->children();  // lowest first
    return stack.indexOf(below) < stack.indexOf(above) && qobject_cast<const QFrame*>(above) &&
           above->autoFillBackground() && above->geometry().contains(below->geometry());
}

class DemoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        CopyFolder(DemoFolder(), home.Path());
        qputenv("QUILLBOX_HOME", home.Path().toUtf8());
        prompts.SetUnexpectedHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        ResetProgramState();
        ResetPreferences();
        ResetConfiguration();
        ResetInterfaceTexts();
        window = std::make_unique<frmQuillbox>();
        window->resize(1024, 700);
        ASSERT_EQ(Form_Load(*window, QString()), StartupOutcome::ShowWindow);
        gShowTipsAtStartup = false;  // the tip of the day would wait for a click at the first activation
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        prompts.AnswerPath(home.Path(QStringLiteral("Stories/fete-du-port.xml")));
        window->mnuFileOpen->trigger();
        ASSERT_EQ(gStoryFileName, QStringLiteral("fete-du-port.xml"));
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
    QStringList Faults() const {
        QStringList faults;
        QList<QWidget*> containers{window->centralWidget()};
        for (int i = 0; i < containers.size(); ++i) {
            QWidget* container = containers[i];
            QList<QWidget*> shown;
            for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!child->isVisible() || child->isWindow())
                    continue;
                containers << child;
                if (!DrawsNothing(child))
                    shown << child;
                if (const auto room = RoomOf(child);
                    room && (room->needed.width() > room->room.width() || room->needed.height() > room->room.height()))
                    faults << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                                  .arg(Describe(child), room->text)
                                  .arg(room->needed.width())
                                  .arg(room->needed.height())
                                  .arg(room->room.width())
                                  .arg(room->room.height());
            }
            // The inside of the platform's own compound controls (trees, text boxes, the tab strip)
            // is theirs to arrange.
            if (container != window->centralWidget() && !qobject_cast<QFrame*>(container) &&
                container->objectName() != u"StatusBarQuillbox")
                continue;
            if (qobject_cast<QAbstractScrollArea*>(container))
                continue;
            for (int a = 0; a < shown.size(); ++a) {
                for (int b = a + 1; b < shown.size(); ++b) {
                    const QRect overlap = shown[a]->geometry() & shown[b]->geometry();
                    if (overlap.isEmpty() || Allowed(shown[a], shown[b]) || HiddenBeneath(shown[a], shown[b]) ||
                        HiddenBeneath(shown[b], shown[a]))
                        continue;
                    faults << QStringLiteral("%1 %2 overlaps %3 %4")
                                  .arg(Describe(shown[a]), Rect(shown[a]->geometry()), Describe(shown[b]),
                                       Rect(shown[b]->geometry()));
                }
            }
        }
        return faults;
    }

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
    whole(window->lblNbTotal);           // "Total signes=819"
    EXPECT_EQ(window->lblNbTotal->text(), QStringLiteral("Total signes=819"));
    // The counts of the Informations view, with their percentages.
    for (int part : {0, 1, 3, 5, 6}) {
        whole(window->lblNbTextBox[part]);
        EXPECT_FALSE(window->lblNbTextBox[part]->text().isEmpty());
    }
    EXPECT_TRUE(window->lblNbTextBox[3]->text().startsWith(QStringLiteral("136")));
    EXPECT_TRUE(window->lblNbTextBox[3]->text().endsWith(QStringLiteral("[91%]")));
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
