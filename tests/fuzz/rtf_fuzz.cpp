// RTF from outside (imported documents, pasted fragments) into a document, as a whole document
// and inserted into a paragraph; what the reader made must come back through the writer.
#include <QTextCursor>
#include <QTextDocument>

#include "fuzz_support.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qb::fuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray rtf = qb::fuzz::Bytes(data, size);

    QTextDocument document;
    if (!qb::ReadRtfDocument(document, rtf).ok)
        return 0;
    QTextDocument again;
    if (!qb::ReadRtfDocument(again, qb::WriteRtf(document)).ok)
        qb::fuzz::Fail("the RTF written from a read document does not read again");
    if (again.toPlainText() != document.toPlainText())
        qb::fuzz::Fail("the RTF written from a read document reads as another text");

    QTextDocument paragraph;
    paragraph.setPlainText(QStringLiteral("before after"));
    QTextCursor cursor(&paragraph);
    cursor.setPosition(7);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    qb::InsertRtf(cursor, rtf);
    return 0;
}
