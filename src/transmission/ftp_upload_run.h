#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <optional>

class QThread;
class QTreeWidget;
class QTreeWidgetItem;

namespace qb {

// The send list in the order an upload takes it: the tree's nodes in their order (each story
// followed by its photos and files), or the other way round, from the last to the first, for a
// server whose format is exactly "MileniumInsert" (each story's files and photos then go before
// the story).
QList<QTreeWidgetItem*> UploadOrder(const QTreeWidget& tree, const QString& exportFormat);

// Where a photo or file goes on the server: folder & "/" & name, or the bare name without folder.
QString RemoteItemPath(const QString& folder, const QString& name);

// The previous-version name of a story: its path up to the last "." of its file name followed by
// ".bml"; "" for a file name without "." (or with a leading "." only).
QString BmlPathOf(const QString& path);

// One upload of the frmFTP window, from the click to its end.
struct FtpUploadRun {
    QList<QTreeWidgetItem*> nodes;
    int next = 0;  // the position of the next node to send
    QString author;
    QString host;
    QString format;
    QString imagesFolder;
    QString logsFolder;
    bool logs = false;  // the day's log is written
    bool cancel = false;
    QString lostCharacters;  // the last story whose export could not write every character, and what it lost

    // The item moving now.
    QTreeWidgetItem* node = nullptr;
    QElapsedTimer clock;
    bool story = false;
    QString stagedPath;  // the staged story
    std::optional<QByteArray> stagedBytes;  // its bytes before its writer ran
    QThread* transfer = nullptr;
    bool transferred = false;  // written by the transfer's thread before it finishes
};

}  // namespace qb
