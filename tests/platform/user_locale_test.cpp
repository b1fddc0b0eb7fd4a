// The locale of dates and Qt's own texts: the user's where one is chosen, day/month/year with
// the newsroom's day/month/year where none is (C, POSIX).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <memory>

#include "platform/dates/date_formats.h"
#include "platform/locale/user_locale.h"
#include "support/test_support.h"

namespace qb {
namespace {

TEST(UserLocale, TheVariablesOfDatesChooseItAndCOrPosixMeanTheNewsroomsDayMonthYear) {
    struct Case {
        const char* lcAll;
        const char* lcTime;
        const char* lang;
        const char* newsroom;  // the configuration's Language
        const char* shortFormat;
        const char* longDate;  // 17 June 2025
    } const cases[] = {
        {"", "", "C.UTF-8", "", "dd/MM/yyyy", "Tuesday, 17 June 2025"},
        {"", "", "", "", "dd/MM/yyyy", "Tuesday, 17 June 2025"},
        {"POSIX", "", "fr_FR.UTF-8", "", "dd/MM/yyyy", "Tuesday, 17 June 2025"},
        {"", "C", "de_DE.UTF-8", "", "dd/MM/yyyy", "Tuesday, 17 June 2025"},
        {"", "fr_FR.UTF-8", "C.UTF-8", "", "dd/MM/yyyy", "mardi 17 juin 2025"},
        {"", "", "de_DE.UTF-8", "", "dd.MM.yyyy", "Dienstag, 17. Juni 2025"},
        {"en_US.UTF-8", "fr_FR", "", "", "M/d/yyyy", "Tuesday, June 17, 2025"},
        // Where the environment chooses no region, the newsroom's language names the days.
        {"C", "", "", "Fran\u00e7ais", "dd/MM/yyyy", "mardi 17 juin 2025"},
        {"", "", "C.UTF-8", "french", "dd/MM/yyyy", "mardi 17 juin 2025"},
        {"", "", "", "it", "dd/MM/yyyy", "marted\u00ec 17 giugno 2025"},
        {"", "", "C.UTF-8", "English", "dd/MM/yyyy", "Tuesday, 17 June 2025"},
        // No region of German writes day/month/year: stored dates stay readable, in English.
        {"", "", "C.UTF-8", "Deutsch", "dd/MM/yyyy", "Tuesday, 17 June 2025"},
        {"", "", "C.UTF-8", "Parler du quai", "dd/MM/yyyy", "Tuesday, 17 June 2025"},
        // A chosen locale holds whatever the newsroom speaks.
        {"en_US.UTF-8", "", "", "Fran\u00e7ais", "M/d/yyyy", "Tuesday, June 17, 2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll) + "|" + c.lcTime + "|" + c.lang + "|" + c.newsroom);
        const QLocale locale = UserLocale(QString::fromLatin1(c.lcAll), QString::fromLatin1(c.lcTime),
                                          QString::fromLatin1(c.lang), QString::fromUtf8(c.newsroom));
        EXPECT_EQ(ShortDateFormat(locale).toStdString(), c.shortFormat);
        EXPECT_EQ(FormatLongDate(QDate(2025, 6, 17), locale).toStdString(), c.longDate);
    }
}

// LANG=C.UTF-8 and nothing else, as on a fresh machine or in a container.
TEST(UserLocale, UnderTheCLocaleTheDemonstrationDatesAreDates) {
    const QByteArray names[] = {"LC_ALL", "LC_TIME", "LANG"};
    QByteArray saved[3];
    for (int i = 0; i < 3; ++i) {
        saved[i] = qgetenv(names[i]);
        qunsetenv(names[i]);
    }
    qputenv("LANG", "C.UTF-8");
    const test::DefaultLocaleScope restored;
    UseUserLocale();
    for (int i = 0; i < 3; ++i)
        saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
    EXPECT_EQ(ParseShortDate(QStringLiteral("17/06/2025")), QDate(2025, 6, 17));
    EXPECT_EQ(FormatShortDate(QDate(2025, 6, 17)), QStringLiteral("17/06/2025"));
    EXPECT_EQ(ParseShortDate(QStringLiteral("31/02/2025")), std::nullopt);
}

QString YesText() {
    QMessageBox box;
    return box.addButton(QMessageBox::Yes)->text();
}

TEST(UserLocale, StandardButtonsSpeakTheLanguageOfTheLocale) {
    const auto yesText = YesText;
    EXPECT_EQ(yesText(), QStringLiteral("&Yes"));
    const std::unique_ptr<QTranslator> french(InstallQtTranslations(QLocale(QLocale::French, QLocale::France)));
    ASSERT_NE(french, nullptr) << "Qt's translations (qt6-translations-l10n) are missing";
    EXPECT_EQ(yesText(), QStringLiteral("&Oui"));
}

// The French newsroom's set without texts of its own shows the built-in English ones: the buttons
// beside them speak English while its dates stay French, and its worded sets bring French back.
TEST(UserLocale, StandardButtonsSpeakTheLanguageOfTheInterfaceWhateverTheDates) {
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C");
    const test::DefaultLocaleScope restored;
    UseUserLocale();
    saved.isNull() ? qunsetenv("LC_ALL") : qputenv("LC_ALL", saved);
    UseNewsroomLanguage(QStringLiteral("Fran\u00e7ais"));
    ASSERT_EQ(YesText(), QStringLiteral("&Oui")) << "Qt's translations (qt6-translations-l10n) are missing";

    struct Case {
        const char* interface;
        const char* yes;
    } const cases[] = {
        {"English", "&Yes"},
        {"Fran\u00e7ais", "&Oui"},
        {"it", "&S\u00ec"},
        {"en", "&Yes"},
        // A language Qt does not know: the dates' locale's.
        {"Parler du quai", "&Oui"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interface);
        UseInterfaceLanguage(QString::fromUtf8(c.interface));
        EXPECT_EQ(YesText(), QString::fromUtf8(c.yes));
        EXPECT_EQ(QLocale().language(), QLocale::French);
    }
    // The dates of another newsroom leave the interface's language as it was.
    UseInterfaceLanguage(QStringLiteral("English"));
    UseNewsroomLanguage(QStringLiteral("it"));
    EXPECT_EQ(QLocale().language(), QLocale::Italian);
    EXPECT_EQ(YesText(), QStringLiteral("&Yes"));
    UseUserLocale();
}

}  // namespace
}  // namespace qb
