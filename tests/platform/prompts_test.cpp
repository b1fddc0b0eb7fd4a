#include "platform/prompts/prompts.h"
#include "platform/prompts/qt_prompts.h"
#include "platform/prompts/scripted_prompts.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/locale/user_locale.h"
#include "support/test_support.h"
#include "support/window_fit.h"

namespace qb {
namespace {

class ScriptedPromptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        prompts_.SetUnexpectedHandler([this](const QString& what) { unexpected_.append(what); });
    }
    ScriptedPrompts prompts_;
    QStringList unexpected_;
};

TEST_F(ScriptedPromptsTest, RecordsEveryQuestionInOrderAndAnswersFromTheScript) {
    prompts_.Answer(PromptAnswer::No).Answer(PromptAnswer::Cancel).AnswerPath(QStringLiteral("/a/b.xml"));

    prompts_.Beep();
    EXPECT_EQ(prompts_.Message(QStringLiteral("Save?"), MessageIcon::Question, MessageButtons::YesNoCancel,
                               DefaultButton::Third),
              PromptAnswer::No);
    EXPECT_EQ(prompts_.Message(QStringLiteral("Sure?"), MessageIcon::Exclamation, MessageButtons::OKCancel,
                               DefaultButton::First, QStringLiteral("Automatic typography")),
              PromptAnswer::Cancel);
    EXPECT_EQ(prompts_.OpenFile(QStringLiteral("Open"), QStringLiteral("/a"), {QStringLiteral("Stories (*.xml)")}),
              QStringLiteral("/a/b.xml"));

    const QList<RecordedPrompt>& asked = prompts_.Asked();
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[0].kind, PromptKind::Beep);
    EXPECT_EQ(asked[1].kind, PromptKind::Message);
    EXPECT_EQ(asked[1].text, QStringLiteral("Save?"));
    EXPECT_EQ(asked[1].icon, MessageIcon::Question);
    EXPECT_EQ(asked[1].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(asked[1].defaultButton, DefaultButton::Third);
    EXPECT_EQ(asked[1].title, QStringLiteral("Quillbox " QB_APP_VERSION));
    EXPECT_EQ(asked[2].title, QStringLiteral("Automatic typography"));
    EXPECT_EQ(asked[3].kind, PromptKind::PathDialog);
    EXPECT_EQ(asked[3].pathKind, PathDialogKind::OpenFile);
    EXPECT_EQ(asked[3].start, QStringLiteral("/a"));
    EXPECT_EQ(asked[3].filters, QStringList{QStringLiteral("Stories (*.xml)")});
    EXPECT_EQ(prompts_.BeepCount(), 1);
    EXPECT_EQ(prompts_.Messages().size(), 2);
    EXPECT_FALSE(prompts_.HasUnexpected());
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
}

TEST_F(ScriptedPromptsTest, TitleFollowsTheProgramVersion) {
    SetPromptsVersion(QStringLiteral("4.2.7"));
    prompts_.Answer(PromptAnswer::OK);
    prompts_.Message(QStringLiteral("x"));
    SetPromptsVersion(QStringLiteral(QB_APP_VERSION));
    EXPECT_EQ(prompts_.Asked().first().title, QStringLiteral("Quillbox 4.2.7"));
}

TEST_F(ScriptedPromptsTest, AnUnscriptedQuestionIsFlaggedAndGetsTheMostCautiousAnswer) {
    struct Case {
        MessageButtons buttons;
        PromptAnswer answer;
    };
    const Case cases[] = {{MessageButtons::YesNoCancel, PromptAnswer::Cancel},
                          {MessageButtons::YesNo, PromptAnswer::No},
                          {MessageButtons::OKCancel, PromptAnswer::Cancel},
                          {MessageButtons::OK, PromptAnswer::OK}};
    for (const Case& c : cases)
        EXPECT_EQ(prompts_.Message(QStringLiteral("Delete?"), MessageIcon::Question, c.buttons), c.answer);
    EXPECT_EQ(prompts_.ChooseFolder(QStringLiteral("Folder"), QStringLiteral("/")), std::nullopt);
    EXPECT_TRUE(prompts_.HasUnexpected());
    EXPECT_EQ(unexpected_.size(), 5);
    EXPECT_TRUE(unexpected_.first().contains(QStringLiteral("Delete?")));
}

