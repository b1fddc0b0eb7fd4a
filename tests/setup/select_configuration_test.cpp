// Choosing another configuration set in a temporary program folder: which files are listed under
// which name, what OK copies and in which order, and that a set that cannot be installed leaves
// the active files as they were and says why.

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/configuration.h"
#include "core/globals.h"
#include "platform/files/program_folder.h"
#include "platform/prompts/scripted_prompts.h"
#include "setup/configuration_sets.h"
#include "setup/frm_select_configuration.h"
#include "setup/setup_hooks.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;
using test::WriteBytes;

QStringList Entries(const QListWidget* list) {
    QStringList entries;
    for (int row = 0; row < list->count(); ++row)
        entries << list->item(row)->text();
    return entries;
}

// ASSERT_FALSE returns only from this helper, so a missing name fails the test but the caller
// carries on.
void Choose(QListWidget* list, const QString& name) {
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << name.toStdString();
    list->setCurrentItem(found.front());
}

// Points QUILLBOX_HOME at a scratch folder, writes the active configuration and tips there, and
// counts ResizeMainWindow calls as the sign that a configuration was loaded.
class SelectConfiguration : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetConfiguration();
        ResetInterfaceTexts();
        // Set first, so the ProgramFile paths below are built with the scratch folder in place.
        qputenv("QUILLBOX_HOME", home_.Path().toUtf8());
        gConfigurationPath = ProgramFile(QStringLiteral("Quillbox.xml"));
        gTipOfTheDayPath = ProgramFile(QStringLiteral("TipOfTheDay.xml"));
        WriteBytes(gConfigurationPath, active_);
        WriteBytes(gTipOfTheDayPath, activeTips_);
        setupHooks().ResizeMainWindow = [this] { ++resizes_; };
    }
    void TearDown() override {
        // Cleared before the fixture goes away, because the hook's lambda captures this fixture.
        setupHooks().ResizeMainWindow = nullptr;
        qunsetenv("QUILLBOX_HOME");
        ResetConfiguration();
        ResetInterfaceTexts();
        ResetProgramState();
    }
    void Put(const char* name, const QByteArray& bytes) { WriteBytes(home_.Path(QLatin1String(name)), bytes); }

    // Kept as bytes so that refused installs can be checked byte for byte against the active
    // files.
    const QByteArray active_ = ReadBytes(FixturePath(QStringLiteral("config/minimal.xml")));
    const QByteArray french_ = ReadBytes(FixturePath(QStringLiteral("config/french_interface.xml")));
    const QByteArray activeTips_ = "<Tips><Tip>active</Tip></Tips>";
    const QByteArray sportTips_ = "<Tips><Tip>sport</Tip></Tips>";
    test::ScratchDir home_;
    ScriptedPrompts prompts_;
    ScopedAppPrompts scoped_{prompts_};
    int resizes_ = 0;
};

TEST_F(SelectConfiguration, SetsAreListedByTheirNamesLessPrefixAndExtension) {
    for (const char* name : {"Quillbox-Sport.xml", "Quillbox-Politics.xml", "Quillbox-Sport.bak", "Quillbox-abc",
                             "Quillbox-.xml", "Quillbox-zeta.txt", "Quillbox_Misc.xml", "quillbox-lower.xml",
                             "TipOfTheDay-Hiver.xml", "TipOfTheDay-Sport.xml", "TipOfTheDay.bak", ".Quillbox-Hidden.xml"})
        Put(name, "<x/>");
    QDir(home_.Path()).mkdir(QStringLiteral("Quillbox-Folder.xml"));
    QFile::link(home_.Path(QStringLiteral("Quillbox-Politics.xml")), home_.Path(QStringLiteral("Quillbox-Link.xml")));

    // Only names starting with the exact, case-sensitive prefix and a non-empty set name are
    // listed. Hidden files, directories, "Quillbox-.xml" and "Quillbox-abc" are left out. A link
    // is listed, and "Sport" appears twice, once from .xml and once from .bak, in sorted order.
    EXPECT_EQ(ListSetNames(home_.Path(), kConfigurationSetPrefix),
              (QStringList{"Link", "Politics", "Sport", "Sport", "zeta"}));
    EXPECT_EQ(ListSetNames(home_.Path(), kTipsSetPrefix), (QStringList{"Hiver", "Sport"}));

    struct Case {
        const char* file;
        const char* name;
    };
    // SetNameOf strips the prefix and only the last extension, so "a.b.c.xml" gives "a.b.c". A
    // name without a dot, or with another prefix, gives an empty name.
    for (const Case& c : {Case{"Quillbox-Sport.xml", "Sport"}, Case{"Quillbox-Sport.bak", "Sport"},
                          Case{"Quillbox-a.b.c.xml", "a.b.c"}, Case{"Quillbox-abcd", ""}, Case{"Quillbox-abc", ""},
                          Case{"Quillbox.xml", ""}, Case{"TipOfTheDay-Sport.xml", ""}}) {
        EXPECT_EQ(SetNameOf(QLatin1String(c.file), kConfigurationSetPrefix), QLatin1String(c.name)) << c.file;
    }
}

