/*
 * Turns a source document that a test writes into an office file, using the soffice or libreoffice
 * program found on the search path. Each result is kept under the converted-documents folder,
 * named by a SHA-1 hash of the source, its suffix and the format. A later call with the same three
 * values returns that file without running the converter.
 */
#include "support/converted_documents.h"

#include "platform/files/atomic_write.h"
#include "story/document_imports.h"
#include "support/test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace qb::test {

std::optional<QString> InstalledConverter() {
    // The first name found on the search path wins, so soffice goes before libreoffice.
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    return std::nullopt;
}

std::optional<QString> ConvertedDocument(const QByteArray& source, const QString& sourceSuffix, const QString& format) {
    const std::optional<QString> converter = InstalledConverter();
    if (!converter)
        return std::nullopt;
    QCryptographicHash key(QCryptographicHash::Sha1);
    key.addData(source);
    // The zero byte keeps the suffix and the format apart: suffix "ab" with format "c" would
    // otherwise hash the same as "a" with "bc".
    key.addData(sourceSuffix.toUtf8() + '\0' + format.toUtf8());
    // Only the part before the first colon names the file, so "odt:writer8" gives "odt".
    const QString extension = format.section(QLatin1Char(':'), 0, 0);
    const QString kept = QStringLiteral(QB_CONVERTED_DIR "/") + QString::fromLatin1(key.result().toHex()) +
                         QLatin1Char('.') + extension;
    if (QFile::exists(kept))
        return kept;
    // The source is written into a temporary folder that is removed when this function returns.
    ScratchDir scratch;
    const QString input = scratch.Path(QStringLiteral("source.") + sourceSuffix);
    WriteBytes(input, source);
    const std::optional<QByteArray> made = ConvertDocument(*converter, input, format, 120000);
    // Tests running side by side may make the same document: each replaces it whole.
    if (!made || !QDir().mkpath(QStringLiteral(QB_CONVERTED_DIR)) || !WriteFileAtomically(kept, *made))
        return std::nullopt;
    return kept;
}

}  // namespace qb::test
