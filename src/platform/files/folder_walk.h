#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/xml/xml_document.h"

namespace qb {

// A walk through folders on a thread of its own, reading each file met into a row.
//
// Each folder is walked depth first: a folder's files, in the order the file system lists them,
// before its sub-folders, each sub-folder whole before the next. Sub-folders whose name begins
// with "." are skipped; a folder met twice (a link back up the tree) is walked once. Only regular
// files are met: a pipe or a device named like a document is never opened. The files are listed on
// the walk's thread and read on reader threads, one or several side by side, each with an XML
// document of its own; rows, progress and the end are delivered on the thread the walk was made
// on, in walk order whatever the number of readers. A walk can be cancelled, and a second walk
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
    // How many threads read the files side by side. With more than one, the reader is called on
    // several threads at once and must be safe so.
    int readers = 1;
};

// A folder as the walk takes it: the configuration's separators made native, a trailing
// separator dropped (the root folder "/" stays); "" for an empty setting, which is never walked.
QString WalkFolderPath(const QString& folder);

namespace detail {

// The walking itself, without the thread: calls `meet` for each file in walk order until it
// returns false or `cancel` is set.
void WalkFolders(const QStringList& folders, const FolderWalkOptions& options, const std::atomic<bool>& cancel,
                 const std::function<void(FolderWalkFile)>& meet);

// The readers of one walk. The walk adds the files in walk order; each reader thread takes the
// next file not yet taken, reads it with its own document, and leaves its row in the file's place;
// the walk takes the rows back from the front, so that they leave in the order the files came.
template <class Row>
class FolderReaders {
public:
    using Reader = std::function<std::optional<Row>(const FolderWalkFile&, XmlDocument&)>;

    FolderReaders(int count, Reader reader, const std::atomic<bool>& cancel)
        : reader_(std::move(reader)), cancel_(cancel) {
        // The documents are made here, on the thread that starts the walk, so that the XML
        // library is set up before any reader uses it.
        std::vector<XmlDocument> documents(static_cast<std::size_t>(count < 1 ? 1 : count));
        for (XmlDocument& document : documents)
            threads_.emplace_back(&FolderReaders::Work, this, std::move(document));
    }
    ~FolderReaders() { End(); }
    FolderReaders(const FolderReaders&) = delete;
    FolderReaders& operator=(const FolderReaders&) = delete;

    // Never waits: the walk itself keeps the number of files ahead in bounds.
    void Add(FolderWalkFile file) {
        {
            const std::lock_guard lock(mutex_);
            files_.push_back(Place{std::move(file), std::nullopt, false});
        }
        workAdded_.notify_one();
    }

    // Files added and not yet taken back.
    std::size_t Ahead() {
        const std::lock_guard lock(mutex_);
        return files_.size();
    }

    // Takes the rows of the files read at the front, in order, and counts the files taken. With
    // `wait`, first waits until the front file is read, unless the walk is cancelled meanwhile.
    int TakeRead(QList<Row>& rows, bool wait) {
        std::unique_lock lock(mutex_);
        if (wait)
            frontRead_.wait(lock, [this] { return cancel_ || (!files_.empty() && files_.front().read); });
        int taken = 0;
        while (!files_.empty() && files_.front().read) {
            if (files_.front().row)
                rows.append(std::move(*files_.front().row));
            files_.pop_front();
            --nextToRead_;  // a place read was taken by a reader: it lay before the next to read
            ++taken;
        }
        return taken;
    }

    // Wakes every thread that waits, to see that the walk is cancelled.
    void Wake() {
        { const std::lock_guard lock(mutex_); }
        workAdded_.notify_all();
        frontRead_.notify_all();
    }

    // The readers leave once the files they are reading are read; returns when all have.
    void End() {
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        workAdded_.notify_all();
        for (std::thread& thread : threads_) {
            if (thread.joinable())
                thread.join();
        }
    }

private:
    struct Place {
        FolderWalkFile file;
        std::optional<Row> row;
        bool read = false;
    };

