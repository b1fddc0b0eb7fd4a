#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include "support/test_support.h"

namespace {

// The folders of src/ from the bottom of the ladder to its top (the README's layout section
// says why). A file may include headers of its own folder and of folders below it only.
const QStringList kLadder = {
    QStringLiteral("platform"), QStringLiteral("core"),         QStringLiteral("settings"),
    QStringLiteral("texts"),    QStringLiteral("editor"),       QStringLiteral("metadata"),
    QStringLiteral("attachments"), QStringLiteral("story"),     QStringLiteral("library"),
    QStringLiteral("export"),   QStringLiteral("transmission"), QStringLiteral("workflow"),
    QStringLiteral("tracking"), QStringLiteral("news"),         QStringLiteral("language"),
    QStringLiteral("setup"),    QStringLiteral("shell"),
};

// "src/editor/notes.cpp includes metadata/keywords.h" for every include of a project header
// that points up the ladder or into a folder the ladder does not know. main.cpp stands above
// everything.
QStringList LadderViolations(const QString& sourceRoot) {
    // Only quoted includes that carry a folder component match, and capture 1 is that folder.
    // Angle-bracket includes and quoted names without a slash, such as "notes.h", never match, so
    // same-folder includes written without a folder are not checked at all.
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s+"([^"/]+)/[^"]+")"));
    QStringList violations;
    QDirIterator files(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.inc")},
                       QDir::Files, QDirIterator::Subdirectories);
    const QDir root(sourceRoot);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = root.relativeFilePath(path);
        const QString folder = relative.section(QLatin1Char('/'), 0, 0);
        // A relative path with no slash lies directly in the root, so such files are skipped and
        // may include anything.
        if (!relative.contains(QLatin1Char('/'))) continue;  // main.cpp
        // This is -1 when the file's own folder is not on the ladder, and then every project
        // include from it is reported, as gadgets/thing.cpp is in the second test.
        const qsizetype level = kLadder.indexOf(folder);
        QFile file(path);
        // An unreadable file is reported rather than skipped, so the test cannot pass over it
        // without notice.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            violations << relative + QStringLiteral(" cannot be read");
            continue;
        }
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            const QRegularExpressionMatch match = include.match(line);
            if (!match.hasMatch()) continue;
            const QString target = match.captured(1);
            const qsizetype targetLevel = kLadder.indexOf(target);
            // Equal levels pass, so a folder may include itself. For example, editor (4) including
            // core (1) passes, but editor including metadata (5) fails. The message takes the
            // quoted path from the trimmed line, so spaces before #include do not change it.
            if (level < 0 || targetLevel < 0 || targetLevel > level)
                violations << relative + QStringLiteral(" includes ") + line.trimmed().section(QLatin1Char('"'), 1, 1);
        }
    }
    // QDirIterator gives no fixed order, so sorting keeps the list stable between runs and
    // comparable with an expected list.
    violations.sort();
    return violations;
}

void WriteFile(const QString& path, const QByteArray& text) {
    // Creates the parent folders first. section(..., 0, -2) drops the last component, so
    // root/core/globals.h gives root/core.
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    // In a void helper, ASSERT returns only from the helper and not from the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Includes still waiting to be turned round while the folders move onto the ladder, one list
// per folder in pending/. A list only ever shrinks.
QStringList PendingViolations() {
    QStringList pending;
    // Reads every .txt in the pending folder beside the fixtures. Each trimmed non-empty line
    // excuses only a violation string that matches it exactly.
    QDirIterator lists(qb::test::FixturePath(QStringLiteral("../layering/pending")), {QStringLiteral("*.txt")}, QDir::Files);
    while (lists.hasNext()) {
        QFile file(lists.next());
        // A list that cannot be opened is skipped, and so excuses nothing.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            pending << line.trimmed();
    }
    return pending;
}

TEST(IncludeLadder, EveryIncludeOfTheSourceTreePointsDown) {
    const QString sourceRoot = QDir::cleanPath(qb::test::FixturePath(QStringLiteral("../../src")));
    // Without the platform folder the walk would find no files and the test would pass on an empty
    // list.
    ASSERT_TRUE(QDir(sourceRoot).exists(QStringLiteral("platform")));
    const QStringList pending = PendingViolations();
    QStringList violations;
    for (const QString& violation : LadderViolations(sourceRoot))
        if (!pending.contains(violation)) violations << violation;
    // Comparing the joined text with an empty string prints every unexcused violation, one per
    // line, in the failure message.
    EXPECT_EQ(violations.join(QLatin1Char('\n')).toStdString(), "");
}

TEST(IncludeLadder, AnUpwardSidewaysOrUnknownIncludeIsNamed) {
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const QString root = tree.path();
    WriteFile(root + "/platform/text.h", "#pragma once\n");
    WriteFile(root + "/core/globals.h", "#include \"platform/text.h\"\n#include <QString>\n");
    WriteFile(root + "/editor/notes.cpp", "#include \"editor/notes.h\"\n#include \"core/globals.h\"\n");
    WriteFile(root + "/main.cpp", "#include \"shell/startup.h\"\n");
    // A downward include (core to platform), a same-folder include (editor to editor), an
    // angle-bracket include and main.cpp's include of shell are all accepted.
    EXPECT_EQ(LadderViolations(root), QStringList());

    // The leading spaces still match the pattern.
    WriteFile(root + "/core/configuration.cpp", "  #include \"shell/frm_quillbox.h\"\n");
    WriteFile(root + "/metadata/keywords.cpp", "#include \"attachments/slots.h\"\n");
    WriteFile(root + "/editor/summary.cpp", "#include \"metadata/keywords.h\"\n");
    WriteFile(root + "/gadgets/thing.cpp", "#include \"core/globals.h\"\n");
    WriteFile(root + "/core/odd.cpp", "#include \"gadgets/thing.h\"\n");
    // The expected lines are in sorted order. They cover upward includes (core to shell, editor to
    // metadata, and metadata to attachments, which sits one rung higher), an include into an
    // unknown folder (core to gadgets) and one from an unknown folder (gadgets to core).
    EXPECT_EQ(LadderViolations(root), (QStringList{
                                          "core/configuration.cpp includes shell/frm_quillbox.h",
                                          "core/odd.cpp includes gadgets/thing.h",
                                          "editor/summary.cpp includes metadata/keywords.h",
                                          "gadgets/thing.cpp includes core/globals.h",
                                          "metadata/keywords.cpp includes attachments/slots.h",
                                      }));
}

}  // namespace
