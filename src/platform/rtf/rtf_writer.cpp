/*
 * Builds an RTF document from a range of a QTextDocument in one pass. Write walks the blocks in
 * the range, and WriteParagraph appends each run's text to body_ while RtfTables collects the
 * fonts and colours that WriteProps refers to. The header and tables are written after the body,
 * because their contents are known only then. Each character format is converted to RtfCharProps
 * once per format index and cached in props_. WriteRtf makes a fresh writer for each call, so
 * tables and cache never carry over from one call to the next.
 */
#include "platform/rtf/rtf_writer.h"

#include <QHash>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/rtf/rtf_char_props.h"
#include "platform/rtf/rtf_text.h"

namespace qb {

namespace {

// Font and colour tables, numbered in order of first use.
class RtfTables {
public:
    int Font(const QString& family) {
        const auto it = fontIndex_.constFind(family);
        if (it != fontIndex_.constEnd()) return it.value();
        fonts_.append(family);
        // A new family's index is its place in fonts_, so the first family is \f0.
        return fontIndex_[family] = int(fonts_.size()) - 1;
    }

    // Text colours and highlights get entries of their own, so that changing the colour of
    // one entry in the RTF text never recolours the other kind.
    int TextColor(QRgb rgb) { return ColorEntry(textColors_, rgb); }
    // The two kinds have separate maps but share colors_. An rgb used as both a colour and a
    // highlight is therefore listed twice.
    int Highlight(QRgb rgb) { return ColorEntry(highlights_, rgb); }

    QByteArray FontTable() const {
        QByteArray out("{\\fonttbl");
        for (int i = 0; i < fonts_.size(); ++i) {
            out.append("{\\f").append(QByteArray::number(i)).append("\\fnil\\fcharset0 ");
            // A font entry ends at ";", so a semicolon inside a family name is written as its hex
            // escape.
            out.append(RtfEscapeText(fonts_.at(i)).replace(";", "\\'3b"));
            out.append(";}");
        }
        out.append('}');
        return out;
    }

    QByteArray ColorTable() const {
        // The bare ";" is the empty entry 0.
        QByteArray out("{\\colortbl ;");
        for (const QRgb rgb : colors_) {
            out.append("\\red").append(QByteArray::number(qRed(rgb)));
            out.append("\\green").append(QByteArray::number(qGreen(rgb)));
            out.append("\\blue").append(QByteArray::number(qBlue(rgb)));
            out.append(';');
        }
        out.append('}');
        return out;
    }

    bool HasFonts() const { return !fonts_.isEmpty(); }

private:
    int ColorEntry(QHash<QRgb, int>& index, QRgb rgb) {
        const auto it = index.constFind(rgb);
        if (it != index.constEnd()) return it.value();
        colors_.push_back(rgb);
        // Numbering starts at 1, so the first colour added is entry 1.
        return index[rgb] = int(colors_.size());  // entry 0 is "auto"
    }

    QStringList fonts_;
    QHash<QString, int> fontIndex_;
    std::vector<QRgb> colors_;
    QHash<QRgb, int> textColors_;
    QHash<QRgb, int> highlights_;
};

QByteArray AlignmentWord(const QTextBlockFormat& format) {
    // Left alignment, and any alignment with none of these flags, writes nothing and falls back to
    // \pard's default.
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter) return "\\qc";
    if (horizontal & Qt::AlignJustify) return "\\qj";
    if (horizontal & Qt::AlignRight) return "\\qr";
    return {};
}

class RtfWriter {
public:
    explicit RtfWriter(const QTextDocument& document)
        : document_(document), defaultFont_(document.defaultFont()) {}