TEST_F(SelectConfiguration, TheWindowOpensWithItsCaptionsAndNothingChosen) {
    Put("Quillbox-Sport.xml", french_);
    Put("TipOfTheDay-Sport.xml", sportTips_);
    gTxtToolsConfigurationQuillbox = QStringLiteral("Choisir la configuration");
    gTxtToolsConfigurationTipOfTheDay.clear();  // shown even when empty
    gTxtCancel = QStringLiteral("Annuler");
    frmSelectConfiguration window;
    EXPECT_EQ(window.lblQuillbox->text(), QStringLiteral("Choisir la configuration"));
    EXPECT_EQ(window.lblTipOfTheDay->text(), QString());
    EXPECT_EQ(window.cmdCancel->text(), QStringLiteral("Annuler"));
    EXPECT_EQ(Entries(window.lstQuillbox), QStringList{"Sport"});
    // Nothing is chosen at opening, and OK stays enabled only while a row is selected.
    EXPECT_EQ(window.lstQuillbox->currentRow(), -1);
    EXPECT_FALSE(window.cmdOK->isEnabled());

    Choose(window.lstQuillbox, QStringLiteral("Sport"));
    EXPECT_TRUE(window.cmdOK->isEnabled());
    window.lstQuillbox->clearSelection();
    EXPECT_FALSE(window.cmdOK->isEnabled());
    // Cancel copies nothing and loads nothing: the active bytes are unchanged and there is no
    // resize.
    window.cmdCancel->click();
    EXPECT_EQ(ReadBytes(gConfigurationPath), active_);
    EXPECT_EQ(resizes_, 0);
}

// OK copies both sets and loads the configuration at once: the language comes from the new file,
// the window is resized once, and no box appears.
TEST_F(SelectConfiguration, AGoodSetBecomesTheActiveOneAndIsLoadedAtOnce) {
    Put("Quillbox-Sport.xml", french_);
    Put("TipOfTheDay-Sport.xml", sportTips_);
    frmSelectConfiguration window;
    Choose(window.lstQuillbox, QStringLiteral("Sport"));
    Choose(window.lstQuillboxTipOfTheDay, QStringLiteral("Sport"));
    window.cmdOK->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(ReadBytes(gConfigurationPath), french_);
    EXPECT_EQ(ReadBytes(gTipOfTheDayPath), sportTips_);
    EXPECT_EQ(gConfigurationLanguage, QStringLiteral("Fran\u00e7ais"));
    EXPECT_EQ(LastConfigurationError(), QString());
    EXPECT_EQ(resizes_, 1);
    EXPECT_TRUE(prompts_.Messages().isEmpty());
}

// With only tips chosen, the configuration file is not touched or reloaded, so the language stays
// empty and there is no resize.
TEST_F(SelectConfiguration, TipsAloneAreCopiedAndNothingIsReloaded) {
    Put("Quillbox-Sport.xml", french_);
    Put("TipOfTheDay-Sport.xml", sportTips_);
    frmSelectConfiguration window;
    Choose(window.lstQuillboxTipOfTheDay, QStringLiteral("Sport"));
    window.cmdOK->click();
    EXPECT_EQ(ReadBytes(gTipOfTheDayPath), sportTips_);
    EXPECT_EQ(ReadBytes(gConfigurationPath), active_);
    EXPECT_EQ(gConfigurationLanguage, QString());  // never loaded
    EXPECT_EQ(resizes_, 0);
}

