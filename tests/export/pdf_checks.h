#pragma once

// The outside readers a PDF must satisfy (qpdf, poppler's pdftotext and pdfinfo), and the
// cross-reference check of our own: every entry must point at the object it names.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <optional>

namespace qb::test {

// The standard output of a tool that ended with exit code 0; std::nullopt when the tool is not
// installed. A failure of the tool is a test failure.
inline std::optional<QString> RunTool(const QString& program, const QStringList& arguments) {
    if (QStandardPaths::findExecutable(program).isEmpty())
        return std::nullopt;
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return QString();
    }
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_EQ(tool.exitCode(), 0) << program.toStdString() << ": " << out.toStdString()
                                  << tool.readAllStandardError().toStdString();
    return out;
}

// The value pdfinfo gives for a document-information key ("Title"); std::nullopt when it shows
// none.
inline std::optional<QString> InfoValue(const QString& pdfinfo, const QString& key) {
    for (const QString& line : pdfinfo.split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    }
    return std::nullopt;
}

// qpdf finds nothing wrong with the file (skipped without qpdf).
inline void ExpectQpdfCheckPasses(const QString& path) {
    const std::optional<QString> out = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    if (out)
        EXPECT_TRUE(out->contains(QStringLiteral("No syntax or stream encoding errors"))) << out->toStdString();
}

// Each cross-reference entry k of the table at startxref is "k 0 obj" at its offset.
inline void ExpectCrossReferencesHold(const QByteArray& pdf) {
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    ASSERT_GE(startxref, 0);
    const qsizetype xref = pdf.mid(startxref + 10).split('\n').value(0).toLongLong();
    ASSERT_TRUE(pdf.mid(xref).startsWith("xref\n0 ")) << xref;
    const qsizetype countEnd = pdf.indexOf('\n', xref + 7);
    const int count = pdf.mid(xref + 7, countEnd - xref - 7).toInt();
    const qsizetype entries = countEnd + 1;
    EXPECT_EQ(pdf.mid(entries, 20), QByteArray("0000000000 65535 f \r"));
    for (int k = 1; k < count; ++k) {
        const QByteArray entry = pdf.mid(entries + 20 * k, 20);
        ASSERT_TRUE(entry.endsWith(" 00000 n \r")) << k << ": " << entry.constData();
        const qsizetype offset = entry.left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(k) + " 0 obj\n")) << "object " << k;
    }
    EXPECT_TRUE(pdf.mid(entries + 20 * count).startsWith("trailer\n<<\n/Size " + QByteArray::number(count) + "\n"));
}

}  // namespace qb::test
