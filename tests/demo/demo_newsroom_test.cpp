// The demonstration newsroom as a newcomer meets it: demo/ copied to a folder elsewhere (the
// program started from another folder, so only paths resolved against the program folder work),
// the program started on it, and every subsystem with something to show: the library lists the
// demonstration stories, the news window the agency's items, the workflow send window the other
// user, the tracking window the shared copies, and a story sent by FTP lands on the local server
// that tools/demo_servers.sh starts. A second workstation made by tools/demo_second_user.sh
// shares the newsroom's folders and finds the message waiting for its user. What the README's tour
// promises holds on the newsroom as it ships: the story it opens passes the senders' checks, each
// format of its table lands where it says, the tracking window offers a message to a story's last
// saver, and Undo takes the news copy of the tour back out of every part of its story.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTextCharFormat>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>
#include <optional>
#include <tuple>

#include "core/config_metadata_fields.h"
#include "core/config_story_sections.h"
#include "core/config_transmission.h"
#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "library/frm_my_stories.h"
#include "news/frm_news.h"
#include "news/frm_sort_selected_news.h"
#include "platform/files/paths.h"
#include "platform/locale/user_locale.h"
#include "platform/prompts/qt_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/status_bar.h"
#include "platform/xml/xml_document.h"
#include "settings/preferences.h"
#include "setup/frm_select_configuration.h"
#include "shell/frm_quillbox.h"
#include "shell/startup.h"
#include "shell/wire_core.h"
#include "support/modal_window.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"
#include "tracking/frm_tracking.h"
#include "tracking/frm_tracking_message.h"
#include "transmission/c_ftp.h"
#include "transmission/frm_ftp.h"
#include "transmission/send_folder.h"
#include "transmission/staging_prompts.h"
#include "transmission/story_staging.h"
#include "workflow/frm_intercept.h"
#include "workflow/frm_workflow.h"
#include "workflow/inbox_poll.h"
#include "workflow/message_file.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace qb {
namespace {

QString Tool(const char* name) {
    return QDir::cleanPath(test::DemoFolder() + QStringLiteral("/../tools/") + QLatin1String(name));
}

// Runs a script of tools/ to its end; its output, or a failure with its error output.
QString RunTool(const char* name, const QStringList& arguments) {
    QProcess process;
    process.start(Tool(name), arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << name << " " << arguments.join(u' ').toStdString() << " failed: "
                      << process.readAllStandardError().toStdString() << process.readAllStandardOutput().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The texts of every node of a tree, markup of the captions taken out.
QStringList NodeTexts(const QTreeWidget& tree) {
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    QStringList texts;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        texts << (*it)->text(0).remove(markup);
    return texts;
}

// The README's text, which the tour is part of.
QString Readme() {
    return QString::fromUtf8(test::ReadBytes(QDir::cleanPath(test::DemoFolder() + QStringLiteral("/../README.md"))));
}

// The story the tour has the newcomer open: "open `name`" in the tour.
QString TourStory() {
    static const QRegularExpression open(QStringLiteral("open `([^`]+)`"));
    return open.match(Readme()).captured(1);
}

// A row of the tour's table of formats: the format as the configuration names it, the
// destination that writes it, and where the file lands in the program folder.
struct FormatRow {
    QString format;
    QString destination;
    QString landing;
};

QList<FormatRow> TourFormatRows() {
    const QString readme = Readme();
    const QString table = readme.mid(readme.indexOf(QStringLiteral("**Where each format lands.**")));
    static const QRegularExpression row(QStringLiteral(R"(^\|[^|\n]*\(`(\w+)`\) \| ([^|\n]+) \| `([^`]+)` \|$)"),
                                        QRegularExpression::MultilineOption);
    QList<FormatRow> rows;
    for (auto it = row.globalMatch(table.left(table.indexOf(QStringLiteral("\n\n"), table.indexOf(u'|')))); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        rows.append({match.captured(1), match.captured(2).trimmed(), match.captured(3)});
    }
    return rows;
}

// The rows of the tour's first table, in the order a newcomer follows them.
QStringList TourRows() {
    const QString readme = Readme();
    const qsizetype start = readme.indexOf(QStringLiteral("\n|"), readme.indexOf(QStringLiteral("## A tour of")));
    const QString table = readme.mid(start + 1, readme.indexOf(QStringLiteral("\n\n"), start) - start - 1);
    return table.split(u'\n').mid(2);  // after the heading and its rule
}

qsizetype RowWith(const QStringList& rows, const QString& text) {
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (rows[row].contains(text))
            return row;
    }
    return -1;
}

QStringList Column(const QTreeWidget& tree, int column) {
    QStringList texts;
    for (int row = 0; row < tree.topLevelItemCount(); ++row)
        texts << tree.topLevelItem(row)->text(column);
    texts.sort();
    return texts;
}

// What a calendar shows of June 2025: the month's name, then the names heading its days.
QStringList JuneAsShown(QCalendarWidget& calendar) {
    calendar.setCurrentPage(2025, 6);
    QStringList shown{calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))->text()};
    const QAbstractItemModel* days =
        calendar.findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"))->model();
    for (int column = 0; column < 7; ++column)
        shown << days->data(days->index(0, column)).toString();
    return shown;
}

