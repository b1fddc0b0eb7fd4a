// Two workstations send stories of the same names, with photos of the same names, to a third one's
// folder while that one lists the folder without pause. The senders are this test program started
// again on the child case below; the test itself is the receiving workstation.
#include <QDir>
#include <QFile>
#include <QSet>

#include <iostream>

#include "core/config_metadata_fields.h"
#include "core/config_transmission.h"
#include "platform/files/paths.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/xml/xml_document.h"
#include "workflow/peer_workstation.h"
#include "workflow/shared_folders.h"
#include "workflow/workflow_fixture.h"

namespace qb {
namespace {

const char kRootVariable[] = "QB_TEST_WORKFLOW_ROOT";
const char kSenderVariable[] = "QB_TEST_WORKSTATION";
const QString kDesk = QStringLiteral("Desk");  // the receiving workstation's folder
constexpr int kStories = 40;
constexpr int kPhotos = 2;

QString StoryName(int n) {
    return QStringLiteral("round%1.xml").arg(n, 2, 10, QLatin1Char('0'));
}
QString PhotoName(int n, int photo) {
    return QStringLiteral("round%1-%2.jpg").arg(n, 2, 10, QLatin1Char('0')).arg(photo);
}
// Each sender's photos differ from the other's: a story beside the other sender's photo shows.
// They are large enough that a half-written one shows too.
QByteArray PhotoBytes(const QString& sender, int n, int photo) {
    return (sender + u' ' + PhotoName(n, photo)).toLatin1().repeated(4000);
}
QString Author(const QString& sender) {
    return QStringLiteral("Writer ") + sender;
}

QByteArray StagedStory(const QString& source, int n) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Story>\r\n<Metadata><OriginalPath Name=\"" +
                     source.toUtf8() + "\"/></Metadata>\r\n<Body><TextBox6>" +
                     QByteArray("A paragraph of the story.<p/>").repeated(200) + "</TextBox6></Body>\r\n<Images>";
    for (int photo = 1; photo <= kPhotos; ++photo)
        xml += "<ImageBag><Image href=\"" + PhotoName(n, photo).toLatin1() + "\"/><Caption>c</Caption></ImageBag>";
    return xml + "</Images>\r\n</Story>\r\n";
}

// One sender: stages every story with its photos, waits for the start, sends them all to the
// desk, answers No to any question about a file waiting there, and names the stories that went.
class WorkflowSendingWorkstation : public test::WorkflowWindowTest {};

TEST_F(WorkflowSendingWorkstation, DISABLED_SendsEveryStory) {
    const QString sender = qEnvironmentVariable(kSenderVariable);
    const QString root = qEnvironmentVariable(kRootVariable);
    ASSERT_FALSE(sender.isEmpty());
    gAuthor = Author(sender);
    gDisplayLogsVisible = true;
    gWorkflowDirectory = root;
    gLogsEnabled = true;
    gLogsFolder = scratch_.Path(QStringLiteral("Logs")) + u'/';
    QDir().mkpath(gLogsFolder);
    gPreferredUserCount = 1;
    gPreferredUserNames = {QString(), kDesk};
    gPreferredUserTypes = {QString(), QStringLiteral("U")};
    QDir().mkpath(scratch_.Path(QStringLiteral("home")));
    for (int n = 0; n < kStories; ++n) {
        const QString source = scratch_.Path(QStringLiteral("home/") + StoryName(n));
        test::WriteBytes(source, "<Story/>");
        Stage(StoryName(n), StagedStory(source, n));
        for (int photo = 1; photo <= kPhotos; ++photo) Stage(PhotoName(n, photo), PhotoBytes(sender, n, photo));
        prompts_.Answer(PromptAnswer::No);
    }
    prompts_.SetUnexpectedHandler([](const QString&) {});  // the questions asked depend on the race
    frmWorkflow& w = Open();
    w.treeUsers->setCurrentItem(w.treeUsers->topLevelItem(0)->child(0));

    std::cout << "READY" << std::endl;
    while (!QFile::exists(root + QStringLiteral("/go"))) {
    }
    w.cmdUpload_Click();

    // A story that went has left the send folder and given the user's file its ".bml" name; one
    // that did not is still listed with its photos, its user's file untouched.
    QStringList sent;
    for (int n = 0; n < kStories; ++n) {
        const QString name = StoryName(n);
        const QString source = scratch_.Path(QStringLiteral("home/") + name);
        const bool went = !QFile::exists(gSendFolder + name);
        if (went) {
            sent << name;
            EXPECT_FALSE(QFile::exists(source)) << name.toStdString();
            EXPECT_FALSE(QFile::exists(gSendFolder + PhotoName(n, 1))) << name.toStdString();
        } else {
            EXPECT_EQ(test::ReadBytes(source), QByteArray("<Story/>")) << name.toStdString();
            EXPECT_EQ(test::ReadBytes(gSendFolder + name), StagedStory(source, n)) << name.toStdString();
            for (int photo = 1; photo <= kPhotos; ++photo)
                EXPECT_EQ(test::ReadBytes(gSendFolder + PhotoName(n, photo)), PhotoBytes(sender, n, photo));
            EXPECT_FALSE(w.treeUpload->findItems(name, Qt::MatchExactly).isEmpty()) << name.toStdString();
            EXPECT_TRUE(w.txtStory->Text().contains(name + QStringLiteral(" - not sent"))) << name.toStdString();
        }
    }
    EXPECT_EQ(w.treeUpload->topLevelItemCount(), kStories - sent.size());
    std::cout << "RESULT:" << sent.join(u',').toStdString() << std::endl;
}

class TwoWorkstationsSend : public ::testing::Test {
protected:
    QString Desk() const { return root_.Path(kDesk); }

