#pragma once

// Where the benchmarks write the large inputs they generate, and how.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace bench_inputs {

// One scratch folder for the whole run, removed at its end.
inline QTemporaryDir& Scratch() {
    static QTemporaryDir folder;
    return folder;
}

// Generated inputs are written plainly: a synced write per file would make building them the
// longest part of the run.
inline void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The seven parts of a working story of about 20 KB, marked up as stories are: each part five
// paragraphs of 78 words with bold and italic words, its counts in its attributes.
inline QByteArray TwentyKilobyteParts(int n) {
    QByteArray paragraph;
    for (int word = 0; word < 78; ++word) paragraph += "word" + QByteArray::number((n + word) % 97) + ' ';
    QByteArray body;
    for (int part = 0; part < 7; ++part) {
        const QByteArray name = "TextBox" + QByteArray::number(part);
        body += "<" + name + " CharCount=\"2400\" WordCount=\"400\">";
        for (int block = 0; block < 5; ++block) body += paragraph + "<b>bold</b> <i>it</i><p/>";
        body += "</" + name + ">\r\n";
    }
    return body;
}

}  // namespace bench_inputs