class DemoNewsroom : public ::testing::Test {
protected:
    void SetUp() override {
        // A blank in the folder's name, and the program started from another folder.
        home_ = scratch_.Path(QStringLiteral("ailleurs/Courrier du Quai"));
        test::CopyFolder(test::DemoFolder(), home_);
        startedFrom_ = QDir::currentPath();
        QDir::setCurrent(QDir::tempPath());
        qputenv("QUILLBOX_HOME", home_.toUtf8());
        prompts_.SetUnexpectedHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        ResetProgramState();
        ResetPreferences();
        ResetConfiguration();
        ResetInterfaceTexts();
    }
    void TearDown() override {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget != window_.get() && widget->isVisible())
                widget->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window_.reset();
        if (localeBefore_)
            QLocale::setDefault(*localeBefore_);
        if (serversStarted_)
            RunTool("demo_servers.sh", {QStringLiteral("stop"), QStringLiteral("--folder"), home_});
        QDir::setCurrent(startedFrom_);
        qunsetenv("QUILLBOX_HOME");
        ResetConfiguration();
        ResetPreferences();
        ResetProgramState();
    }

    // On the installed configuration, or on `configuration` as the command line gives one.
    void StartProgram(const QString& configuration = QString()) {
        window_ = std::make_unique<frmQuillbox>();
        ASSERT_EQ(Form_Load(*window_, configuration), StartupOutcome::ShowWindow);
        gShowTipsAtStartup = false;  // the tip of the day would wait for a click at the first activation
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    // The program started as on a machine where no locale is chosen (LC_ALL=C): the locale it takes
    // first is the newsroom's, put back as it was when the test ends.
    void StartProgramWithoutAChosenLocale(const QString& configuration = QString()) {
        localeBefore_ = QLocale();
        const QByteArray saved = qgetenv("LC_ALL");
        qputenv("LC_ALL", "C");
        UseUserLocale();  // as the program does first
        saved.isNull() ? qunsetenv("LC_ALL") : qputenv("LC_ALL", saved);
        StartProgram(configuration);
    }

    QStringList MenuTitles() const {
        QStringList titles;
        for (const QAction* menu : window_->menuBar()->actions()) {
            if (menu->isVisible())
                titles << menu->text();
        }
        return titles;
    }

    // The question a New asks of a modified story as Qt's own box shows it, answered Cancel: its
    // text, then the texts of its Yes, No and Cancel buttons.
    QStringList SaveQuestionAsShown() {
        QtPrompts real;
        const ScopedAppPrompts shown(real);
        QStringList texts;
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                ADD_FAILURE() << "no question";
                return;
            }
            texts << box->text();
            for (const QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                texts << (box->button(button) ? box->button(button)->text() : QString());
            box->button(QMessageBox::Cancel)->click();
        });
        answer.start(0);
        gStoryModified = true;
        window_->mnuFileNew->trigger();
        gStoryModified = false;
        return texts;
    }

    template <class Window>
    static Window* TopLevel() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<Window*>(widget); found && found->isVisible())
                return found;
        }
        return nullptr;
    }

    // Starts the demonstration servers for the copy on free ports; the FTP port, 0 on failure.
    int StartServers() {
        const QString output = RunTool("demo_servers.sh", {QStringLiteral("start"), QStringLiteral("--folder"), home_,
                                                           QStringLiteral("--ftp-port"), QStringLiteral("0"),
                                                           QStringLiteral("--smtp-port"), QStringLiteral("0")});
        serversStarted_ = true;
        static const QRegularExpression ready(QStringLiteral(R"(READY ftp=127\.0\.0\.1:(\d+) smtp=127\.0\.0\.1:(\d+))"));
        return ready.match(output).captured(1).toInt();
    }

    QString Home(const QString& name) const { return home_ + QLatin1Char('/') + name; }

    // Sends the story at `path` through the FTP window to its destination `entry` (from 1), on the
    // servers' port; a story already sent is sent again. Gives how many FTP windows opened.
    int SendByFtp(int entry, const QString& path, int port, bool alreadySent = false) {
        return test::WithModal<frmFTP>([&] { window_->mnuToolsFTP->trigger(); },
                                       [&](frmFTP& ftp) {
                                           ftp.lstServers->setCurrentIndex(entry - 1);
                                           ftp.lstServers_Click();
                                           ftp.mFTP->SetPort(port);
                                           prompts_.AnswerPath(path);
                                           if (alreadySent)
                                               prompts_.Answer(PromptAnswer::Yes);
                                           ftp.cmdAddStory_Click();
                                           ftp.cmdConnect_Click();
                                           ASSERT_TRUE(ftp.cmdUpload->isEnabled()) << "not connected";
                                           QSignalSpy finished(&ftp, &frmFTP::UploadFinished);
                                           ftp.cmdUpload_Click();
                                           ASSERT_TRUE(finished.count() > 0 || finished.wait(60000));
                                       });
    }

    // Sends `text` from the tracking window to the last saver of the tracking copy `storyFile`
    // ("fete-du-port.xml"), through the story's right-click command; gives the recipient shown.
    QString MessageLastSaver(const QString& storyFile, const QString& text) {
        window_->mnuToolsTracking->trigger();
        auto* tracking = TopLevel<frmTracking>();
        if (!tracking) {
            ADD_FAILURE() << "no tracking window";
            return {};
        }
        tracking->WaitForScan();
        QTreeWidgetItem* story = nullptr;
        for (QTreeWidgetItemIterator it(tracking->treeTracking); *it && !story; ++it) {
            if ((*it)->text(0).contains(u'[' + storyFile + u']'))
                story = *it;
        }
        if (!story) {
            ADD_FAILURE() << "no " << storyFile.toStdString() << " in the tracking window";
            return {};
        }
        tracking->treeTracking->setCurrentItem(story);
        tracking->treeTracking_Click();
        EXPECT_TRUE(tracking->mnuPopupSendMessage->isVisible());
        gNode = story;
        QString recipient;
        EXPECT_EQ(test::WithModal<frmTrackingMessage>([&] { tracking->mnuPopupSendMessage_Click(); },
                                                      [&](frmTrackingMessage& message) {
                                                          recipient = message.lblTxtTo->text();
                                                          message.txtMessage->setText(text);
                                                          message.cmdOK->click();
                                                      }),
                  1);
        return recipient;
    }

    // The two calendars of the metadata, each opened by its button, as they show June 2025, with the
    // environment's locale variable LC_ALL at `lcAll` when the program starts.
    QList<QStringList> CalendarsShowingJune(const char* lcAll) {
        const QByteArray saved = qgetenv("LC_ALL");
        qputenv("LC_ALL", lcAll);
        UseUserLocale();
        saved.isNull() ? qunsetenv("LC_ALL") : qputenv("LC_ALL", saved);
        StartProgram();
        frmQuillbox& w = *window_;
        QList<QStringList> shown;
        for (const auto& [button, calendar] : {std::pair{w.cmdDate, w.MonthViewPublicationDate},
                                               std::pair{w.cmdEventDate, w.MonthViewEventDate}}) {
            button->click();
            EXPECT_TRUE(calendar->isVisible());
            shown << JuneAsShown(*calendar);
            EXPECT_GE(calendar->width(), calendar->sizeHint().width()) << "names cut short";
            button->click();
        }
        return shown;
    }

    // The title of the ordered copy's window, opened from the news window with two items checked, on
    // the demonstration's configuration set `configuration` ("" for the installed one).
    QString OrderedCopyTitle(const QString& configuration) {
        StartProgram(configuration);
        window_->mnuNewsService[0]->trigger();
        auto* news = qobject_cast<frmNews*>(gNewsWindows[0].data());
        if (news == nullptr) {
            ADD_FAILURE() << "no news window";
            return {};
        }
        news->cmdSearch_Click();
        news->WaitForListing();
        for (int row = 0; row < 2; ++row)
            news->lvNewsML->topLevelItem(row)->setCheckState(0, Qt::Checked);
        QString title;
        EXPECT_EQ(test::WithModal<frmSortSelectedNews>([&] { news->cmdSortSelectedNews->click(); },
                                                       [&](frmSortSelectedNews& sort) { title = sort.windowTitle(); }),
                  1);
        EXPECT_EQ(title, news->cmdSortSelectedNews->text());  // named as the command that opens it
        return title;
    }

    test::ScratchDir scratch_;
    QString home_;
    QString startedFrom_;
    bool serversStarted_ = false;
    std::optional<QLocale> localeBefore_;
    ScriptedPrompts prompts_;
    ScopedAppPrompts scopedPrompts_{prompts_};
    std::unique_ptr<frmQuillbox> window_;
};

