// Every window and dialog the editor opens, on a 1366×768 screen, in the French of the
// demonstration newsroom and in the built-in English texts of a newsroom that gives none: each
// shows every caption, button, check box, option and list column header whole, opens at least as
// large as its content, and no two of its controls lie on each other unless its design puts one
// on the other.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "core/configuration.h"
#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/xml/xml_document.h"
#include "settings/preferences.h"
#include "shell/frm_quillbox.h"
#include "shell/startup.h"
#include "support/test_support.h"
#include "support/window_fit.h"
#include "shell/demo_story_window.h"
#include "texts/interface_texts.h"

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
void SaveShotWhenAsked(QWidget* w, const char* name) {
    const QString folder = qEnvironmentVariable("QB_WINDOW_SHOTS");
    if (folder.isEmpty())
        return;
    const QString test = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    const QString language = test.section(QLatin1Char('/'), -1);
    w->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, QString::fromLatin1(name).replace(u' ', u'-'), language));
}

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

    // Opens a window with `open` and gives the faults of the first window that then shows, which it
    // closes; a line saying so when none shows.
    QStringList FaultsOfWindowOpenedBy(const char* name, const std::function<void()>& open,
                                       std::span<const AllowedOverlap> allowed = {}) {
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
                QCoreApplication::processEvents();
                faults = FaultsOf(w, allowed);
                if (GetParam() == Texts::French)
                    faults << EnglishCaptions(w);
                SaveShotWhenAsked(w, name);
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
            faults << QStringLiteral("no window opened");
        for (QString& fault : faults)
            fault.prepend(QString::fromLatin1(name) + QStringLiteral(": "));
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

// Controls the designs lay on each other on purpose, with the reason.
const AllowedOverlap kAllowedOverlaps[] = {
    {"FrameHelp(*", "FrameStories", "the workflow window's help balloon stands over the list it explains"},
    {"FrameHelp(*", "PreviewArea", "the workflow window's help balloon stands over the pane it explains"},
    {"FrameHelp(*", "treeUsers", "the workflow window's help balloon stands over the list it explains"},
};

TEST_P(EveryWindow, ShowsEveryTextWholeAndNoControlOnAnother) {
    struct Opened {
        const char* name;
        std::function<void()> open;
    };
    const Opened windows[] = {
        {"news", [&] { window->mnuNewsService[0]->trigger(); }},
        {"library", [&] { window->mnuFileMyStories->trigger(); }},
        {"story search", [&] { window->mnuSearchStories->trigger(); }},
        {"find", [&] { window->mnuSearchText->trigger(); }},
        {"tracking", [&] { window->mnuToolsTracking->trigger(); }},
        {"workflow", [&] { window->mnuToolsSendWorkflow->trigger(); }},
        {"FTP", [&] { window->mnuToolsFTP->trigger(); }},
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
        {"preferences", [&] { window->mnuToolsPreferences->trigger(); }},
        {"tip of the day", [&] { window->mnuTipOfTheDay->trigger(); }},
        {"send logs", [&] { window->mnuToolsCheckLogs->trigger(); }},
        {"workflow logs", [&] { window->mnuDisplayLogs->trigger(); }},
    };
    for (const Opened& opened : windows) {
        const QStringList faults = FaultsOfWindowOpenedBy(opened.name, opened.open, kAllowedOverlaps);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, EveryWindow, ::testing::Values(Texts::French, Texts::BuiltIn),
                         [](const testing::TestParamInfo<Texts>& info) {
                             return info.param == Texts::French ? "French" : "BuiltInEnglish";
                         });

}  // namespace
}  // namespace qb
