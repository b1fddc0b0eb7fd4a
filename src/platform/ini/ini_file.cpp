#include "platform/ini/ini_file.h"

#include "platform/files/atomic_write.h"
#include "platform/text/one_line.h"
#include "platform/text/text_codec.h"

#include <QFile>
#include <QHash>

#include <map>
#include <sys/stat.h>
#include <vector>

namespace qb {

namespace {

const QByteArray kUtf8ByteOrderMark("\xEF\xBB\xBF");
const QString kNewLine = QStringLiteral("\r\n");

// The blanks the profile functions trim: those of the C locale's isspace, not the no-break space.
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

QString TrimBlanks(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text.at(first))) ++first;
    while (last > first && IsBlank(text.at(last - 1))) --last;
    return text.mid(first, last - first).toString();
}

// One pair of matching quotes around the whole value is not part of it.
QString WithoutSurroundingQuotes(const QString& value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

// What a line of the file is to the profile functions.
struct LineMeaning {
    enum Kind { kOther, kSection, kEntry } kind = kOther;  // kOther: blank, comment, no "="
    QString name;   // section name or key, trimmed
    QString value;  // entry value, trimmed, quotes kept
};

LineMeaning MeaningOf(const QString& line) {
    const QString trimmed = TrimBlanks(line);
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        if (close > 0) {
            return {LineMeaning::kSection, TrimBlanks(QStringView(trimmed).mid(1, close - 1)), {}};
        }
        return {};
    }
    const qsizetype equals = trimmed.indexOf(u'=');
    if (trimmed.startsWith(u';') || equals < 0) {
        return {};
    }
    return {LineMeaning::kEntry, TrimBlanks(QStringView(trimmed).left(equals)),
            TrimBlanks(QStringView(trimmed).mid(equals + 1))};
}

QString Folded(const QString& name) { return name.toCaseFolded(); }

// The file as lines, each with the line break that ended it, so that a rewrite gives back every
// line it does not change byte for byte. The lines are kept by section, each section with an
// index of its entries, so that finding or changing a key costs the same in a file of any length.
class IniText {
public:
    struct Line {
        QString text;
        QString ending;  // "\r\n", "\n", or "" for a last line without a line break
        LineMeaning::Kind kind = LineMeaning::kOther;
        bool removed = false;
    };
    // Lines from a section header (the first line) to the next; the lines before the first
    // header form a section without a header, whose entries no one reads.
    struct Section {
        std::vector<Line> lines;
        bool headed = false;
        QHash<QString, std::vector<qsizetype>> entries;  // folded key -> its lines, in order
        qsizetype lastEntry = -1;
    };
    struct Place {
        qsizetype section = -1;
        qsizetype line = -1;
    };

    // False when an existing file cannot be read; a missing file is an empty text.
    bool Load(const QString& path) {
        QFile file(path);
        if (!file.exists()) {
            return true;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        original_ = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            return false;
        }
        utf8_ = original_.startsWith(kUtf8ByteOrderMark);
        Build(Split(utf8_ ? DecodeUtf8(original_.mid(kUtf8ByteOrderMark.size())) : DecodeWindows1252(original_)));
        return true;
    }

    QByteArray Bytes() const {
        QString text;
        for (const Section& section : sections_) {
            for (const Line& line : section.lines) {
                if (!line.removed) {
                    text += line.text + line.ending;
                }
            }
        }
        return utf8_ ? kUtf8ByteOrderMark + EncodeUtf8(text) : EncodeWindows1252(text);
    }

    const QByteArray& Original() const { return original_; }

    // The first section of that name, or -1.
    qsizetype FindSection(const QString& section) const { return sectionIndex_.value(Folded(section), -1); }

    // The first entry of `key` in the section, or a place with line -1.
    Place FindEntry(qsizetype section, const QString& key) const {
        const auto found = sections_[section].entries.constFind(Folded(key));
        if (found == sections_[section].entries.cend()) {
            return {section, -1};
        }
        return {section, found->front()};
    }

    QString ValueAt(Place place) const { return MeaningOf(LineAt(place).text).value; }

    void SetText(Place place, const QString& text) {
        Line& line = sections_[place.section].lines[place.line];
        const bool sameKey = MeaningOf(text).kind == LineMeaning::kEntry &&
                             Folded(MeaningOf(text).name) == Folded(MeaningOf(line.text).name);
        line.text = text;
        if (!sameKey) {
            Rebuild();
        }
    }