TEST_F(ScriptedPromptsTest, AnAnswerThatDoesNotFitStaysInTheScript) {
    prompts_.Answer(PromptAnswer::Yes);
    // Yes is not a button of an OK/Cancel box, nor an answer to a file dialog.
    EXPECT_EQ(prompts_.Message(QStringLiteral("x"), MessageIcon::Question, MessageButtons::OKCancel),
              PromptAnswer::Cancel);
    EXPECT_EQ(prompts_.SaveFile(QStringLiteral("Save"), QStringLiteral("/a"), {}), std::nullopt);
    EXPECT_EQ(unexpected_.size(), 2);
    EXPECT_EQ(prompts_.PendingAnswers(), 1);
    EXPECT_EQ(prompts_.Message(QStringLiteral("y"), MessageIcon::Question, MessageButtons::YesNo), PromptAnswer::Yes);
}

TEST_F(ScriptedPromptsTest, DialogsAnswerOrCancel) {
    prompts_.CancelDialog()
        .AnswerPaths({QStringLiteral("/a/1.jpg"), QStringLiteral("/a/2.jpg")})
        .AnswerColor(QColor(255, 0, 0))
        .CancelDialog();
    EXPECT_EQ(prompts_.OpenFile(QString(), QString(), {}), std::nullopt);
    EXPECT_EQ(prompts_.OpenFiles(QString(), QString(), {}),
              (QStringList{QStringLiteral("/a/1.jpg"), QStringLiteral("/a/2.jpg")}));
    EXPECT_EQ(prompts_.ChooseColor(Qt::black), QColor(255, 0, 0));
    EXPECT_EQ(prompts_.ChooseFont(QFont()), std::nullopt);
    EXPECT_FALSE(prompts_.HasUnexpected());
}

TEST_F(ScriptedPromptsTest, EnterGivesTheDefaultButtonOrTheProposedFile) {
    const test::ScratchDir dir;
    prompts_.PressEnter().PressEnter().PressEnter().PressEnter().PressEnter().PressEnter();
    EXPECT_EQ(prompts_.Message(QStringLiteral("Replace?"), MessageIcon::Question, MessageButtons::YesNo,
                               DefaultButton::Second),
              PromptAnswer::No);
    EXPECT_EQ(prompts_.Message(QStringLiteral("Save?"), MessageIcon::Question, MessageButtons::YesNoCancel),
              PromptAnswer::Yes);
    EXPECT_EQ(prompts_.Message(QStringLiteral("Beyond its buttons"), MessageIcon::Information, MessageButtons::OK,
                               DefaultButton::Third),
              PromptAnswer::OK);
    EXPECT_EQ(prompts_.SaveFile(QStringLiteral("Save"), dir.Path(QStringLiteral("New.xml")), {}),
              dir.Path(QStringLiteral("New.xml")));
    EXPECT_EQ(prompts_.SaveFile(QStringLiteral("Save"), dir.Path(), {}), std::nullopt);  // no name to accept
    EXPECT_FALSE(prompts_.HasUnexpected());
    EXPECT_EQ(prompts_.ChooseColor(Qt::black), std::nullopt);  // Enter is scripted for boxes and file dialogs only
    EXPECT_EQ(unexpected_.size(), 1);
    EXPECT_EQ(prompts_.Asked().size(), 6);
}

TEST_F(ScriptedPromptsTest, InputBoxesAnswerTheirTextOrCancel) {
    prompts_.AnswerText(QStringLiteral(" sport ")).CancelDialog();
    EXPECT_EQ(prompts_.InputText(QStringLiteral("Search\n[3 items]"), QStringLiteral("Quillbox - 1.0.0")),
              QStringLiteral(" sport "));
    EXPECT_EQ(prompts_.InputText(QStringLiteral("Again")), std::nullopt);
    ASSERT_EQ(prompts_.Asked().size(), 2);
    EXPECT_EQ(prompts_.Asked()[0].kind, PromptKind::InputBox);
    EXPECT_EQ(prompts_.Asked()[0].text, QStringLiteral("Search\n[3 items]"));
    EXPECT_EQ(prompts_.Asked()[0].title, QStringLiteral("Quillbox - 1.0.0"));
    EXPECT_EQ(prompts_.Asked()[1].title, PromptTitle());

    // A message answer does not fit an input box.
    prompts_.Answer(PromptAnswer::Yes);
    EXPECT_EQ(prompts_.InputText(QStringLiteral("Third")), std::nullopt);
    EXPECT_EQ(unexpected_.size(), 1);
    EXPECT_EQ(prompts_.PendingAnswers(), 1);
}