TEST_F(DemoNewsroom, TheWorkflowIsOnWithTheNewsroomsFoldersInTheProgramFolder) {
    StartProgram();
    EXPECT_TRUE(gWorkflowVisible);
    EXPECT_EQ(gAuthor, QStringLiteral("lorlane"));
    EXPECT_EQ(gPersonalTextsDirectory, Home(QStringLiteral("Stories")));
    EXPECT_EQ(gWorkflowDirectory, Home(QStringLiteral("Redaction/Circuit")));
    EXPECT_EQ(gDirStories, Home(QStringLiteral("Stories")));
    for (QAction* command : {window_->mnuToolsSendWorkflow, window_->mnuToolsInterceptWorkflow,
                             window_->mnuToolsTracking, window_->mnuToolsFTP, window_->mnuToolsSMTP})
        EXPECT_TRUE(command->isVisible()) << command->objectName().toStdString();
    // Nothing waits for the first user: no window comes up by itself at the start.
    EXPECT_FALSE(LookIntoWorkflowInbox(gWorkflowDirectory, gAuthor, gGroup).messageWaiting);
    EXPECT_EQ(LookIntoWorkflowInbox(gWorkflowDirectory, gAuthor, gGroup).storyFolders, 0);
}

TEST_F(DemoNewsroom, TheLibraryListsTheDemonstrationStories) {
    StartProgram();
    QStringList personal;
    QStringList archives;
    EXPECT_EQ(test::WithModal<frmMyStories>([&] { window_->mnuFileMyStories->trigger(); },
                                      [&](frmMyStories& library) {
                                          library.WaitForStories();
                                          QCoreApplication::processEvents();
                                          personal = Column(*library.lvStories[0], 0);
                                          archives = Column(*library.lvStories[1], 0);
                                      }),
              1);
    EXPECT_EQ(personal, (QStringList{"digue-nord", "fete-du-port", "marche-couvert"}));
    EXPECT_EQ(archives, QStringList{"kiosque-centenaire"});
}