    // A new entry of the section goes after its last entry, else after the header, so that
    // comments and blank lines closing the section stay below it.
    void AddEntry(qsizetype section, const QString& key, const QString& text) {
        Section& target = sections_[section];
        const qsizetype position = target.lastEntry >= 0 ? target.lastEntry + 1 : 1;
        EndPreviousLine(section, position);
        target.lines.insert(target.lines.begin() + position, Line{text, kNewLine, LineMeaning::kEntry});
        const LineMeaning meaning = MeaningOf(text);
        if (meaning.kind != LineMeaning::kEntry || Folded(meaning.name) != Folded(key)) {
            Rebuild();  // a key that does not read back as itself: its line means something else
            return;
        }
        target.entries[Folded(key)].push_back(position);
        target.lastEntry = position;
    }

    // A new section with its one entry at the end of the file.
    void AddSection(const QString& name, const QString& key, const QString& entry) {
        EndPreviousLine(qsizetype(sections_.size()), 0);
        Section section;
        section.headed = true;
        section.lines.push_back(Line{u'[' + name + u']', kNewLine, LineMeaning::kSection});
        sections_.push_back(std::move(section));
        const LineMeaning header = MeaningOf(sections_.back().lines.front().text);
        if (header.kind != LineMeaning::kSection || Folded(header.name) != Folded(name)) {
            sections_.back().lines.push_back(Line{entry, kNewLine, MeaningOf(entry).kind});
            Rebuild();
            return;
        }
        sectionIndex_.insert(Folded(name), qsizetype(sections_.size()) - 1);
        AddEntry(qsizetype(sections_.size()) - 1, key, entry);
    }

    // Removes every entry of `key` in the section, so that no later duplicate takes its place.
    void RemoveEntries(qsizetype section, const QString& key) {
        Section& target = sections_[section];
        const auto found = target.entries.find(Folded(key));
        if (found == target.entries.end()) {
            return;
        }
        for (const qsizetype line : *found) {
            target.lines[line].removed = true;
        }
        target.entries.erase(found);
        while (target.lastEntry >= 0 &&
               (target.lines[target.lastEntry].removed || target.lines[target.lastEntry].kind != LineMeaning::kEntry)) {
            --target.lastEntry;
        }
    }

private:
    const Line& LineAt(Place place) const { return sections_[place.section].lines[place.line]; }

    // A line added where the line before has no line break gives that line one.
    void EndPreviousLine(qsizetype section, qsizetype position) {
        for (qsizetype s = section; s >= 0; --s) {
            if (s >= qsizetype(sections_.size())) {
                position = -1;
                continue;
            }
            std::vector<Line>& lines = sections_[s].lines;
            for (qsizetype i = (position < 0 ? qsizetype(lines.size()) : position) - 1; i >= 0; --i) {
                if (!lines[i].removed) {
                    if (lines[i].ending.isEmpty()) {
                        lines[i].ending = kNewLine;
                    }
                    return;
                }
            }
            position = -1;
        }
    }

    static std::vector<Line> Split(const QString& text) {
        std::vector<Line> lines;
        qsizetype start = 0;
        while (start < text.size()) {
            const qsizetype newline = text.indexOf(u'\n', start);
            if (newline < 0) {
                lines.push_back({text.mid(start), QString()});
                break;
            }
            const bool crlf = newline > start && text.at(newline - 1) == u'\r';
            const qsizetype textEnd = crlf ? newline - 1 : newline;
            lines.push_back({text.mid(start, textEnd - start), crlf ? kNewLine : QStringLiteral("\n")});
            start = newline + 1;
        }
        return lines;
    }

    void Build(std::vector<Line> lines) {
        sections_.assign(1, Section{});
        sectionIndex_.clear();
        for (Line& line : lines) {
            const LineMeaning meaning = MeaningOf(line.text);
            line.kind = meaning.kind;
            if (meaning.kind == LineMeaning::kSection) {
                sections_.push_back(Section{});
                sections_.back().headed = true;
                if (!sectionIndex_.contains(Folded(meaning.name))) {
                    sectionIndex_.insert(Folded(meaning.name), qsizetype(sections_.size()) - 1);  // the first counts
                }
            }
            Section& section = sections_.back();
            const qsizetype index = qsizetype(section.lines.size());
            section.lines.push_back(std::move(line));
            if (meaning.kind == LineMeaning::kEntry && section.headed) {
                section.entries[Folded(meaning.name)].push_back(index);
                section.lastEntry = index;
            }
        }
    }

    // After a change that gave a line another meaning (a key or section name that does not read
    // back as itself): the index is made again from the lines.
    void Rebuild() {
        std::vector<Line> lines;
        for (Section& section : sections_) {
            for (Line& line : section.lines) {
                if (!line.removed) {
                    lines.push_back(std::move(line));
                }
            }
        }
        Build(std::move(lines));
    }

