#pragma once

#include <QDir>
#include <QFile>

#include "core/config_metadata_fields.h"
#include "core/config_workflow.h"
#include "workflow/take_in.h"
#include "workflow_fixture.h"

namespace qb::test {

// A story as it waits in a workflow folder: Metadata holding `metadata` (no Metadata element when
// it is null), one part, its photo and file references, and Logs holding `logs` (none when null).
inline QByteArray WaitingStory(const QString& metadata, const QStringList& photos = {},
                               const QStringList& files = {}, const QString& logs = QString()) {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Story>\r\n");
    if (!metadata.isNull())
        xml += QStringLiteral("<Metadata>") + metadata + QStringLiteral("</Metadata>\r\n");
    xml += QStringLiteral("<Body><TextBox0 CharCount=\"12\" WordCount=\"2\">Harbour news</TextBox0></Body>\r\n");
    xml += AttachmentElements(photos, files);
    if (!logs.isNull())
        xml += QStringLiteral("<Logs>") + logs + QStringLiteral("</Logs>\r\n");
    return (xml + QStringLiteral("</Story>\r\n")).toLatin1();
}

inline const QString kSenderMetadata =
    QStringLiteral("<Author>paul</Author><LastSaveAuthor>paul</LastSaveAuthor><Form>Brief</Form>");

// The workflow folders jane, desk and sport, personal and tracking folders under `base`; tracking on.
inline void UseTakeInFolders(const QString& base) {
    gWorkflowDirectory = base + QStringLiteral("/Workflow");
    for (const char* folder : {"jane", "desk", "sport"})
        QDir().mkpath(gWorkflowDirectory + QLatin1Char('/') + QLatin1String(folder));
    gPersonalTextsDirectory = base + QStringLiteral("/Texts");
    gPersonalImagesDirectory = base + QStringLiteral("/Images");
    gTrackingTextsDirectory = base + QStringLiteral("/Tracking/Texts");
    gTrackingImagesDirectory = base + QStringLiteral("/Tracking/Images");
    for (const QString& folder : {gPersonalTextsDirectory, gPersonalImagesDirectory, gTrackingTextsDirectory,
                                  gTrackingImagesDirectory})
        QDir().mkpath(folder);
    gTrackingEnabled = true;
}

// Every file of the folder, hidden ones included, by name.
inline QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The user "jane" of the group "desk", with the workflow folders jane, desk and sport, personal
// and tracking folders, tracking on, and the desktop trash, all in the scratch folder.
class TakeInTest : public WorkflowWindowTest {
protected:
    void SetUp() override {
        WorkflowWindowTest::SetUp();
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(scratch_.Path(QStringLiteral("Data"))));
        gAuthor = QStringLiteral("jane");
        gGroup = QStringLiteral("desk");
        UseFolders(scratch_.Path());
    }
    void TearDown() override {
        savedDataHome_.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", savedDataHome_);
        WorkflowWindowTest::TearDown();
    }

    static void UseFolders(const QString& base) { UseTakeInFolders(base); }

    static QString Inbox(const QString& folder = QStringLiteral("jane")) {
        return gWorkflowDirectory + QLatin1Char('/') + folder;
    }
    static void Wait(const QString& name, const QByteArray& bytes, const QString& folder = QStringLiteral("jane")) {
        WriteBytes(Inbox(folder) + QLatin1Char('/') + name, bytes);
    }
    static QStringList FilesIn(const QString& folder) { return test::FilesIn(folder); }

    TakeInResult Take(const QString& name, TakeInVariant variant = TakeInVariant::Receive,
                      const QString& folder = QStringLiteral("jane")) {
        const QString source = variant == TakeInVariant::Receive ? Inbox(folder) : Inbox(folder) + QLatin1Char('/');
        return TakeInWorkflowStory(name, Inbox(folder) + QLatin1Char('/') + name, source, variant, counters_,
                                   QStringLiteral("Receive stories"));
    }

    WorkflowTakeInCounters counters_;
    QByteArray savedDataHome_;
};

}  // namespace qb::test
