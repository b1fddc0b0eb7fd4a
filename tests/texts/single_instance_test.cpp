/*
 * Checks that a second copy of the program is refused only when its configuration forbids several
 * instances, by starting this same test program again as child processes that each run one
 * disabled child case. The fixture points every copy at one scratch program folder, so they share
 * one instance lock. A first copy takes the lock and waits, and each later copy applies the
 * start-up rule under scripted prompts and prints one "RESULT:" line that the parent reads and
 * compares as one string. TearDown kills the lock holder if it is still running.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <iostream>

#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"
#include "texts/single_instance.h"

namespace qb {
namespace {

// Copies of the program are this test program started again on one of the child cases below,
// all with the same program folder, so they share one instance lock.
const char kChildConfiguration[] = "QB_TEST_CONFIGURATION";

// The first copy: takes the lock and runs until it is killed.
TEST(SingleInstanceChild, DISABLED_RunsHoldingTheLock) {
    // The parent sees RUNNING only after this check, so it knows the lock is held before it starts
    // any later copy.
    EXPECT_FALSE(PreviousInstanceRunning());
    std::cout << "RESULT:RUNNING" << std::endl;
    // Keeps the lock long enough for every later copy to run; the test or TearDown kills it well
    // before the minute is up.
    QThread::sleep(60);
}

// A later copy: applies the start-up rule and says what came of it.
TEST(SingleInstanceChild, DISABLED_Starts) {
    // The copy gets only gtest flags on its command line, so its configuration path arrives
    // through the environment.
    gConfigurationPath = qEnvironmentVariable(kChildConfiguration);
    ScriptedPrompts prompts;
    // An OK answer to any box lets a refusal end without waiting for a user.
    prompts.Answer(PromptAnswer::OK);
    const ScopedAppPrompts scoped(prompts);
    if (SingleInstanceAllowsStart()) {
        std::cout << "RESULT:ALLOWED" << std::endl;
        return;
    }
    // value(0) gives a default-built prompt when no box was recorded, so the line is still
    // printed.
    const RecordedPrompt box = prompts.Messages().value(0);
    // The order is text, title, whether the icon is Critical, then the beep count, as the parent's
    // expected strings spell it.
    std::cout << "RESULT:REFUSED|" << box.text.toStdString() << '|' << box.title.toStdString() << '|'
              << (box.icon == MessageIcon::Critical ? "critical" : "other") << '|' << prompts.BeepCount() << std::endl;
}

class SingleInstance : public ::testing::Test {
protected:
    // Starts a copy on a child case; its result line once it has given one.
    QString StartCopy(QProcess& copy, const char* childCase, const QString& configuration = QString()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUILLBOX_HOME"), programFolder.Path());
        environment.insert(QString::fromLatin1(kChildConfiguration), configuration);
        copy.setProcessEnvironment(environment);
        copy.setProcessChannelMode(QProcess::SeparateChannels);
        // The copy is this same executable; the extra flag lets a DISABLED_ case run, and the
        // filter picks exactly one child case.
        copy.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_also_run_disabled_tests"),
                    QStringLiteral("--gtest_filter=SingleInstanceChild.") + QString::fromLatin1(childCase)});
        QString output;
        // Each wait lasts up to 20 s; if the copy ends or goes quiet that long, the output so far
        // is returned after "no result: " so a failing assertion shows it.
        while (copy.waitForReadyRead(20000)) {
            output += QString::fromUtf8(copy.readAllStandardOutput());
            // 7 is the length of "RESULT:"; output "...RESULT:ALLOWED\n" returns "ALLOWED". A
            // result is taken only once its newline has arrived, so a half-read line is never cut
            // short.
            const qsizetype at = output.indexOf(QStringLiteral("RESULT:"));
            if (at >= 0 && output.indexOf(u'\n', at) > at)
                return output.mid(at + 7, output.indexOf(u'\n', at) - at - 7);
        }
        return QStringLiteral("no result: ") + output;
    }

    QString Run(const QString& configuration) {
        QProcess copy;
        const QString result = StartCopy(copy, "DISABLED_Starts", configuration);
        // Waiting for the end keeps one copy from overlapping the next.
        copy.waitForFinished(20000);
        return result;
    }

    QString Configuration(const QString& name, const QString& interfaceAttributes, const QString& messages) {
        const QString path = programFolder.Path(name);
        // interfaceAttributes go into the Interface element and messages follow it; an empty
        // messages string leaves no Messages section at all.
        test::WriteBytes(path, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Quillbox>"
                                              "<Interface %1/>%2</Quillbox>\n")
                                   .arg(interfaceAttributes, messages)
                                   .toUtf8());
        return path;
    }

    void TearDown() override {
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished();
        }
    }

    test::ScratchDir programFolder;
    QProcess first;
};

TEST_F(SingleInstance, ASecondCopyIsRefusedWithTheConfiguredMessageOnlyWhenTheConfigurationSaysSo) {
    const QString forbids = Configuration(QStringLiteral("forbids.xml"), QStringLiteral("MultipleInstances=\"false\""),
                                          QStringLiteral("<Messages><NotMultipleInstance>Déjà lancé</NotMultipleInstance></Messages>"));
    const QString defaultText = Configuration(QStringLiteral("default.xml"), QStringLiteral("MultipleInstances=\"false\""),
                                              QStringLiteral("<Messages/>"));
    const QString capital = Configuration(QStringLiteral("capital.xml"), QStringLiteral("MultipleInstances=\"False\""),
                                          QStringLiteral("<Messages/>"));
    const QString noMessages = Configuration(QStringLiteral("no_messages.xml"), QStringLiteral("MultipleInstances=\"false\""), QString());

    // Alone, a copy always starts.
    EXPECT_EQ(Run(forbids), QStringLiteral("ALLOWED"));

    // Every check after this needs the lock held, so a failure here stops the test.
    ASSERT_EQ(StartCopy(first, "DISABLED_RunsHoldingTheLock"), QStringLiteral("RUNNING"));
    const QString title = QStringLiteral("Quillbox ") + gAppVersion;
    EXPECT_EQ(Run(forbids), QStringLiteral("REFUSED|Déjà lancé|") + title + QStringLiteral("|critical|1"));
    EXPECT_EQ(Run(defaultText), QStringLiteral("REFUSED|Program already running|") + title + QStringLiteral("|critical|1"));
    // "False" with a capital letter does not forbid a second copy.
    EXPECT_EQ(Run(capital), QStringLiteral("ALLOWED"));
    EXPECT_EQ(Run(noMessages), QStringLiteral("ALLOWED"));
    EXPECT_EQ(Run(programFolder.Path(QStringLiteral("missing.xml"))), QStringLiteral("ALLOWED"));

    // A copy that ended without letting go of its lock does not count.
    first.kill();
    // Waiting for the end makes sure the killed copy is gone before the next one checks the lock.
    first.waitForFinished();
    EXPECT_EQ(Run(forbids), QStringLiteral("ALLOWED"));
}

}  // namespace
}  // namespace qb
