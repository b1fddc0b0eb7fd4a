#include "platform/ini/ini_file.h"

#include "platform/files/atomic_write.h"
#include "platform/text/text_codec.h"

#include <QFile>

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

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// One pair of matching quotes around the whole value is not part of it.
QString WithoutSurroundingQuotes(const QString& value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

// A line break inside a value would start a line of its own, read back as an entry of the file.
QString OnOneLine(QString value) {
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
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

// The file as lines, each with the line break that ended it, so that a rewrite gives back every
// line it does not change byte for byte.
class IniText {
public:
    struct Line {
        QString text;
        QString ending;  // "\r\n", "\n", or "" for a last line without a line break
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
        utf8_ = original_.startsWith(kUtf8ByteOrderMark);
        Split(utf8_ ? DecodeUtf8(original_.mid(kUtf8ByteOrderMark.size())) : DecodeWindows1252(original_));
        return true;
    }

    QByteArray Bytes() const {
        QString text;
        for (const Line& line : lines_) {
            text += line.text + line.ending;
        }
        return utf8_ ? kUtf8ByteOrderMark + EncodeUtf8(text) : EncodeWindows1252(text);
    }

    bool Unchanged() const { return Bytes() == original_; }

    // The first section of that name: the index of its header, or -1.
    qsizetype FindSection(const QString& section) const {
        return FindLine(0, qsizetype(lines_.size()), LineMeaning::kSection, section);
    }

    // The index after the last line of the section whose header is at `header`.
    qsizetype SectionEnd(qsizetype header) const {
        qsizetype i = header + 1;
        while (i < qsizetype(lines_.size()) && MeaningOf(lines_[i].text).kind != LineMeaning::kSection) {
            ++i;
        }
        return i;
    }

    // The first entry of `key` in the section at `header`: its index, or -1.
    qsizetype FindEntry(qsizetype header, const QString& key) const {
        return FindLine(header + 1, SectionEnd(header), LineMeaning::kEntry, key);
    }

    // Where a new entry of the section at `header` goes: after its last entry, else after the
    // header, so that comments and blank lines closing the section stay below it.
    qsizetype NewEntryPosition(qsizetype header) const {
        qsizetype position = header + 1;
        const qsizetype end = SectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            if (MeaningOf(lines_[i].text).kind == LineMeaning::kEntry) {
                position = i + 1;
            }
        }
        return position;
    }

    QString ValueAt(qsizetype index) const { return MeaningOf(lines_[index].text).value; }
    void SetText(qsizetype index, const QString& text) { lines_[index].text = text; }

    void Insert(qsizetype position, const QString& text) {
        if (position > 0 && lines_[position - 1].ending.isEmpty()) {
            lines_[position - 1].ending = kNewLine;
        }
        lines_.insert(lines_.begin() + position, Line{text, kNewLine});
    }

    void Append(const QString& text) { Insert(qsizetype(lines_.size()), text); }

    // Removes every entry of `key` in the section, so that no later duplicate takes its place.
    void RemoveEntries(qsizetype header, const QString& key) {
        for (qsizetype i = FindEntry(header, key); i >= 0; i = FindEntry(header, key)) {
            lines_.erase(lines_.begin() + i);
        }
    }

private:
    // The first line from `begin` to before `end` of that kind and name, or -1.
    qsizetype FindLine(qsizetype begin, qsizetype end, LineMeaning::Kind kind, const QString& name) const {
        for (qsizetype i = begin; i < end; ++i) {
            const LineMeaning meaning = MeaningOf(lines_[i].text);
            if (meaning.kind == kind && SameName(meaning.name, name)) {
                return i;
            }
        }
        return -1;
    }

    void Split(const QString& text) {
        qsizetype start = 0;
        while (start < text.size()) {
            const qsizetype newline = text.indexOf(u'\n', start);
            if (newline < 0) {
                lines_.push_back({text.mid(start), QString()});
                break;
            }
            const bool crlf = newline > start && text.at(newline - 1) == u'\r';
            const qsizetype textEnd = crlf ? newline - 1 : newline;
            lines_.push_back({text.mid(start, textEnd - start), crlf ? kNewLine : QStringLiteral("\n")});
            start = newline + 1;
        }
    }

    std::vector<Line> lines_;
    QByteArray original_;
    bool utf8_ = false;  // the file began with a UTF-8 byte-order mark: it stays UTF-8
};

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

std::optional<QString> IniFile::Read(const QString& section, const QString& key) const {
    IniText text;
    if (!text.Load(path_)) {
        return std::nullopt;
    }
    const qsizetype header = text.FindSection(section);
    const qsizetype entry = header < 0 ? -1 : text.FindEntry(header, key);
    if (entry < 0) {
        return std::nullopt;
    }
    QString value = WithoutSurroundingQuotes(text.ValueAt(entry));
    if (value.isEmpty()) {
        return std::nullopt;
    }
    return value;
}

bool IniFile::Write(const QString& section, const QString& key, const std::optional<QString>& value) {
    IniText text;
    if (!text.Load(path_)) {
        return false;
    }
    const qsizetype header = text.FindSection(section);
    if (!value) {
        if (header < 0) {
            return true;  // nothing to delete; a missing file is not created for it
        }
        text.RemoveEntries(header, key);
    } else {
        const QString line = key + u'=' + OnOneLine(*value);
        if (header < 0) {
            text.Append(u'[' + section + u']');
            text.Append(line);
        } else if (const qsizetype entry = text.FindEntry(header, key); entry >= 0) {
            text.SetText(entry, line);
        } else {
            text.Insert(text.NewEntryPosition(header), line);
        }
    }
    if (text.Unchanged() && QFile::exists(path_)) {
        return true;
    }
    return WriteFileAtomically(path_, text.Bytes());
}

}  // namespace qb
