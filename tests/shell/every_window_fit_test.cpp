// Every window and dialog the editor opens, on a 1366×768 screen, in the French of the
// demonstration newsroom and in the built-in English texts of a newsroom that gives none, as it
// opens and in the states a user brings it to (after a send, a message received, a story shown,
// each page): each shows every caption, button, check box, option, list column header and row
// name whole, opens at least as large as its content, gives its up-down controls the size of a
// spin box's arrows, and no two of its controls lie on each other unless its design puts one on
// the other.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <memory>

#include "core/configuration.h"
#include "core/config_metadata_fields.h"
#include "core/config_workflow.h"
#include "core/globals.h"
#include "library/frm_my_stories.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/xml/xml_document.h"
#include "settings/preferences.h"
#include "shell/frm_quillbox.h"
#include "shell/startup.h"
#include "support/test_support.h"
#include "support/window_fit.h"
#include "setup/frm_preferences.h"
#include "shell/demo_story_window.h"
#include "texts/interface_texts.h"
#include "tracking/frm_tracking_message.h"
#include "transmission/c_ftp.h"
#include "transmission/frm_ftp.h"
#include "transmission/ftp_test_server.h"
#include "workflow/message_file.h"
#include "workflow/workflow_services.h"

namespace qb {
namespace {

using test::AllowedOverlap;
using test::FitFaults;

enum class Texts { French, BuiltIn };

// Attributes of the Interface section that are no texts: files, addresses, switches.
bool IsSetting(const XmlNode& attribute) {
    static const QSet<QString> settings = {"File", "URL", "Link", "UserDict", "Title", "ManagingImagesTool"};
    const QString value = attribute.text();
    bool number = false;
    value.toInt(&number);
    return settings.contains(attribute.nodeName()) || number || value == u"true" || value == u"false";
}

// The demonstration newsroom with the texts of its Interface section and its Messages taken out:
// every caption is the program's own English, and every switch and file stays as it was.
void KeepOnlyBuiltInTexts(const QString& configuration) {
    XmlDocument document;
    ASSERT_TRUE(document.load(configuration));
    for (XmlNode element : document.selectNodes(QStringLiteral("/Quillbox/Interface//*"))) {
        for (XmlNode child : element.childNodes()) {
            if (child.nodeType() == XmlNodeType::Text)
                element.removeChild(child);
        }
        for (const XmlNode& attribute : element.attributes()) {
            if (!IsSetting(attribute))
                element.removeAttribute(attribute.nodeName());
        }
    }
    XmlNode root = document.documentElement();
    for (const XmlNode& messages : root.selectNodes(QStringLiteral("Messages")))
        root.removeChild(messages);
    ASSERT_TRUE(document.save(configuration));
}

bool IsNewWindow(const QWidget* w, const QSet<QWidget*>& before) {
    if (!w->isVisible() || before.contains(const_cast<QWidget*>(w)))
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

// The built-in English captions of the interface texts, but those French writes the same way.
QSet<QString> BuiltInEnglishCaptions() {
    QSet<QString> captions = {
#define QB_TEXT(Key, Default, Captions, Copies) QStringLiteral(Default),
#define QB_TEXT_PRESET(Key, Default) QStringLiteral(Default),
#include "texts/interface_catalogue.inc"
    };
    for (const char* same : {"", "Format", "Photo", "Photos", "Message", "Contact", "Source", "Article", "Extension",
                             "Min.", "Max.", "Connexion", "Description", "Notes", "Options", "OK"})
        captions.remove(QString::fromLatin1(same));
    return captions;
}

// The visible captions of a French window that are the program's built-in English.
QStringList EnglishCaptions(QWidget* window) {
    static const QSet<QString> english = BuiltInEnglishCaptions();
    QStringList found;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        QString caption;
        if (const auto* label = qobject_cast<const QLabel*>(control))
            caption = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            caption = button->text();
        caption.remove(QLatin1Char('&'));
        if (english.contains(caption))
            found << QStringLiteral("%1 shows the English \"%2\"").arg(test::Describe(control), caption);
    }
    return found;
}

// What is wrong with a window as it opens: texts that do not fit, controls on each other, and a
// window smaller than what its layout needs.
QStringList FaultsOf(QWidget* window, std::span<const AllowedOverlap> allowed) {
    QStringList faults = FitFaults(window, allowed);
    if (const QLayout* layout = window->layout()) {
        const QSize needed = layout->totalMinimumSize();
        if (window->width() < needed.width() || window->height() < needed.height())
            faults << QStringLiteral("%1 opens at %2x%3 but its content needs %4x%5")
                          .arg(window->objectName())
                          .arg(window->width())
                          .arg(window->height())
                          .arg(needed.width())
                          .arg(needed.height());
    }
    return faults;
}

// With QB_WINDOW_SHOTS naming a folder, each window is also saved there as a picture, to be looked at.
void SaveShotWhenAsked(QWidget* w, QString name) {
    const QString folder = qEnvironmentVariable("QB_WINDOW_SHOTS");
    if (folder.isEmpty())
        return;
    const QString test = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    const QString language = test.section(QLatin1Char('/'), -1);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    w->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, name, language));
}