TEST(PromptsTest, AppPromptsServesTheInstalledOneAndOffscreenNeverShowsADialog) {
    ScriptedPrompts mine;
    {
        ScopedAppPrompts installed(mine);
        EXPECT_EQ(&AppPrompts(), &mine);
    }
    EXPECT_NE(&AppPrompts(), &mine);
    // Tests run offscreen: the default answers at once, as an unscripted fake, instead of
    // waiting on a dialog nobody sees.
    auto* fallback = dynamic_cast<ScriptedPrompts*>(&AppPrompts());
    ASSERT_NE(fallback, nullptr);
    fallback->SetUnexpectedHandler([](const QString&) {});
    EXPECT_EQ(AppPrompts().Message(QStringLiteral("x"), MessageIcon::Question, MessageButtons::YesNo),
              PromptAnswer::No);
    fallback->Clear();
}

// The real dialog, answered by clicking its button once it is up.
TEST(PromptsTest, QtMessageBoxShowsTheRequestAndReturnsTheButtonClicked) {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        icon = box->icon();
        defaultButton = box->standardButton(box->defaultButton());
        box->button(QMessageBox::No)->click();
    });
    QtPrompts prompts;
    EXPECT_EQ(prompts.Message(QStringLiteral("Save?"), MessageIcon::Question, MessageButtons::YesNoCancel,
                              DefaultButton::Third),
              PromptAnswer::No);
    EXPECT_EQ(title, QStringLiteral("Quillbox " QB_APP_VERSION));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(defaultButton, QMessageBox::Cancel);
}