TEST_F(DemoNewsroom, TheNewsWindowListsTheAgencysItems) {
    StartProgram();
    ASSERT_TRUE(window_->mnuNewsService[0]->isVisible());
    window_->mnuNewsService[0]->trigger();
    auto* news = qobject_cast<frmNews*>(gNewsWindows[0].data());
    ASSERT_NE(news, nullptr);
    news->cmdSearch_Click();
    news->WaitForListing();
    QCoreApplication::processEvents();
    EXPECT_EQ(news->lvNewsML->topLevelItemCount(), 12);
    EXPECT_TRUE(Column(*news->lvNewsML, kNewsColHeadline).contains(QStringLiteral("Le march\u00e9 couvert rouvre apr\u00e8s travaux")))
        << Column(*news->lvNewsML, kNewsColHeadline).join(u'|').toStdString();
}

TEST_F(DemoNewsroom, TheWorkflowSendWindowOffersTheOtherUserAndTheTrackingWindowTheSharedCopies) {
    StartProgram();
    QStringList destinations;
    EXPECT_EQ(test::WithModal<frmWorkflow>([&] { window_->mnuToolsSendWorkflow->trigger(); },
                                     [&](frmWorkflow& send) { destinations = NodeTexts(*send.treeUsers); }),
              1);
    EXPECT_TRUE(destinations.contains(QStringLiteral("tbrezel"))) << destinations.join(u'|').toStdString();
    EXPECT_TRUE(destinations.contains(QStringLiteral("Locale"))) << destinations.join(u'|').toStdString();

    window_->mnuToolsTracking->trigger();
    auto* tracking = TopLevel<frmTracking>();
    ASSERT_NE(tracking, nullptr);
    tracking->WaitForScan();
    QStringList stories = NodeTexts(*tracking->treeTracking).filter(QRegularExpression(QStringLiteral(R"(^\[[^]]+\.xml\])")));
    stories.sort();
    EXPECT_EQ(stories.size(), 7) << stories.join(u'|').toStdString();
    EXPECT_TRUE(stories.value(0).startsWith(QStringLiteral("[conseil-municipal.xml] Sainte-Imerie")))
        << stories.join(u'|').toStdString();
}

TEST_F(DemoNewsroom, AStorySentByFtpLandsOnTheLocalServer) {
    const int port = StartServers();
    ASSERT_GT(port, 0);
    for (const char* folder : {"textes", "photos", "journaux", "web/depeches", "web/images", "web/journaux"})
        EXPECT_TRUE(QFileInfo(Home(QStringLiteral("Serveurs/FTP/")) + QLatin1String(folder)).isDir()) << folder;
    StartProgram();

    EXPECT_EQ(SendByFtp(1, Home(QStringLiteral("Stories/digue-nord.xml")), port), 1);
    const QString sent = Home(QStringLiteral("Serveurs/FTP/textes/digue-nord.xml"));
    ASSERT_TRUE(QFile::exists(sent));
    EXPECT_TRUE(test::ReadBytes(sent).contains("Travaux sur la digue nord"));
}

TEST_F(DemoNewsroom, TheSecondWorkstationSharesTheNewsroomsFoldersAndFindsItsMessage) {
    RunTool("demo_second_user.sh", {QStringLiteral("--prepare-only"), home_});
    const QString second = Home(QStringLiteral("Poste-tbrezel"));
    ASSERT_TRUE(QFileInfo::exists(second + QStringLiteral("/Quillbox.xml")));
    qputenv("QUILLBOX_HOME", second.toUtf8());
    WireCore();
    gIniPath = second + QStringLiteral("/Quillbox.ini");
    gConfigurationPath = second + QStringLiteral("/Quillbox.xml");
    ASSERT_TRUE(ParseConfiguration()) << LastConfigurationError().toStdString();

    EXPECT_EQ(gAuthor, QStringLiteral("tbrezel"));
    EXPECT_EQ(gGroup, QStringLiteral("Sports"));
    EXPECT_EQ(FirstMissingWorkflowFolder(), QString());
    EXPECT_EQ(QDir(gWorkflowDirectory).canonicalPath(), QDir(Home(QStringLiteral("Redaction/Circuit"))).canonicalPath());
    EXPECT_EQ(QDir(gTrackingTextsDirectory).canonicalPath(),
              QDir(Home(QStringLiteral("Redaction/Suivi/Articles"))).canonicalPath());
    EXPECT_EQ(gPersonalTextsDirectory, second + QStringLiteral("/Stories"));
    EXPECT_TRUE(LookIntoWorkflowInbox(gWorkflowDirectory, gAuthor, gGroup).messageWaiting);

    // A second call keeps what the second user has done in the folder.
    test::WriteBytes(second + QStringLiteral("/Stories/mine.xml"), "<Story/>");
    RunTool("demo_second_user.sh", {QStringLiteral("--prepare-only"), home_});
    EXPECT_TRUE(QFile::exists(second + QStringLiteral("/Stories/mine.xml")));
}