// Where each visible control of the window stands, by its name.
QHash<QString, QRect> Places(const QWidget& window) {
    QHash<QString, QRect> places;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isVisible() && !control->objectName().isEmpty())
            places.insert(control->objectName(), QRect(control->mapTo(&window, QPoint(0, 0)), control->size()));
    }
    return places;
}

// The controls that stand elsewhere than they did, among those shown both times.
QStringList Moved(const QHash<QString, QRect>& before, const QHash<QString, QRect>& after) {
    QStringList moved;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (after.contains(it.key()) && after.value(it.key()) != it.value())
            moved << QStringLiteral("%1 stood at (%2,%3 %4x%5), now at (%6,%7 %8x%9)")
                         .arg(it.key())
                         .arg(it->x())
                         .arg(it->y())
                         .arg(it->width())
                         .arg(it->height())
                         .arg(after.value(it.key()).x())
                         .arg(after.value(it.key()).y())
                         .arg(after.value(it.key()).width())
                         .arg(after.value(it.key()).height());
    }
    moved.sort();
    return moved;
}

// Controls the designs lay on each other on purpose, with the reason.
const AllowedOverlap kAllowedOverlaps[] = {
    {"FrameHelp(*", "FrameStories", "the workflow window's help balloon stands over the list it explains"},
    {"FrameHelp(*", "PreviewArea", "the workflow window's help balloon stands over the pane it explains"},
    {"FrameHelp(*", "treeUsers", "the workflow window's help balloon stands over the list it explains"},
};

// Captions that stay blank while the newsroom's configuration gives no text for them: the message
// tab of the workflow window and the occurrences column of the word statistics have no built-in
// text; a newsroom names them in its own words.
const QSet<QString> kBlankWithoutConfiguredText = {
    QStringLiteral("workflow: frmWorkflow/TabSend tab 2 is blank"),
    QStringLiteral("statistics: lvWords0/QHeaderView column 2 has a blank header"),
};

