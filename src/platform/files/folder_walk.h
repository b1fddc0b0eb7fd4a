#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "platform/xml/xml_document.h"

namespace qb {

// A walk through folders on a thread of its own, reading each file met into a row.
//
// Each folder is walked depth first: a folder's files, in the order the file system lists them,
// before its sub-folders, each sub-folder whole before the next. Sub-folders whose name begins
// with "." are skipped; a folder met twice (a link back up the tree) is walked once. Only regular
// files are met: a pipe or a device named like a document is never opened. The reader runs on the
// walk's thread with an XML document of the walk's own; rows, progress and the end are delivered
// on the thread the walk was made on, in walk order. A walk can be cancelled, and a second walk
// cannot start on the same object while one runs.

// One file the walk met.
struct FolderWalkFile {
    int root = 0;       // the index of its folder in the list the walk was started with
    QString path;       // the folder as given, then the sub-folders and the name as the file system spells them
    QString relative;   // the path without the folder and the separator after it ("2006/Match.XML")
};

struct FolderWalkOptions {
    bool subfolders = true;
    // The names of the files to meet; every regular file when not set. A file passed over is
    // not counted.
    std::function<bool(const QString& name)> acceptName;
};

// A folder as the walk takes it: the configuration's separators made native, a trailing
// separator dropped (the root folder "/" stays); "" for an empty setting, which is never walked.
QString WalkFolderPath(const QString& folder);

namespace detail {

// The walking itself, without the thread: calls `meet` for each file in walk order until it
// returns false or `cancel` is set.
void WalkFolders(const QStringList& folders, const FolderWalkOptions& options, const std::atomic<bool>& cancel,
                 const std::function<void(FolderWalkFile)>& meet);

}  // namespace detail

template <class Row>
class FolderWalk {
public:
    // Reads one file; nothing when the file gives no row. It must not touch widgets, prompts or
    // program-wide state that the user interface changes.
    using Reader = std::function<std::optional<Row>(const FolderWalkFile&, XmlDocument&)>;
    using RowsHandler = std::function<void(const QList<Row>&)>;
    using ProgressHandler = std::function<void(int filesMet, int rowsFound)>;
    using FinishedHandler = std::function<void(bool cancelled)>;

    FolderWalk() : context_(std::make_unique<QObject>()) {}
    // A running walk is cancelled and its thread waited for; what it found is dropped.
    ~FolderWalk() {
        cancel_ = true;
        Join();
    }
    FolderWalk(const FolderWalk&) = delete;
    FolderWalk& operator=(const FolderWalk&) = delete;

    void OnRows(RowsHandler handler) { onRows_ = std::move(handler); }
    void OnProgress(ProgressHandler handler) { onProgress_ = std::move(handler); }
    void OnFinished(FinishedHandler handler) { onFinished_ = std::move(handler); }

    // Walks the folders one after the other (an empty entry is skipped). False, and nothing
    // started, while a walk of this object runs.
    bool Start(const QStringList& folders, Reader reader, FolderWalkOptions options = {}) {
        if (running_)
            return false;
        Join();  // the thread of the last walk has posted its end; it is leaving
        running_ = true;
        cancel_ = false;
        thread_ = std::thread(&FolderWalk::Run, this, folders, std::move(reader), std::move(options));
        return true;
    }
    // The walk stops after the file it is reading; the end is delivered as cancelled.
    void Cancel() { cancel_ = true; }
    // From Start until the end has been delivered.
    bool IsRunning() const { return running_; }
    // Runs the event loop until the walk has ended, so that everything has been delivered.
    void WaitForEnd() {
        if (!running_)
            return;
        QEventLoop loop;
        endLoop_ = &loop;
        loop.exec();
        endLoop_ = nullptr;
    }

private:
    // Rows go to the user interface in batches: often enough to show progress, seldom enough that
    // the hand-over costs nothing next to reading the files.
    static constexpr int kBatchRows = 200;
    static constexpr qint64 kBatchMilliseconds = 100;

    void Join() {
        if (thread_.joinable())
            thread_.join();
    }

    void Deliver(QList<Row> rows, int filesMet, int rowsFound) {
        QMetaObject::invokeMethod(
            context_.get(),
            [this, rows = std::move(rows), filesMet, rowsFound] {
                if (!rows.isEmpty() && onRows_)
                    onRows_(rows);
                if (onProgress_)
                    onProgress_(filesMet, rowsFound);
            },
            Qt::QueuedConnection);
    }

    void Run(QStringList folders, Reader reader, FolderWalkOptions options) {
        XmlDocument document;
        QList<Row> batch;
        int filesMet = 0;
        int rowsFound = 0;
        QElapsedTimer sinceDelivery;
        sinceDelivery.start();
        detail::WalkFolders(folders, options, cancel_, [&](const FolderWalkFile& file) {
            ++filesMet;
            if (std::optional<Row> row = reader(file, document)) {
                batch.append(std::move(*row));
                ++rowsFound;
            }
            if (batch.size() >= kBatchRows || sinceDelivery.elapsed() >= kBatchMilliseconds) {
                Deliver(std::exchange(batch, {}), filesMet, rowsFound);
                sinceDelivery.restart();
            }
        });
        Deliver(std::exchange(batch, {}), filesMet, rowsFound);
        const bool cancelled = cancel_;
        QMetaObject::invokeMethod(
            context_.get(),
            [this, cancelled] {
                running_ = false;
                if (onFinished_)
                    onFinished_(cancelled);
                if (endLoop_ != nullptr)
                    endLoop_->quit();
            },
            Qt::QueuedConnection);
    }

    std::unique_ptr<QObject> context_;  // lives on the walk's owner's thread: deliveries run there
    std::thread thread_;
    std::atomic<bool> cancel_{false};
    bool running_ = false;
    QEventLoop* endLoop_ = nullptr;
    RowsHandler onRows_;
    ProgressHandler onProgress_;
    FinishedHandler onFinished_;
};

}  // namespace qb