// Runs `ask`, which shows Qt's file dialog, and hands the dialog to `use` once it is up.
void WithFileDialog(const std::function<void()>& ask, const std::function<void(QFileDialog&)>& use) {
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        use(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    ask();
}

// The texts the dialog's list shows for `name` in its columns, once the folder is read.
QStringList RowAsShown(QFileDialog& dialog, const QString& name) {
    const auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    const QAbstractItemModel* model = view->model();
    QModelIndex row;
    QTest::qWaitFor([&] {
        for (int i = 0; i < model->rowCount(view->rootIndex()) && !row.isValid(); ++i) {
            if (model->index(i, 0, view->rootIndex()).data().toString() == name)
                row = model->index(i, 0, view->rootIndex());
        }
        return row.isValid();
    });
    QStringList texts;
    for (int column = 0; row.isValid() && column < model->columnCount(view->rootIndex()); ++column)
        texts << row.siblingAtColumn(column).data().toString();
    return texts;
}

// Where the environment chooses no locale the program's dates are the newsroom's, not the C
// locale's: the file dialogs list sizes and dates as the program writes them. Each dialog still
// gives what is chosen in it.
TEST(PromptsTest, QtFileDialogsListSizesAndDatesInTheProgramsLocaleAndGiveWhatIsChosen) {
    const test::DefaultLocaleScope french(QLocale(QLocale::French, QLocale::France));
    test::ScratchDir folder;
    const QString story = folder.Path(QStringLiteral("fete.xml"));
    test::WriteBytes(story, QByteArray(2048, 'x'));
    QFile file(story);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2025, 6, 18), QTime(10, 30)), QFileDevice::FileModificationTime));
    file.close();
    QtPrompts prompts;

    QStringList shown;
    std::optional<QString> opened;
    WithFileDialog([&] { opened = prompts.OpenFile(QStringLiteral("Ouvrir"), folder.Path(), {QStringLiteral("Articles (*.xml)")}); },
                   [&](QFileDialog& dialog) {
                       shown = RowAsShown(dialog, QStringLiteral("fete.xml"));
                       dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("fete.xml"));
                       static_cast<QDialog&>(dialog).accept();  // as its Open or Save button
                   });
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[1], QStringLiteral("2,00 Kio"));
    EXPECT_EQ(shown[3], QStringLiteral("18/06/2025 10:30"));
    EXPECT_EQ(opened, story);

    // A save over the proposed file asks nothing itself; a cancelled folder dialog gives nothing.
    std::optional<QString> saved;
    WithFileDialog([&] { saved = prompts.SaveFile(QStringLiteral("Enregistrer"), story, {}); },
                   [](QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); });
    EXPECT_EQ(saved, story);
    std::optional<QString> chosen = QStringLiteral("not asked");
    WithFileDialog([&] { chosen = prompts.ChooseFolder(QStringLiteral("Dossier"), folder.Path()); },
                   [](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(chosen, std::nullopt);
}

// The texts of the dialog's list and places that are cut, one line each.
QStringList CutColumns(QFileDialog& dialog) {
    const auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QStringList cut = test::HeaderFaults(view->header());
    for (int column = 0; column < view->header()->count(); ++column) {
        if (!view->isColumnHidden(column))
            cut << test::CellFaults(view, column);
    }
    return cut << test::CellFaults(dialog.findChild<QListView*>(QStringLiteral("sidebar")), 0);
}

// Qt's own dialog measures its columns on English samples ("10/29/81 02:02PM", "mp3Folder"), and
// its places at the width it last had: the program's French dates and type names came out cut
// ("18/06/... 10:30") or past the list's edge, and the computer as "Ordinat...". Once the folder is
// read, every column of the list and every place reads whole, and the dialog stays on the screen.
TEST(PromptsTest, QtFileDialogColumnsReadWhole) {
    const test::DefaultLocaleScope inFrench(QLocale(QLocale::French, QLocale::France));
    test::ScratchDir folder;
    test::WriteBytes(folder.Path(QStringLiteral("fete.xml")), QByteArray(123456, 'x'));
    // Qt's dialog opens as it was last left, from the user's settings: here first as on a first
    // use. Its own texts are in French too, as the program shows them.
    const test::QtUserSettingsScope firstUse;
    const std::unique_ptr<QTranslator> french(InstallQtTranslations(QLocale()));
    QtPrompts prompts;
    const auto open = [&] {
        prompts.OpenFile(QStringLiteral("Ouvrir"), folder.Path(), {QStringLiteral("Articles (*.xml)")});
    };

    // The texts cut once the row's details are in, and the dialog's frame.
    const auto shown = [](QFileDialog& dialog, QStringList& cut, QRect& frame) {
        (void)QTest::qWaitFor([&] {
            return !RowAsShown(dialog, QStringLiteral("fete.xml")).contains(QString()) && CutColumns(dialog).isEmpty();
        }, 3000);
        EXPECT_EQ(RowAsShown(dialog, QStringLiteral("fete.xml")).size(), 4);
        EXPECT_FALSE(RowAsShown(dialog, QStringLiteral("fete.xml")).contains(QString()));
        cut = CutColumns(dialog);
        frame = dialog.frameGeometry();
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList cut;
    QRect frame;
    WithFileDialog(open, [&](QFileDialog& dialog) {
        shown(dialog, cut, frame);
        // The user narrows the places; the dialog keeps that for its next opening.
        auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
        const QList<int> sizes = splitter->sizes();
        splitter->setSizes({20, sizes.value(0) + sizes.value(1) - 20});
    });
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " in " << screen.width() << "x" << screen.height();

    WithFileDialog(open, [&](QFileDialog& dialog) { shown(dialog, cut, frame); });
    EXPECT_TRUE(cut.isEmpty()) << "opened again:\n" << cut.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " in " << screen.width() << "x" << screen.height();
}

TEST(PromptsTest, CommonDialogFiltersBecomeQtFilters) {
    EXPECT_EQ(FiltersFromCommonDialog(QStringLiteral("Stories (*.xml)|*.xml|Documents|*.doc;*.rtf;*.txt|All|*.*")),
              (QStringList{QStringLiteral("Stories (*.xml) (*.xml)"), QStringLiteral("Documents (*.doc *.rtf *.txt)"),
                           QStringLiteral("All (*)")}));
    EXPECT_EQ(FiltersFromCommonDialog(QStringLiteral("*.*|*.*")), QStringList{QStringLiteral("*.* (*)")});
    EXPECT_TRUE(FiltersFromCommonDialog(QString()).isEmpty());
}

}  // namespace
}  // namespace qb