class EveryWindow : public ::testing::TestWithParam<Texts> {
protected:
    void SetUp() override {
        test::CopyFolder(test::DemoFolder(), home.Path());
        if (GetParam() == Texts::BuiltIn)
            KeepOnlyBuiltInTexts(home.Path(QStringLiteral("Quillbox.xml")));
        qputenv("QUILLBOX_HOME", home.Path().toUtf8());
        // Whatever a window asks on its way (a server that does not answer) is answered by default:
        // only the windows are looked at here.
        prompts.SetUnexpectedHandler([](const QString&) {});
        ASSERT_NO_FATAL_FAILURE(test::StartOnDemoStory(window, home, prompts, QSize(1366, 768)));
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != window.get() && w->isVisible())
                w->close();
        }
        window.reset();
        qunsetenv("QUILLBOX_HOME");
        ResetConfiguration();
        ResetProgramState();
    }

    // The faults of the window in the state it is in, each after the state's name.
    QStringList FaultsIn(QWidget& w, const QString& state) {
        QCoreApplication::processEvents();
        QStringList faults = FaultsOf(&w, kAllowedOverlaps);
        if (GetParam() == Texts::French)
            faults << EnglishCaptions(&w);
        SaveShotWhenAsked(&w, state);
        for (QString& fault : faults)
            fault.prepend(state + QStringLiteral(": "));
        if (GetParam() == Texts::BuiltIn)
            faults.removeIf([](const QString& fault) { return kBlankWithoutConfiguredText.contains(fault); });
        return faults;
    }

    // Opens a window with `open` and gives the faults of the first window that then shows, which it
    // closes; a line saying so when none shows. `states` brings the window to the states a user
    // reaches in it and gives the faults of each; without it, the window is looked at as it opens.
    QStringList FaultsOfWindowOpenedBy(const char* name, const std::function<void()>& open,
                                       const std::function<QStringList(QWidget&)>& states = {}) {
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                before.insert(w);
        }
        QStringList faults;
        bool seen = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (seen || !IsNewWindow(w, before))
                    continue;
                seen = true;
                poll.stop();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(w)) << name;
                faults = states ? states(*w) : FaultsIn(*w, QString::fromLatin1(name));
                if (auto* dialog = qobject_cast<QDialog*>(w))
                    dialog->reject();
                else
                    w->close();
            }
        });
        poll.start();
        open();
        (void)QTest::qWaitFor([&] { return seen; }, 5000);
        if (!seen)
            faults << QString::fromLatin1(name) + QStringLiteral(": no window opened");
        return faults;
    }

    // Selects the first characters of the part, so that the language tools have a word.
    void SelectWordOf(int part, int length) {
        window->TextBox[part]->setFocus();
        window->TextBox[part]->SetSelStart(0);
        window->TextBox[part]->SetSelLength(length);
    }

    test::ScratchDir home;
    ScriptedPrompts prompts;
    ScopedAppPrompts scopedPrompts{prompts};
    std::unique_ptr<frmQuillbox> window;
};