// What stops a send of the story at `path` before it is staged, through the checks the FTP and the
// workflow send windows run: every step but a question that Yes answers (the FTP's "send again?").
QStringList SendStops(const QString& path, StagingRequest request) {
    request.chosenPath = path;
    request.stagedName = StagedName(QFileInfo(path).fileName());
    request.sendFolder = gSendFolder;
    ReadStagingCaptions(request);
    QList<StagingStep> steps = PlanBeforeReading(request);
    XmlDocument story;
    if (steps.isEmpty() && story.load(path))
        steps = PlanStagingTests(request, story);
    else if (steps.isEmpty())
        steps << ParseRefusal(path, story);
    QStringList stops;
    for (const StagingStep& step : steps) {
        if (step.kind != StagingStep::Kind::Ask)
            stops << step.text;
    }
    return stops;
}

TEST_F(DemoNewsroom, TheStoryTheTourOpensPassesTheChecksOfTheFtpAndWorkflowSends) {
    StartProgram();
    ASSERT_EQ(TourStory(), QStringLiteral("fete-du-port"));
    const QString story = Home(QStringLiteral("Stories/fete-du-port.xml"));
    ASSERT_TRUE(gControlStoryBeforeTransmission);  // the lengths of the parts are checked

    StagingRequest ftp;  // as the FTP window asks
    EXPECT_EQ(SendStops(story, ftp), QStringList());
    StagingRequest workflow;  // as the workflow window asks with its control on
    workflow.askResend = false;
    workflow.control = true;
    workflow.checkPublicationDate = true;
    EXPECT_EQ(SendStops(story, workflow), QStringList());
}

// The counts the story files carry are the ones the send check reads: they must be what the
// editor counts when it opens the story.
TEST_F(DemoNewsroom, TheLibrarysStoriesCarryTheCountsTheEditorMakes) {
    StartProgram();
    for (const QString& name : QDir(Home(QStringLiteral("Stories"))).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        const QString path = Home(QStringLiteral("Stories/")) + name;
        prompts_.AnswerPath(path);
        window_->mnuFileOpen->trigger();
        ASSERT_EQ(gStoryFileName, name);
        XmlDocument story;
        ASSERT_TRUE(story.load(path));
        for (const XmlNode& part : story.documentElement().selectNodes(QStringLiteral("Body/*[@CharCount]"))) {
            const int index = part.nodeName().mid(QStringLiteral("TextBox").size()).toInt();
            EXPECT_EQ(QString::number(gTextBoxLength[index][kLengthCurrent]), part.getAttribute(QStringLiteral("CharCount")))
                << part.nodeName().toStdString();
        }
    }
}

TEST_F(DemoNewsroom, TheTrackingWindowSortsByAuthorAndSendsAMessageToAStorysLastSaver) {
    StartProgram();
    EXPECT_TRUE(gTrackingMessageEnabled);
    window_->mnuToolsTracking->trigger();
    auto* tracking = TopLevel<frmTracking>();
    ASSERT_NE(tracking, nullptr);
    tracking->WaitForScan();
    EXPECT_TRUE(tracking->mnuDispatchByAuthor->isVisible());
    EXPECT_TRUE(tracking->mnuDispatchByLastSaveAuthor->isVisible());

    EXPECT_EQ(MessageLastSaver(QStringLiteral("fete-du-port.xml"), QStringLiteral("Horaire du feu ?")),
              QStringLiteral("lorlane"));
    const std::optional<WorkflowMessage> sent = ReadMessageFile(Home(QStringLiteral("Redaction/Circuit/lorlane")));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->story, QStringLiteral("fete-du-port.xml"));
    EXPECT_EQ(sent->text, QStringLiteral("Horaire du feu ?"));
}

