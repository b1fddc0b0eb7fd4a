/*
 * Tests storing sent and saved stories into a document store whose server name is a scratch
 * folder, with one folder per base. SetUp points the server global at that folder, makes the
 * Export and Tracking bases, keeps versions in both and clears the publication levels, and any
 * unscripted prompt fails the test. The tests cover the collection path built from publication
 * levels, removal of same-name documents when versions are off, the query text, messages for a
 * missing server or base, author collections for saved stories, the store made on first use for
 * localhost, and an opt-in timing check.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <iostream>

#include "core/config_workflow.h"
#include "core/globals.h"
#include "platform/docbase/doc_base.h"
#include "platform/prompts/scripted_prompts.h"
#include "support/test_support.h"
#include "texts/message_texts.h"
#include "workflow/textml_storage.h"
#include "workflow/workflow_services.h"

namespace qb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class TextMLStorage : public ::testing::Test {
protected:
    void SetUp() override {
        gAppVersion = QStringLiteral("1.0.0");
        QDir().mkpath(Store());
        gTextMLServerName = Store();
        gTextMLExportDocBaseName = QStringLiteral("Export");
        gTextMLTrackingDocBaseName = QStringLiteral("Tracking");
        QDir().mkpath(Store() + QStringLiteral("/Export"));
        QDir().mkpath(Store() + QStringLiteral("/Tracking"));
        gTextMLExportKeepVersions = true;
        gTextMLTrackingKeepVersions = true;
        gPublicationLevels = {};
        // A prompt with no scripted answer becomes a test failure that names it.
        prompts_.SetUnexpectedHandler([](const QString& d) { ADD_FAILURE() << "unscripted prompt: " << d.toStdString(); });
    }
    QString Store() const { return scratch_.Path(QStringLiteral("store")); }
    // Opens a fresh connection on each call, so a test sees what StoreExportInTextML wrote through
    // its own connection.
    std::unique_ptr<DocBase> Base(const QString& name) { return ConnectDocServer(Store())->OpenBase(name); }

    test::ScratchDir scratch_;
    ScriptedPrompts prompts_;
    ScopedAppPrompts scoped_{prompts_};
};

// Levels are taken in order up to the first empty one, each becoming one collection, so {"Daily",
// "", "Sport"} gives "/Daily/". A slash is escaped as %2F and ".." becomes "%2E.".
TEST_F(TextMLStorage, ExportCollectionsFollowThePublicationLevelsUpToTheFirstEmptyOne) {
    struct Case {
        std::array<QString, 4> levels;
        QString path;
    };
    const QList<Case> cases = {
        {{}, QStringLiteral("/")},
        {{QStringLiteral("Daily"), QString(), QStringLiteral("Sport")}, QStringLiteral("/Daily/")},
        {{QStringLiteral("Daily"), QStringLiteral("News"), QStringLiteral("Sport"), QStringLiteral("Foot")},
         QStringLiteral("/Daily/News/Sport/Foot/")},
        {{QStringLiteral("A/B"), QStringLiteral("..")}, QStringLiteral("/A%2FB/%2E./")},
    };
    for (const Case& c : cases) EXPECT_EQ(ExportCollectionPath(c.levels), c.path);

    // A level holding "/" or ".." stays one collection inside the store.
    gPublicationLevels = {QStringLiteral("A/B"), QStringLiteral("..")};
    WriteBytes(scratch_.Path(QStringLiteral("send/x.xml")), "<x/>");
    ASSERT_TRUE(StoreExportInTextML(scratch_.Path(QStringLiteral("send/")), QStringLiteral("x.xml")));
    // A document lands at base folder, then collection path, then ".documents", then its name, so
    // the escaped levels stay one folder each inside Export.
    EXPECT_EQ(ReadBytes(Store() + QStringLiteral("/Export/A%2FB/%2E./.documents/x.xml")), QByteArray("<x/>"));
}

// With versions off, only the target collection's same-name document is removed, and Weekly's copy
// survives.
TEST_F(TextMLStorage, WithoutKeptVersionsOnlyTheTargetCollectionsSameNameGoes) {
    gTextMLExportKeepVersions = false;
    WriteBytes(scratch_.Path(QStringLiteral("send/x.xml")), "new");
    auto base = Base(QStringLiteral("Export"));
    ASSERT_TRUE(base->Store(base->CreateCollection(QStringLiteral("/Daily/")), QStringLiteral("x.xml"), "one", "text/xml"));
    ASSERT_TRUE(base->Store(base->CreateCollection(QStringLiteral("/Weekly/")), QStringLiteral("x.xml"), "two", "text/xml"));
    ASSERT_TRUE(base->Store(QStringLiteral("/Daily/"), QStringLiteral("x.xml"), "one again", "text/xml"));
    // Storing a name again in a collection with versions kept turns the earlier document into
    // version 1.
    EXPECT_EQ(base->Versions(QStringLiteral("/Daily/"), QStringLiteral("x.xml")), QList<int>{1});

    gPublicationLevels = {QStringLiteral("Daily")};
    ASSERT_TRUE(StoreExportInTextML(scratch_.Path(QStringLiteral("send/")), QStringLiteral("x.xml")));
    EXPECT_EQ(ReadBytes(Store() + QStringLiteral("/Export/Daily/.documents/x.xml")), QByteArray("new"));
    // The replacement removed the old document outright, so Daily's x.xml has no versions left.
    EXPECT_TRUE(base->Versions(QStringLiteral("/Daily/"), QStringLiteral("x.xml")).isEmpty());
    EXPECT_EQ(ReadBytes(Store() + QStringLiteral("/Export/Weekly/.documents/x.xml")), QByteArray("two"));

    // With versions kept again, the next store makes the replaced document version 1 instead of
    // removing it.
    gTextMLExportKeepVersions = true;
    ASSERT_TRUE(StoreExportInTextML(scratch_.Path(QStringLiteral("send/")), QStringLiteral("x.xml")));
    EXPECT_EQ(base->Versions(QStringLiteral("/Daily/"), QStringLiteral("x.xml")), QList<int>{1});
}

TEST_F(TextMLStorage, TheSameNameQueryEscapesTheName) {
    // The ampersand and less-than sign in the name are escaped as entities inside elem.
    EXPECT_EQ(SameNameQuery(QStringLiteral("a&b<c.xml")),
              QStringLiteral("<?xml version='1.0'?><query VERSION='2.0' RESULTSPACE='R1'><property NAME='name'><elem>"
                             "a&amp;b&lt;c.xml</elem></property></query>"));
}

TEST_F(TextMLStorage, AMissingServerOrBaseIsReportedByName) {
    struct Case {
        QString server;
        QString base;
        QString message;
    };
    // The cases are an unknown host, an empty server name, and the real store with an unknown
    // base. Each message ends with the name it could not use, which is empty for an empty server.
    const QList<Case> cases = {
        {QStringLiteral("dbhost.example"), QStringLiteral("Export"),
         QStringLiteral("TextML Server not defined or not running:\r\ndbhost.example")},
        {QString(), QStringLiteral("Export"), QStringLiteral("TextML Server not defined or not running:\r\n")},
        {QStringLiteral("STORE"), QStringLiteral("Nowhere"), QStringLiteral("TextML document base not defined:\r\nNowhere")},
    };
    WriteBytes(scratch_.Path(QStringLiteral("send/x.xml")), "x");
    for (const Case& c : cases) {
        prompts_.Clear();
        // "STORE" marks the case that uses the scratch store itself.
        gTextMLServerName = c.server == u"STORE" ? Store() : c.server;
        gTextMLExportDocBaseName = c.base;
        prompts_.Answer(PromptAnswer::OK);
        EXPECT_FALSE(StoreExportInTextML(scratch_.Path(QStringLiteral("send/")), QStringLiteral("x.xml")));
        ASSERT_EQ(prompts_.Messages().size(), 1);
        EXPECT_EQ(prompts_.Messages()[0].text, c.message);
        EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
        EXPECT_EQ(prompts_.Messages()[0].title, QStringLiteral("Quillbox 1.0.0"));
    }
}

// A saved story goes to the Tracking base under a collection named by its Metadata Author, with
// its slash escaped. Stories with empty Metadata or none are not stored, so Tracking holds just
// that one collection.
TEST_F(TextMLStorage, SavedStoriesGoUnderTheirAuthorAndOnlyWithOne) {
    const QString folder = scratch_.Path(QStringLiteral("stories"));
    WriteBytes(folder + QStringLiteral("/a.xml"), "<Story><Metadata><Author>J/ane</Author></Metadata></Story>");
    WriteBytes(folder + QStringLiteral("/b.xml"), "<Story><Metadata/></Story>");
    WriteBytes(folder + QStringLiteral("/c.xml"), "<Story/>");
    StoreStoryInTextML(folder, QStringLiteral("a.xml"));
    StoreStoryInTextML(folder, QStringLiteral("b.xml"));
    StoreStoryInTextML(folder, QStringLiteral("c.xml"));
    EXPECT_TRUE(QFile::exists(Store() + QStringLiteral("/Tracking/J%2Fane/.documents/a.xml")));
    EXPECT_EQ(QDir(Store() + QStringLiteral("/Tracking")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"J%2Fane"});

    WriteBytes(folder + QStringLiteral("/bad.xml"), "<Story>");
    prompts_.Answer(PromptAnswer::OK);
    StoreStoryInTextML(folder, QStringLiteral("bad.xml"));
    ASSERT_EQ(prompts_.Messages().size(), 1);
    // This parse message has a space and CRLF after "Parsing error:" and "line: " with a space,
    // which differs from the take-in message.
    EXPECT_TRUE(prompts_.Messages()[0].text.startsWith(QStringLiteral("Parsing error: \r\n") + folder +
                                                       QStringLiteral("/bad.xml\r\nline: ")));
}

// localhost maps to a store folder under the home directory named by the environment variable, and
// the base is created on first open there.
TEST_F(TextMLStorage, LocalhostIsAStoreBesideTheProgramMadeOnFirstUse) {
    qputenv("QUILLBOX_HOME", scratch_.Path(QStringLiteral("home")).toUtf8());
    QDir().mkpath(scratch_.Path(QStringLiteral("home")));
    auto server = ConnectDocServer(QStringLiteral("localhost"));
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->OpenBase(QStringLiteral("QuillboxExport")));
    EXPECT_TRUE(QFileInfo(scratch_.Path(QStringLiteral("home/TextML/QuillboxExport"))).isDir());
    // Unsetting the variable keeps later tests from using this home, and a server path that does
    // not exist gives no connection.
    qunsetenv("QUILLBOX_HOME");
    EXPECT_FALSE(ConnectDocServer(scratch_.Path(QStringLiteral("missing"))));
}

// Storing does not slow down as the base fills: the last hundred stores of 10,000 into one base,
// with same-name documents removed first, take at most twice the first hundred.
TEST_F(TextMLStorage, StoresKeepTheirPaceAsTheBaseFills) {
    // The timing run is opt-in because it stores 10,000 documents.
    if (qEnvironmentVariableIsEmpty("QB_BENCH"))
        GTEST_SKIP() << "set QB_BENCH=1 to run";
    auto base = Base(QStringLiteral("Export"));
    const QString collection = base->CreateCollection(QStringLiteral("/Daily/"));
    qint64 first = 0;
    qint64 last = 0;
    QElapsedTimer clock;
    for (int n = 0; n < 10000; ++n) {
        // Restarting the clock at 0 and 9900 makes first and last each time exactly one hundred
        // iterations.
        if (n == 0 || n == 9900) clock.start();
        const QString name = QStringLiteral("s%1.xml").arg(n);
        // Each round first removes any document found under the same name, as a real send does, so
        // lookup cost is part of the measure.
        base->Remove(base->FindByName(collection, name));
        ASSERT_TRUE(base->Store(collection, name, "<Story/>", QStringLiteral("text/xml")));
        if (n == 99) first = clock.nsecsElapsed();
        if (n == 9999) last = clock.nsecsElapsed();
    }
    std::cout << "first 100: " << first / 1000000.0 << " ms, last 100: " << last / 1000000.0 << " ms" << std::endl;
    // The last hundred may take at most twice as long as the first hundred.
    EXPECT_LE(last, 2 * first);
}

}  // namespace
}  // namespace qb
