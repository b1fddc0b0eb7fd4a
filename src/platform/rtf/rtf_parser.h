#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QTextCharFormat>
#include <optional>
#include <vector>

namespace qb {

// A character format that moves. Qt's formats only copy, so a vector of runs or paragraphs holding
// them copied every run, text and format, each time it grew: a long story's parts were copied
// whole about once more while they were read.
class MovableCharFormat : public QTextCharFormat {
public:
    MovableCharFormat() = default;
    MovableCharFormat(const QTextCharFormat& format) : QTextCharFormat(format) {}  // NOLINT: converts as a QTextCharFormat
    MovableCharFormat(const MovableCharFormat&) = default;
    MovableCharFormat(MovableCharFormat&& other) noexcept { swap(other); }
    MovableCharFormat& operator=(const MovableCharFormat&) = default;
    MovableCharFormat& operator=(MovableCharFormat&& other) noexcept {
        swap(other);
        return *this;
    }
    ~MovableCharFormat() = default;
};

// What an RTF text holds once read: paragraphs of runs, each run one character format. The
// reader builds the whole content first and only then touches the document, so a failure never
// leaves a document half changed.
struct RtfRun {
    QString text;
    MovableCharFormat format;
};

struct RtfParagraph {
    std::vector<RtfRun> runs;
    Qt::Alignment alignment = Qt::AlignLeft;
    // False when the RTF says nothing about this paragraph's layout (a fragment, or the cut end
    // of a selection): the paragraph it lands in keeps its own.
    bool applyAlignment = false;
    MovableCharFormat markFormat;  // what an empty paragraph is typed in
};

struct RtfContent {
    std::vector<RtfParagraph> paragraphs;  // never empty
};

// Reads RTF: a whole document or a fragment such as "{{\colortbl ;...}\protect text}". The text
// must begin (after blanks and line ends) with "{"; an empty text is an empty document. Text
// whose RTF names no font or size takes defaultFont's. Every paragraph break in the RTF ends a
// paragraph except the last one when nothing follows it, which is the document's own end (word
// processors end every paragraph with \par).
struct RtfParseResult {
    std::optional<RtfContent> content;  // empty when the text is not RTF
    QString error;
};
RtfParseResult ParseRtf(const QByteArray& rtf, const QFont& defaultFont);

}  // namespace qb
