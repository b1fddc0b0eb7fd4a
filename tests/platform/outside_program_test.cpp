/*
 * Tests how the command line of an outside program is split and started. Double quotes group
 * words, and backslashes in the program path become slashes. Shell syntax is passed on literally
 * as arguments and never interpreted. Starting goes through a replaceable starter, so the test
 * captures the program and its arguments instead of running them.
 */
#include "platform/desktop/outside_program.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(OutsideProgramTest, SplitsWithoutShellSyntax) {
    struct Case {
        const char* line;
        const char* program;
        QStringList arguments;
    };
    // Only double quotes group words. Single quotes, $, ;, |, backticks and && stay literal parts
    // of arguments split at blanks.
    const Case cases[] = {
        {"gedit", "gedit", {}},
        {"  /usr/bin/libreoffice --writer  ", "/usr/bin/libreoffice", {"--writer"}},
        {"\"/opt/My Editor/edit\" -n \"two words\"", "/opt/My Editor/edit", {"-n", "two words"}},
        {"C:\\Tools\\spell.exe /q", "C:/Tools/spell.exe", {"/q"}},
        {"viewer $HOME; rm -rf / | cat `id` && x", "viewer", {"$HOME;", "rm", "-rf", "/", "|", "cat", "`id`", "&&", "x"}},
        {"viewer 'a b'", "viewer", {"'a", "b'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto command = SplitCommandLine(QString::fromUtf8(c.line));
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->program, QString::fromUtf8(c.program));
        EXPECT_EQ(command->arguments, c.arguments);
    }
    // A line of blanks gives no command.
    EXPECT_EQ(SplitCommandLine(QStringLiteral("   ")), std::nullopt);
}

TEST(OutsideProgramTest, StartsTheProgramWithExtraArgumentsKeptWhole) {
    QString program;
    QStringList arguments;
    int starts = 0;
    // For its lifetime ScopedProcessStarter sends starts to this lambda, which records the call
    // and reports success.
    ScopedProcessStarter starter([&](const QString& p, const QStringList& a) {
        program = p;
        arguments = a;
        ++starts;
        return true;
    });

    // Extra arguments come after the split ones, each kept as one argument, so blanks and shell
    // characters in a file name stay inside it.
    EXPECT_TRUE(StartOutsideProgram(QStringLiteral("\"/opt/Editor/edit\" -n"), {QStringLiteral("/a/story; rm -rf ~.xml")}));
    EXPECT_EQ(program, QStringLiteral("/opt/Editor/edit"));
    EXPECT_EQ(arguments, (QStringList{QStringLiteral("-n"), QStringLiteral("/a/story; rm -rf ~.xml")}));

    // An empty command fails without reaching the starter, so the count stays at 1.
    EXPECT_FALSE(StartOutsideProgram(QString()));
    EXPECT_EQ(starts, 1);
}

TEST(OutsideProgramTest, AProgramThatDoesNotExistIsAFailureNotACrash) {
    // No starter is installed here, so a missing program is really tried and must give false.
    EXPECT_FALSE(StartOutsideProgram(QStringLiteral("/nonexistent/quillbox-no-such-program --x")));
}

}  // namespace
}  // namespace qb