// Followed in its own order, the tour intercepts the group's story before it reaches the tracking
// row: the story that row names is still last saved by the user it names, and the message goes to
// him.
TEST_F(DemoNewsroom, TheToursTrackingRowMessagesTheSaverItNamesAfterTheRowsBeforeIt) {
    const QStringList rows = TourRows();
    const qsizetype interceptRow = RowWith(rows, QStringLiteral("Intercepter les articles"));
    const qsizetype trackingRow = RowWith(rows, QStringLiteral("\"Message au dernier auteur\""));
    ASSERT_GE(interceptRow, 0);
    ASSERT_GE(trackingRow, 0);
    static const QRegularExpression named(QStringLiteral("`([^`]+)` was last saved by (\\w+)"));
    const QRegularExpressionMatch promise = named.match(rows[trackingRow]);
    ASSERT_TRUE(promise.hasMatch()) << rows[trackingRow].toStdString();
    StartProgram();

    if (interceptRow < trackingRow) {
        const int taken = test::WithModal<frmIntercept>(
            [&] { window_->mnuToolsInterceptWorkflow->trigger(); },
            [&](frmIntercept& intercept) {
                for (QTreeWidgetItemIterator it(intercept.treeReceive); *it; ++it) {
                    if ((*it)->childCount() == 0 && (*it)->parent()) {
                        intercept.treeReceive->setCurrentItem(*it);
                        intercept.cmdGet_Click();
                        return;
                    }
                }
                ADD_FAILURE() << "nothing to intercept";
            });
        ASSERT_EQ(taken, 1);
        ASSERT_TRUE(QFile::exists(Home(QStringLiteral("Stories/derby-val-brezel.xml"))));
    }
    EXPECT_EQ(MessageLastSaver(promise.captured(1) + QStringLiteral(".xml"), QStringLiteral("Le classement ?")),
              promise.captured(2));
}

// On a machine where no locale is chosen (LC_ALL=C), the French newsroom keeps its dates French:
// a save of a story writes its publication date's long form as the newsroom reads it.
TEST_F(DemoNewsroom, WithoutAChosenLocaleASaveKeepsTheNewsroomsFrenchDates) {
    StartProgramWithoutAChosenLocale();
    const QString path = Home(QStringLiteral("Stories/marche-couvert.xml"));
    prompts_.AnswerPath(path);
    window_->mnuFileOpen->trigger();
    ASSERT_EQ(gStoryFileName, QStringLiteral("marche-couvert.xml"));
    window_->txtSignature->setText(QStringLiteral("L. O."));
    window_->mnuFileSave->trigger();
    const QByteArray written = test::ReadBytes(path);
    ASSERT_NE(written, test::ReadBytes(test::DemoFolder() + QStringLiteral("/Stories/marche-couvert.xml"))) << "not saved";
    EXPECT_TRUE(written.contains("<PublicationDateFull>mercredi 18 juin 2025</PublicationDateFull>"))
        << written.left(1200).toStdString();
    EXPECT_TRUE(written.contains("<PublicationDate Name=\"Parution\">18/06/2025</PublicationDate>"));
}

