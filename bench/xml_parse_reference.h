#pragma once

// What only parsing an XML file costs, to compare the program's reading of the same file with:
// libxml2 in this process doing what `xmllint --noout` does (read the whole document, free it),
// and, for reference, the xmllint program itself.

#include <libxml/parser.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <ctime>
#include <optional>

namespace xml_reference {

enum class Clock { Real, Processor };  // processor: the time of this thread alone

inline double Milliseconds(Clock clock) {
    timespec now{};
    clock_gettime(clock == Clock::Real ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The file read and parsed whole, for the caller to free; null when it cannot be read or does not
// parse. The file is read into memory first: the program's entity loader refuses every path
// libxml2 would open itself.
inline xmlDocPtr ReadDocument(const QString& path) {
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = input.readAll();
    return xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), path.toLocal8Bit().constData(), nullptr,
                         XML_PARSE_NONET);
}

// The quickest of `runs` readings and parses of the file, in milliseconds; nothing when the file
// does not parse.
inline std::optional<double> ParseTime(const QString& path, Clock clock = Clock::Real, int runs = 7) {
    double quickest = 1e12;
    for (int run = 0; run < runs; ++run) {
        const double start = Milliseconds(clock);
        xmlDocPtr document = ReadDocument(path);
        if (document == nullptr)
            return std::nullopt;
        xmlFreeDoc(document);
        quickest = std::min(quickest, Milliseconds(clock) - start);
    }
    return quickest;
}

// The quickest of five runs of `xmllint --noout` on the file, process included; nothing without xmllint.
inline std::optional<double> XmllintTime(const QString& path) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        return std::nullopt;
    double quickest = 1e12;
    for (int run = 0; run < 5; ++run) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(xmllint, {QStringLiteral("--noout"), path});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return std::nullopt;
        quickest = std::min(quickest, timer.nsecsElapsed() / 1e6);
    }
    return quickest;
}

// find ROOT -name PATTERN -exec xmllint --noout {} +: one xmllint over every file, the quickest
// of three runs, in milliseconds; nothing without xmllint or when a file does not parse.
inline std::optional<double> XmllintAllTime(const QString& root, const QString& pattern = QStringLiteral("*.xml")) {
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        return std::nullopt;
    double quickest = 1e12;
    for (int run = 0; run < 3; ++run) {
        QProcess find;
        QElapsedTimer timer;
        timer.start();
        find.start(QStringLiteral("find"), {root, QStringLiteral("-name"), pattern, QStringLiteral("-exec"),
                                            QStringLiteral("xmllint"), QStringLiteral("--noout"), QStringLiteral("{}"),
                                            QStringLiteral("+")});
        if (!find.waitForFinished(600000) || find.exitCode() != 0)
            return std::nullopt;
        quickest = std::min(quickest, timer.nsecsElapsed() / 1e6);
    }
    return quickest;
}

}  // namespace xml_reference