TEST_P(EveryWindow, ShowsEveryTextWholeAndNoControlOnAnother) {
    struct Opened {
        const char* name;
        std::function<void()> open;
    };
    const Opened windows[] = {
        {"news", [&] { window->mnuNewsService[0]->trigger(); }},
        {"story search", [&] { window->mnuSearchStories->trigger(); }},
        {"find", [&] { window->mnuSearchText->trigger(); }},
        {"tracking", [&] { window->mnuToolsTracking->trigger(); }},
        {"workflow", [&] { window->mnuToolsSendWorkflow->trigger(); }},
        {"mail", [&] { window->mnuToolsSMTP->trigger(); }},
        {"IPTC",
         [&] {
             prompts.AnswerPath(test::FixturePath(QStringLiteral("jpeg/iptc_full.jpg"))).Answer(PromptAnswer::Yes);
             window->mnuPopupImageAdd->trigger();
             window->mnuPopupImageIPTC->trigger();
         }},
        {"spell check",
         [&] {
             window->TextBox[3]->SetSelStart(0);
             window->TextBox[3]->SetSelText(QStringLiteral("Xqzvbnm "));
             SelectWordOf(3, 0);
             window->mnuToolsSpellChecker->trigger();
         }},
        {"synonyms",
         [&] {
             window->TextBox[3]->SetSelStart(0);
             window->TextBox[3]->SetSelText(QStringLiteral("accord "));
             SelectWordOf(3, 0);
             gCurrentTextBox = 3;
             window->mnuToolsSynonyms->trigger();
         }},
        {"statistics", [&] { window->mnuToolsWordStatistics->trigger(); }},
        {"tip of the day", [&] { window->mnuTipOfTheDay->trigger(); }},
        {"send logs", [&] { window->mnuToolsCheckLogs->trigger(); }},
        {"workflow logs", [&] { window->mnuDisplayLogs->trigger(); }},
    };
    for (const Opened& opened : windows) {
        const QStringList faults = FaultsOfWindowOpenedBy(opened.name, opened.open);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// The message window as its two modes show it: a note being written to a story's last saver, and
// a message waiting in the user's folder, with the story it names.
TEST_P(EveryWindow, TheMessageWindowShowsEveryTextWholeInBothModes) {
    QStringList faults = FaultsOfWindowOpenedBy("message to send", [&] {
        ShowTrackingMessageToSend(QStringLiteral("tbrezel"), QStringLiteral("fete-du-port.xml"), window.get());
    });
    const WorkflowMessage waiting{QStringLiteral("tbrezel"), gAuthor, QStringLiteral("15/06/2025 10:14"),
                                  QStringLiteral("derby-val-brezel.xml"), QStringLiteral("Relis la fin, merci !")};
    faults << FaultsOfWindowOpenedBy("message received", [&] {
        ASSERT_TRUE(WriteMessageFile(gWorkflowDirectory + u'/' + gAuthor, waiting));
        CheckWorkflowInbox();
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The library with its stories listed, then with one of them shown in its preview.
TEST_P(EveryWindow, TheLibraryShowsItsStoriesNamesWhole) {
    const QStringList faults = FaultsOfWindowOpenedBy("library", [&] { window->mnuFileMyStories->trigger(); },
                                                      [&](QWidget& w) {
        auto& library = dynamic_cast<frmMyStories&>(w);
        library.WaitForStories();
        QStringList found = FaultsIn(w, QStringLiteral("library with its stories"));
        QTreeWidgetItem* first = library.lvStories[0]->topLevelItem(0);
        EXPECT_NE(first, nullptr);
        if (first) {
            library.lvStories[0]->setCurrentItem(first);
            library.lvStories_ItemClick(0, first);
            found << FaultsIn(w, QStringLiteral("library with a story shown"));
        }
        return found;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every page of the preferences, each as its node in the page tree shows it.
TEST_P(EveryWindow, EveryPageOfThePreferencesShowsWhole) {
    const QStringList faults = FaultsOfWindowOpenedBy("preferences", [&] { window->mnuToolsPreferences->trigger(); },
                                                      [&](QWidget& w) {
        auto& preferences = dynamic_cast<frmPreferences&>(w);
        QStringList found;
        for (QTreeWidgetItemIterator node(preferences.treePreferences); *node; ++node) {
            preferences.treePreferences_NodeClick(*node);
            found << FaultsIn(w, QStringLiteral("preferences, page ") + (*node)->text(0));
        }
        return found;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The FTP window after a story is sent to the test server: whole, and laid out as it opened.
TEST_P(EveryWindow, TheFtpWindowAfterASendIsLaidOutAsItOpened) {
    const QString remote = home.Path(QStringLiteral("Serveurs/FTP"));
    test::FtpTestServer server(remote);
    for (const char* folder : {"textes", "photos", "journaux"})
        QDir().mkpath(remote + u'/' + QLatin1String(folder));
    const QStringList faults = FaultsOfWindowOpenedBy("FTP", [&] { window->mnuToolsFTP->trigger(); }, [&](QWidget& w) {
        auto& ftp = dynamic_cast<frmFTP&>(w);
        QStringList found = FaultsIn(w, QStringLiteral("FTP"));
        const QHash<QString, QRect> opened = Places(w);
        ftp.mFTP->SetPort(server.Port());
        prompts.AnswerPath(home.Path(QStringLiteral("Stories/digue-nord.xml")));
        ftp.cmdAddStory_Click();
        ftp.txtUser->setText(test::FtpTestServer::kUser);
        ftp.txtPassword->setText(test::FtpTestServer::kPassword);
        ftp.cmdConnect_Click();
        EXPECT_TRUE(ftp.cmdUpload->isEnabled()) << "not connected";
        QSignalSpy finished(&ftp, &frmFTP::UploadFinished);
        ftp.cmdUpload_Click();
        EXPECT_TRUE(finished.count() > 0 || finished.wait(60000));
        EXPECT_TRUE(QFile::exists(remote + QStringLiteral("/textes/digue-nord.xml")));
        found << FaultsIn(w, QStringLiteral("FTP after a send"));
        for (const QString& moved : Moved(opened, Places(w)))
            found << QStringLiteral("FTP after a send: ") + moved;
        return found;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, EveryWindow, ::testing::Values(Texts::French, Texts::BuiltIn),
                         [](const testing::TestParamInfo<Texts>& info) {
                             return info.param == Texts::French ? "French" : "BuiltInEnglish";
                         });

}  // namespace
}  // namespace qb