// Both stored files are missing: the two reasons come in the order of the copies, tips first.
TEST_F(SelectConfiguration, BothChosenCopyTheTipsFirst) {
    // Called directly with set names whose files do not exist in the folder.
    const SetChoiceResult result = InstallChosenSets(home_.Path(), QStringLiteral("Gone"), QStringLiteral("Gone"));
    ASSERT_EQ(result.errors.size(), 2);
    EXPECT_TRUE(result.errors[0].contains(QStringLiteral("TipOfTheDay-Gone.xml"))) << result.errors[0].toStdString();
    EXPECT_TRUE(result.errors[1].contains(QStringLiteral("Quillbox-Gone.xml"))) << result.errors[1].toStdString();
    // With no source to copy, neither active file is changed.
    EXPECT_EQ(ReadBytes(gTipOfTheDayPath), activeTips_);
    EXPECT_EQ(ReadBytes(gConfigurationPath), active_);
}

// Each refused set keeps the active files byte for byte and names its reason in a box; the
// active configuration is then read again, unchanged.
TEST_F(SelectConfiguration, ASetThatCannotBeInstalledLeavesTheActiveFileAndSaysWhy) {
    // "Broken" is not well-formed XML, and "Partial" is well formed but its refusal names Story.
    // "Orphan" is listed from its .bak file, but the install asks for Quillbox-Orphan.xml, which
    // is absent.
    Put("Quillbox-Broken.xml", "<Quillbox><Metadata/>");
    Put("Quillbox-Partial.xml", "<Quillbox><FTPTransmission/><Metadata/></Quillbox>");
    Put("Quillbox-Orphan.bak", active_);
    Put("Quillbox-Good.xml", french_);
    Put("TipOfTheDay-Good.xml", sportTips_);
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c : {Case{"Broken", "Quillbox-Broken.xml"}, Case{"Partial", "Story"},
                          Case{"Orphan", "Quillbox-Orphan.xml"}}) {
        SCOPED_TRACE(c.name);
        // Each round clears the recorded boxes and queues one OK for the single expected box.
        prompts_.Clear();
        prompts_.Answer(PromptAnswer::OK);
        frmSelectConfiguration window;
        Choose(window.lstQuillbox, QLatin1String(c.name));
        window.cmdOK->click();
        EXPECT_EQ(ReadBytes(gConfigurationPath), active_);
        ASSERT_EQ(prompts_.Messages().size(), 1);
        EXPECT_EQ(prompts_.Messages().front().icon, MessageIcon::Critical);
        EXPECT_TRUE(prompts_.Messages().front().text.contains(QLatin1String(c.reason)))
            << prompts_.Messages().front().text.toStdString();
        // The error is empty afterwards because the unchanged active configuration is read again
        // without fault.
        EXPECT_EQ(LastConfigurationError(), QString());
    }

    // A write that fails (a full disk) leaves both active files whole.
    prompts_.Clear();
    // Two answers: one box for each file whose write fails.
    prompts_.Answer(PromptAnswer::OK).Answer(PromptAnswer::OK);
    {
        // The full disk lasts only for this block, so the reads below work again.
        test::FullDiskScope fullDisk;
        frmSelectConfiguration window;
        Choose(window.lstQuillbox, QStringLiteral("Good"));
        Choose(window.lstQuillboxTipOfTheDay, QStringLiteral("Good"));
        window.cmdOK->click();
    }
    EXPECT_EQ(ReadBytes(gConfigurationPath), active_);
    EXPECT_EQ(ReadBytes(gTipOfTheDayPath), activeTips_);
    ASSERT_EQ(prompts_.Messages().size(), 2);
    for (const RecordedPrompt& box : prompts_.Messages())
        EXPECT_TRUE(box.text.contains(QStringLiteral("space"), Qt::CaseInsensitive)) << box.text.toStdString();
}

}  // namespace
}  // namespace qb