    void Work(XmlDocument document) {
        std::unique_lock lock(mutex_);
        for (;;) {
            workAdded_.wait(lock, [this] { return cancel_ || ending_ || nextToRead_ < files_.size(); });
            if (cancel_ || nextToRead_ >= files_.size())
                return;
            // A place keeps its address while the deque grows at the back, and the walk removes
            // only places already read.
            Place& place = files_[nextToRead_++];
            lock.unlock();
            std::optional<Row> row = reader_(place.file, document);
            lock.lock();
            place.row = std::move(row);
            place.read = true;
            if (&place == &files_.front())
                frontRead_.notify_one();
        }
    }

    const Reader reader_;
    const std::atomic<bool>& cancel_;
    std::mutex mutex_;
    std::condition_variable workAdded_;
    std::condition_variable frontRead_;
    std::deque<Place> files_;     // from the oldest file not yet taken back, in walk order
    std::size_t nextToRead_ = 0;  // the place in files_ of the first file no reader has taken
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace detail

template <class Row>
class FolderWalk {
public:
    // Reads one file on a reader thread; nothing when the file gives no row. It must not touch
    // widgets, prompts or program-wide state that the user interface changes, nor, with several
    // readers, state of its own that is not safe to share between threads.
    using Reader = std::function<std::optional<Row>(const FolderWalkFile&, XmlDocument&)>;
    using RowsHandler = std::function<void(const QList<Row>&)>;
    using ProgressHandler = std::function<void(int filesMet, int rowsFound)>;
    using FinishedHandler = std::function<void(bool cancelled)>;

    FolderWalk() : context_(std::make_unique<QObject>()) {}
    // A running walk is cancelled and its thread waited for; what it found is dropped.
    ~FolderWalk() {
        Cancel();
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
        readers_ = std::make_unique<detail::FolderReaders<Row>>(options.readers, std::move(reader), cancel_);
        thread_ = std::thread(&FolderWalk::Run, this, folders, std::move(options));
        return true;
    }
    // The walk stops once the files being read are read; the end is delivered as cancelled, after
    // every reader thread has ended.
    void Cancel() {
        cancel_ = true;
        if (readers_)
            readers_->Wake();
    }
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
    // How far the listing may run ahead of the rows handed on: enough to keep every reader busy
    // past one slow file, little enough that a huge folder is never held in memory whole.
    static constexpr std::size_t kFilesAhead = 1024;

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

    // Lists the folders and hands the files to the readers; as the listing goes, and whenever the
    // readers are as far ahead as they may be, passes on the rows read so far, in walk order.
    void Run(QStringList folders, FolderWalkOptions options) {
        detail::FolderReaders<Row>& readers = *readers_;
        QList<Row> batch;
        int filesMet = 0;
        int rowsFound = 0;
        QElapsedTimer sinceDelivery;
        sinceDelivery.start();
        const auto take = [&](bool wait) {
            const qsizetype before = batch.size();
            const int taken = readers.TakeRead(batch, wait);
            filesMet += taken;
            rowsFound += static_cast<int>(batch.size() - before);
            if (batch.size() >= kBatchRows || (taken > 0 && sinceDelivery.elapsed() >= kBatchMilliseconds)) {
                Deliver(std::exchange(batch, {}), filesMet, rowsFound);
                sinceDelivery.restart();
            }
        };
        detail::WalkFolders(folders, options, cancel_, [&](FolderWalkFile file) {
            while (readers.Ahead() >= kFilesAhead && !cancel_)
                take(true);
            if (cancel_)
                return;
            readers.Add(std::move(file));
            take(false);
        });
        while (readers.Ahead() > 0 && !cancel_)
            take(true);
        readers.End();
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
    std::unique_ptr<detail::FolderReaders<Row>> readers_;  // those of the last walk started; they watch cancel_
    bool running_ = false;
    QEventLoop* endLoop_ = nullptr;
    RowsHandler onRows_;
    ProgressHandler onProgress_;
    FinishedHandler onFinished_;
};

}  // namespace qb