    std::vector<Section> sections_{1};
    QHash<QString, qsizetype> sectionIndex_;  // folded name -> the first section of that name
    QByteArray original_;
    bool utf8_ = false;  // the file began with a UTF-8 byte-order mark: it stays UTF-8
};

// What a write asks for.
struct IniWrite {
    QString section;
    QString key;
    std::optional<QString> value;
};

void Apply(IniText& text, const IniWrite& write) {
    const qsizetype section = text.FindSection(write.section);
    if (!write.value) {
        if (section >= 0) {
            text.RemoveEntries(section, write.key);
        }
        return;
    }
    // A line break inside a value would start a line of its own, read back as an entry of the file.
    const QString line = write.key + u'=' + OnOneLine(*write.value);
    if (section < 0) {
        text.AddSection(write.section, write.key, line);
    } else if (const IniText::Place entry = text.FindEntry(section, write.key); entry.line >= 0) {
        text.SetText(entry, line);
    } else {
        text.AddEntry(section, write.key, line);
    }
}

std::optional<QString> Lookup(const IniText& text, const QString& section, const QString& key) {
    const qsizetype found = text.FindSection(section);
    const IniText::Place entry = found < 0 ? IniText::Place{} : text.FindEntry(found, key);
    if (entry.line < 0) {
        return std::nullopt;
    }
    QString value = WithoutSurroundingQuotes(text.ValueAt(entry));
    if (value.isEmpty()) {
        return std::nullopt;
    }
    return value;
}

// What tells one state of a file from another without reading it: a file replaced (a new
// inode), written in place (its time or size) or removed.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp Of(const QString& path) {
        struct stat info {};
        FileStamp stamp;
        if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
            return stamp;
        }
        stamp = {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
        return stamp;
    }
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

// The text of a file while a batch is open on it, with the writes made in the batch.
struct Batch {
    int depth = 0;
    bool loaded = false;
    FileStamp stamp;
    IniText text;
    std::vector<IniWrite> writes;

    // The text as the file now stands, with the batch's writes: read again (and the writes made
    // again on it) only when the file has changed since it was read. False when it cannot be read.
    bool Current(const QString& path) {
        const FileStamp now = FileStamp::Of(path);
        if (loaded && now == stamp) {
            return true;
        }
        IniText fresh;
        if (!fresh.Load(path)) {
            return false;
        }
        for (const IniWrite& write : writes) {
            Apply(fresh, write);
        }
        text = std::move(fresh);
        stamp = now;
        loaded = true;
        return true;
    }
};

// The open batches by path, for this thread.
std::map<QString, Batch>& Batches() {
    thread_local std::map<QString, Batch> batches;
    return batches;
}

Batch* OpenBatch(const QString& path) {
    const auto found = Batches().find(path);
    return found == Batches().end() ? nullptr : &found->second;
}

// Writes the text when it differs from the file it was read from.
bool Store(const QString& path, const IniText& text) {
    const QByteArray bytes = text.Bytes();
    if (bytes == text.Original() && (bytes.isEmpty() || QFile::exists(path))) {
        return true;  // nothing to write, and no empty file to create
    }
    return WriteFileAtomically(path, bytes);
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

std::optional<QString> IniFile::Read(const QString& section, const QString& key) const {
    if (Batch* batch = OpenBatch(path_)) {
        return batch->Current(path_) ? Lookup(batch->text, section, key) : std::nullopt;
    }
    IniText text;
    if (!text.Load(path_)) {
        return std::nullopt;
    }
    return Lookup(text, section, key);
}

bool IniFile::Write(const QString& section, const QString& key, const std::optional<QString>& value) {
    const IniWrite write{section, key, value};
    if (Batch* batch = OpenBatch(path_)) {
        if (!batch->Current(path_)) {
            return false;
        }
        Apply(batch->text, write);
        batch->writes.push_back(write);
        return true;
    }
    IniText text;
    if (!text.Load(path_)) {
        return false;
    }
    if (!value && text.FindSection(section) < 0) {
        return true;  // nothing to delete; a missing file is not created for it
    }
    Apply(text, write);
    return Store(path_, text);
}

IniBatch::IniBatch(QString path) : path_(std::move(path)) {
    ++Batches()[path_].depth;
}

IniBatch::~IniBatch() {
    Commit();
}

bool IniBatch::Commit() {
    const auto found = Batches().find(path_);
    if (committed_ || found == Batches().end()) {
        return ok_;
    }
    committed_ = true;
    Batch& batch = found->second;
    if (--batch.depth > 0) {
        return ok_;  // the last batch of this path to close writes
    }
    if (!batch.writes.empty()) {
        ok_ = batch.Current(path_) && Store(path_, batch.text);
    }
    Batches().erase(found);
    return ok_;
}

}  // namespace qb