// The part elements of a story file, by name ("TextBox5"), as the file writes them.
QMap<QString, QString> PartElements(const QByteArray& story) {
    static const QRegularExpression part(QStringLiteral(R"(<(TextBox\d)[ >].*?</\1>)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QMap<QString, QString> parts;
    for (auto it = part.globalMatch(QString::fromLatin1(story)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        parts.insert(match.captured(1), match.captured(0));
    }
    return parts;
}

// The tour's news copy on the tour's story: "Tout copier" with the headline, then the typography
// pass, which goes over every part and sets the box's colons. Ctrl+Z in the story until it is
// refused gives every part back as it was before the copy, the box included; the copy's note
// stays with its marker. A save then writes every other part as the story held it.
TEST_F(DemoNewsroom, UndoUntilRefusedTakesTheToursNewsCopyOutOfEveryPart) {
    constexpr int kBox = 5;  // "Encadré", the programme's times, each before a colon
    StartProgramWithoutAChosenLocale();  // the story's dates read as valid, so that it saves
    const QString path = Home(QStringLiteral("Stories/fete-du-port.xml"));
    prompts_.AnswerPath(path);
    window_->mnuFileOpen->trigger();
    ASSERT_EQ(gStoryFileName, QStringLiteral("fete-du-port.xml"));
    ASSERT_TRUE(gNewsAutoTypography);
    QStringList before;
    for (RichTextBox* part : window_->TextBox)
        before << part->TextRTF();
    RichTextBox& story = *window_->TextBox[gTextRecipient];
    const QString storyText = story.Text();
    // Saved once before the copy (the signature is a change to save): the parts as the program
    // writes them.
    window_->txtSignature->setText(QStringLiteral("L. O."));
    window_->mnuFileSave->trigger();
    const QMap<QString, QString> opened = PartElements(test::ReadBytes(path));
    ASSERT_EQ(opened.size(), 5);

    window_->mnuNewsService[0]->trigger();
    auto* news = qobject_cast<frmNews*>(gNewsWindows[0].data());
    ASSERT_NE(news, nullptr);
    news->cmdSearch_Click();
    news->WaitForListing();
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < news->lvNewsML->topLevelItemCount() && !row; ++i) {
        if (frmNews::FileNameOf(news->lvNewsML->topLevelItem(i)) == QStringLiteral("ADL-20240612-003.xml"))
            row = news->lvNewsML->topLevelItem(i);
    }
    ASSERT_NE(row, nullptr);
    news->lvNewsML->setCurrentItem(row);
    news->lvNewsML_ItemClick(row);
    news->mnuCopyHeadlines->setChecked(true);
    prompts_.Answer(PromptAnswer::Yes);  // the story is not empty
    news->mnuCopyAllListView->trigger();
    ASSERT_TRUE(story.Text().endsWith(QStringLiteral("jusqu'au 30 juin.")));
    ASSERT_TRUE(window_->TextBox[gHeadLineRecipient]->Text().endsWith(QStringLiteral("quarante saisonniers")));
    ASSERT_NE(window_->TextBox[kBox]->TextRTF(), before[kBox]) << "the typography pass left the box alone";

    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    story.setFocus();
    int presses = 0;
    while (prompts_.BeepCount() == 0 && presses < 20) {
        QTest::keyClick(&story, Qt::Key_Z, Qt::ControlModifier);
        ++presses;
    }
    ASSERT_EQ(prompts_.BeepCount(), 1);
    const QString stamp = window_->treeNotes->topLevelItem(0)->child(0)->text(0);
    EXPECT_EQ(story.Text(), storyText + stamp);
    for (int i = 0; i < kStoryPartCount; ++i) {
        if (i != gTextRecipient)
            EXPECT_EQ(window_->TextBox[i]->TextRTF(), before[i]) << "part " << i;
    }

    window_->mnuFileSave->trigger();
    const QByteArray written = test::ReadBytes(path);
    ASSERT_TRUE(written.contains(stamp.toLatin1()))
        << "not saved: " << window_->StatusBarQuillbox->PanelText(1).toStdString();
    const QMap<QString, QString> saved = PartElements(written);
    EXPECT_EQ(saved.keys(), opened.keys());
    for (const QString& name : opened.keys()) {
        if (name != QStringLiteral("TextBox%1").arg(gTextRecipient))
            EXPECT_EQ(saved.value(name), opened.value(name));
    }
}

// The calendars, built before the configuration names its language, show the names of the
// newsroom's dates too, whole.
TEST_F(DemoNewsroom, WithoutAChosenLocaleTheCalendarsNameTheNewsroomsMonthsAndDays) {
    const test::DefaultLocaleScope restored;
    const QStringList june{QStringLiteral("juin"), QStringLiteral("lun."), QStringLiteral("mar."),
                           QStringLiteral("mer."), QStringLiteral("jeu."), QStringLiteral("ven."),
                           QStringLiteral("sam."), QStringLiteral("dim.")};
    EXPECT_EQ(CalendarsShowingJune("C"), QList<QStringList>({june, june}));
}

// The French newsroom's set without texts shows the built-in English ones on its French dates: a
// question's buttons and the menus with built-in texts are English there, French in the worded set.
const QStringList kFrenchMenus{"Fichier", "\u00c9dition", "Affichage", "Insertion", "Format", "Rechercher",
                               "Outils", "D\u00e9p\u00eaches", "Aide"};
const QStringList kFrenchQuestion{"Enregistrer l\u2019article en cours", "&Oui", "&Non", "Annuler"};
const QStringList kEnglishQuestion{"Save current story", "&Yes", "&No", "Cancel"};

TEST_F(DemoNewsroom, TheFrenchSetsQuestionsAndMenusAreFrench) {
    StartProgramWithoutAChosenLocale();
    EXPECT_EQ(MenuTitles(), kFrenchMenus);
    EXPECT_EQ(SaveQuestionAsShown(), kFrenchQuestion);
}

TEST_F(DemoNewsroom, TheSetWithoutTextsAsksAndNamesItsMenusInEnglish) {
    StartProgramWithoutAChosenLocale(Home(QStringLiteral("Quillbox-Textes du programme.xml")));
    EXPECT_EQ(MenuTitles(), QStringList({"File", "Edit", "Display", "Insert", "Format", "Search", "Tools",
                                         "D\u00e9p\u00eaches", "Help"}));
    EXPECT_EQ(SaveQuestionAsShown(), kEnglishQuestion);
    EXPECT_EQ(QLocale().language(), QLocale::French);  // the newsroom's dates stay French
}

// A set chosen in the configuration window is loaded at once: a set that words its messages asks
// in its language there and then, buttons included; the set without texts keeps the messages
// shown, and their buttons with them, until the next start.
TEST_F(DemoNewsroom, ASetChosenInTheConfigurationWindowAsksInOneLanguage) {
    StartProgramWithoutAChosenLocale(Home(QStringLiteral("Quillbox-Textes du programme.xml")));
    const auto choose = [&](const QString& set) {
        EXPECT_EQ(test::WithModal<frmSelectConfiguration>([&] { window_->mnuConfiguration->trigger(); },
                                                          [&](frmSelectConfiguration& select) {
                                                              const QList<QListWidgetItem*> found =
                                                                  select.lstQuillbox->findItems(set, Qt::MatchExactly);
                                                              ASSERT_FALSE(found.isEmpty()) << set.toStdString();
                                                              select.lstQuillbox->setCurrentItem(found.front());
                                                              select.cmdOK->click();
                                                          }),
                  1);
    };
    ASSERT_EQ(SaveQuestionAsShown(), kEnglishQuestion);
    choose(QStringLiteral("Quotidien"));
    EXPECT_EQ(SaveQuestionAsShown(), kFrenchQuestion);
    EXPECT_EQ(MenuTitles(), kFrenchMenus);
    choose(QStringLiteral("Textes du programme"));
    EXPECT_EQ(SaveQuestionAsShown(), kFrenchQuestion);
}

// An empty publication date opens its calendar on tomorrow; today stands out there, tomorrow is
// only selected.
TEST_F(DemoNewsroom, TheCalendarsMarkToday) {
    StartProgram();
    frmQuillbox& w = *window_;
    for (const auto& [field, button, calendar] : {std::tuple{w.txtPublicationDate, w.cmdDate, w.MonthViewPublicationDate},
                                                  std::tuple{w.txtEventDate, w.cmdEventDate, w.MonthViewEventDate}}) {
        SCOPED_TRACE(calendar->objectName().toStdString());
        field->clear();
        button->click();
        ASSERT_TRUE(calendar->isVisible());
        const QDate today = QDate::currentDate();
        EXPECT_EQ(calendar->selectedDate(), today.addDays(1));
        EXPECT_EQ(calendar->dateTextFormat(today).fontWeight(), QFont::Bold);
        EXPECT_NE(calendar->dateTextFormat(today).background().style(), Qt::NoBrush);
        EXPECT_TRUE(calendar->dateTextFormat(today.addDays(1)).properties().isEmpty());
        button->click();
    }
}

TEST_F(DemoNewsroom, TheOrderedCopyWindowIsTitledInTheNewsroomsLanguage) {
    EXPECT_EQ(OrderedCopyTitle(QString()), QStringLiteral("Trier"));
}

TEST_F(DemoNewsroom, TheOrderedCopyWindowOfTheProgramsOwnTextsIsTitledAsItsCommand) {
    EXPECT_EQ(OrderedCopyTitle(Home(QStringLiteral("Quillbox-Textes du programme.xml"))),
              QStringLiteral("Sort selected news"));
}

// Each FTP row of the tour's table names the destination of its format, and the tour's story sent
// there lands where the row says; the layout row names the workflow's export destination.
TEST_F(DemoNewsroom, EachFormatOfTheToursTableLandsWhereItSays) {
    const QList<FormatRow> rows = TourFormatRows();
    ASSERT_GE(rows.size(), 9);
    const int port = StartServers();
    ASSERT_GT(port, 0);
    StartProgram();
    static const QRegularExpression ftpEntry(QStringLiteral(R"(^FTP, entry (\d+)\b)"));
    QSet<int> entries;
    for (const FormatRow& row : rows) {
        SCOPED_TRACE((row.format + u' ' + row.destination).toStdString());
        const int entry = ftpEntry.match(row.destination).captured(1).toInt();
        if (entry == 0) {
            EXPECT_EQ(row.destination, QStringLiteral("workflow, \"Mise en page\""));
            const int user = int(gUserNames.indexOf(QStringLiteral("Mise en page")));
            ASSERT_GT(user, 0);
            EXPECT_EQ(gUserTypes.value(user), QStringLiteral("L ") + row.format);
            EXPECT_EQ(Home(row.landing), JoinPath(gExportTextsDirectory, QStringLiteral("fete-du-port.xml")));
            EXPECT_EQ(test::WithModal<frmWorkflow>([&] { window_->mnuToolsSendWorkflow->trigger(); },
                                                   [&](frmWorkflow& send) {
                                                       send.optPreferred[1]->click();  // every destination
                                                       QTreeWidgetItem* layout = nullptr;
                                                       for (QTreeWidgetItemIterator it(send.treeUsers); *it; ++it) {
                                                           if ((*it)->text(0).contains(QStringLiteral("Mise en page")))
                                                               layout = *it;
                                                       }
                                                       ASSERT_NE(layout, nullptr) << NodeTexts(*send.treeUsers).join(u'|').toStdString();
                                                       send.treeUsers->setCurrentItem(layout);
                                                       prompts_.AnswerPath(Home(QStringLiteral("Stories/fete-du-port.xml")));
                                                       send.cmdAddStory_Click();
                                                       send.cmdUpload_Click();
                                                   }),
                      1);
            const QByteArray sent = test::ReadBytes(Home(row.landing));
            EXPECT_TRUE(sent.contains("Belle-Imerie")) << sent.left(400).toStdString();
            continue;
        }
        entries << entry;
        ASSERT_LE(entry, gFTPServerCount);
        EXPECT_EQ(gFTPServerExportFormats.value(entry), row.format);
        EXPECT_EQ(SendByFtp(entry, Home(QStringLiteral("Stories/fete-du-port.xml")), port, true), 1);
        const QByteArray sent = test::ReadBytes(Home(row.landing));
        EXPECT_TRUE(sent.contains("Belle-Imerie")) << sent.left(400).toStdString();
        // The story is kept as sent; the previous version is taken back for the next format.
        ASSERT_TRUE(QFile::rename(Home(QStringLiteral("Stories/fete-du-port.bml")), Home(QStringLiteral("Stories/fete-du-port.xml"))));
    }
    EXPECT_EQ(entries.size(), gFTPServerCount) << "every FTP destination has its row";
}

}  // namespace
}  // namespace qb