    QByteArray Write(int from, int to) {
        // characterCount includes the final paragraph separator: for "ab" it is 3, so end is 2.
        const int end = document_.characterCount() - 1;  // just after the last character
        if (to < 0 || to > end) to = end;
        // from is kept within [0, to], so a reversed range becomes empty.
        from = std::clamp(from, 0, to);
        // The block whose position equals to is still visited, so a range ending at a paragraph's
        // start still writes that paragraph.
        for (QTextBlock block = document_.findBlock(from); block.isValid() && block.position() <= to;
             block = block.next()) {
            WriteParagraph(block, from, to);
        }
        if (!tables_.HasFonts()) tables_.Font(defaultFont_.family());  // \deff0 must name a font

        QByteArray out("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n");
        out.append(tables_.FontTable()).append("\r\n");
        out.append(tables_.ColorTable()).append("\r\n");
        out.append(body_);
        out.append('}');
        return out;
    }

private:
    void WriteParagraph(const QTextBlock& block, int from, int to) {
        const int blockStart = block.position();
        // A block at 10 holding "abc" has length 4, so its break lies at 13.
        const int blockEnd = blockStart + block.length() - 1;  // where its break lies
        const int start = std::max(from, blockStart);
        const int end = std::min(to, blockEnd);
        if (to >= blockEnd) body_.append("\\pard").append(AlignmentWord(block.blockFormat()));

        std::optional<RtfCharProps> current;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fragmentStart = fragment.position();
            const int runStart = std::max(start, fragmentStart);
            // The run is clipped to both the range and the fragment. Fragments wholly outside the
            // range give an empty run and are skipped.
            const int runEnd = std::min(end, fragmentStart + fragment.length());
            if (runStart >= runEnd) continue;
            const RtfCharProps& props = PropsOf(fragment.charFormatIndex(), fragment.charFormat());
            // Runs are compared by properties, not format index, so neighbouring fragments that
            // look the same share one set of control words.
            if (!current || props != *current) {
                WriteProps(props);
                body_.append(' ');  // the delimiter: a run may begin with a blank or a digit
                current = props;
            }
            // The offsets passed to mid are relative to the fragment's start.
            body_.append(RtfEscapeText(fragment.text().mid(runStart - fragmentStart, runEnd - runStart)));
        }
        // An empty paragraph keeps the format that typing in it will use.
        if (block.length() == 1) WriteProps(PropsOf(block.charFormatIndex(), block.charFormat()));
        body_.append("\\par\r\n");
    }

    const RtfCharProps& PropsOf(int formatIndex, const QTextCharFormat& format) {
        auto it = props_.find(formatIndex);
        // The conversion uses the default font taken at construction.
        if (it == props_.end()) it = props_.insert(formatIndex, FromCharFormat(format, defaultFont_));
        return it.value();
    }

    void WriteProps(const RtfCharProps& p) {
        body_.append("\\plain");
        if (p.protect) body_.append("\\protect");
        if (p.bold) body_.append("\\b");
        if (p.italic) body_.append("\\i");
        if (p.strike) body_.append("\\strike");
        if (p.underline == RtfUnderline::Single) body_.append("\\ul");
        if (p.underline == RtfUnderline::Wave) body_.append("\\ulwave");
        if (p.color) body_.append("\\cf").append(QByteArray::number(tables_.TextColor(*p.color)));
        if (p.highlight) body_.append("\\highlight").append(QByteArray::number(tables_.Highlight(*p.highlight)));
        if (p.offsetTwips > 0) body_.append("\\up").append(QByteArray::number(p.offsetTwips / 10));
        if (p.offsetTwips < 0) body_.append("\\dn").append(QByteArray::number(-p.offsetTwips / 10));
        body_.append("\\f").append(QByteArray::number(tables_.Font(p.family)));
        // \fs is in half-points: 10.5 pt gives \fs21.
        body_.append("\\fs").append(QByteArray::number(qRound(p.points * 2)));
    }

    const QTextDocument& document_;
    const QFont defaultFont_;
    RtfTables tables_;
    QHash<int, RtfCharProps> props_;
    QByteArray body_;
};

}  // namespace

QByteArray WriteRtf(const QTextDocument& document, int from, int to) {
    return RtfWriter(document).Write(from, to);
}

}  // namespace qb