    // What the desk holds now: every story listed parses, names one sender, and has that sender's
    // photos beside it. Returns false after reporting the first fault.
    bool DeskIsWhole(QSet<QString>& seen) {
        for (const QString& name : ListFiles(Desk(), QStringLiteral("*.xml"))) {
            XmlDocument story;
            if (!story.load(JoinPath(Desk(), name))) {
                ADD_FAILURE() << name.toStdString() << " does not parse: " << story.parseError().reason.toStdString();
                return false;
            }
            const QString author = story.selectSingleNode(QStringLiteral("/Story/Metadata/LastSaveAuthor")).text();
            const QString sender = author.mid(author.lastIndexOf(u' ') + 1);
            if (author != Author(QStringLiteral("A")) && author != Author(QStringLiteral("B"))) {
                ADD_FAILURE() << name.toStdString() << " names no sender: " << author.toStdString();
                return false;
            }
            const int n = name.mid(5, 2).toInt();
            const QList<XmlNode> images = story.selectNodes(QStringLiteral("/Story/Images/ImageBag/Image"));
            if (images.size() != kPhotos) {
                ADD_FAILURE() << name.toStdString() << " has " << images.size() << " photos";
                return false;
            }
            for (int photo = 1; photo <= kPhotos; ++photo) {
                const QString href = images[photo - 1].attribute(QStringLiteral("href")).value_or(QString());
                const QString beside = JoinPath(Desk(), FileNameOf(href));
                if (test::ReadBytes(beside) != PhotoBytes(sender, n, photo)) {
                    ADD_FAILURE() << name.toStdString() << " from " << sender.toStdString() << ": "
                                  << FileNameOf(href).toStdString() << " missing or not the sender's";
                    return false;
                }
            }
            seen << name;
        }
        return true;
    }

    test::ScratchDir root_;
};

TEST_F(TwoWorkstationsSend, TheReceiverSeesOnlyWholeStoriesAndNoSendersStoryIsLost) {
    QDir().mkpath(Desk());
    test::PeerWorkstation a;
    test::PeerWorkstation b;
    const QString child = QStringLiteral("WorkflowSendingWorkstation.DISABLED_SendsEveryStory");
    ASSERT_TRUE(a.Start(child, {{kRootVariable, root_.Path()}, {kSenderVariable, QStringLiteral("A")}}));
    ASSERT_TRUE(b.Start(child, {{kRootVariable, root_.Path()}, {kSenderVariable, QStringLiteral("B")}}));
    ASSERT_TRUE(a.WaitFor(QStringLiteral("READY"))) << a.Output().toStdString();
    ASSERT_TRUE(b.WaitFor(QStringLiteral("READY"))) << b.Output().toStdString();
    test::WriteBytes(root_.Path(QStringLiteral("go")), QByteArray());

    QSet<QString> seen;
    int looks = 0;
    while (a.Running() || b.Running()) {
        a.Poll();
        b.Poll();
        ASSERT_TRUE(DeskIsWhole(seen));
        ++looks;
    }
    ASSERT_TRUE(DeskIsWhole(seen));
    const QString resultA = a.Result();
    const QString resultB = b.Result();
    EXPECT_TRUE(a.Passed()) << a.Output().toStdString();
    EXPECT_TRUE(b.Passed()) << b.Output().toStdString();

    // Of each name one sender's story went and lies in the desk; the other's stays to be sent.
    const QStringList listA = resultA.isEmpty() ? QStringList() : resultA.split(u',');
    const QStringList listB = resultB.isEmpty() ? QStringList() : resultB.split(u',');
    const QSet<QString> sentA(listA.begin(), listA.end());
    const QSet<QString> sentB(listB.begin(), listB.end());
    EXPECT_FALSE(sentA.intersects(sentB)) << "one story replaced the other's";
    for (int n = 0; n < kStories; ++n) {
        const QString name = StoryName(n);
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(sentA.contains(name) || sentB.contains(name)) << "neither sender's story went";
        XmlDocument story;
        ASSERT_TRUE(story.load(JoinPath(Desk(), name)));
        EXPECT_EQ(story.selectSingleNode(QStringLiteral("/Story/Metadata/LastSaveAuthor")).text(),
                  Author(sentA.contains(name) ? QStringLiteral("A") : QStringLiteral("B")));
    }
    EXPECT_EQ(seen.size(), kStories);
    EXPECT_GT(looks, 1);
    // No half-written file was left behind in the desk.
    for (const QString& name : QDir(Desk()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(IsHiddenName(name)) << name.toStdString();
    std::cout << "A sent " << sentA.size() << ", B sent " << sentB.size() << "; the desk was listed " << looks
              << " times" << std::endl;
}

}  // namespace
}  // namespace qb
