/*
 * Checks the date and time helpers against three fixed locales. Short dates always show a
 * four-digit year and read back to the same date. Parsing accepts what people type in the locale's
 * day and month order and refuses anything else by returning nullopt. Times are formatted and
 * parsed on a 24-hour clock whatever the locale.
 */
#include "platform/dates/date_formats.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Fixed locales keep the expected texts independent of the machine the tests run on.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kFrance(QLocale::French, QLocale::France);
const QLocale kGermany(QLocale::German, QLocale::Germany);

TEST(DateFormatsTest, ShortDateHasAFourDigitYear) {
    const QDate date(2024, 3, 5);
    struct Case {
        QLocale locale;
        const char* format;
        const char* text;
    };
    // The US format leaves month and day unpadded, while France and Germany pad both to two
    // digits; the last check in the loop reads each formatted text back.
    const Case cases[] = {
        {kUs, "M/d/yyyy", "3/5/2024"},
        {kFrance, "dd/MM/yyyy", "05/03/2024"},
        {kGermany, "dd.MM.yyyy", "05.03.2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(ShortDateFormat(c.locale), QString::fromUtf8(c.format));
        EXPECT_EQ(FormatShortDate(date, c.locale), QString::fromUtf8(c.text));
        EXPECT_EQ(ParseShortDate(FormatShortDate(date, c.locale), c.locale), date);
    }
    EXPECT_EQ(FormatShortDate(date), QStringLiteral("3/5/2024"));  // the pinned default locale
}

TEST(DateFormatsTest, LongDateIsTheLocalesOwn) {
    const QDate date(2024, 3, 5);
    // The US and French long dates differ in word order, capitals and punctuation.
    EXPECT_EQ(FormatLongDate(date, kUs), QStringLiteral("Tuesday, March 5, 2024"));
    EXPECT_EQ(FormatLongDate(date, kFrance), QStringLiteral("mardi 5 mars 2024"));
    EXPECT_EQ(FormatLongDate(date), QStringLiteral("Tuesday, March 5, 2024"));
}

TEST(DateFormatsTest, WeekdayDateNamesTheDayInTheLocalesLanguage) {
    const QDate date(2024, 3, 5);
    EXPECT_EQ(FormatWeekdayDate(date, kUs), QStringLiteral("Tuesday 05/03/2024"));  // day first whatever the locale
    EXPECT_EQ(FormatWeekdayDate(date, kFrance), QStringLiteral("mardi 05/03/2024"));
}

TEST(DateFormatsTest, ParsesWhatPeopleTypeAndRefusesTheRest) {
    struct Case {
        QLocale locale;
        const char* text;
        QDate date;  // invalid: refused
    };
    // Two-digit years pivot in these cases: 24 and 29 fall in the 2000s and 30 in the 1900s. The
    // locale's order decides the fields, so French 12/31/2024 is refused because 31 is no month.
    // Surrounding spaces are trimmed, but trailing text, an empty string or a word is refused, and
    // 2/29 is accepted only in a leap year.
    const Case cases[] = {
        {kUs, "03/05/2024", QDate(2024, 3, 5)},
        {kUs, " 3/5/2024 ", QDate(2024, 3, 5)},
        {kUs, "12/31/1999", QDate(1999, 12, 31)},
        {kUs, "3/5/24", QDate(2024, 3, 5)},
        {kUs, "3/5/29", QDate(2029, 3, 5)},
        {kUs, "3/5/30", QDate(1930, 3, 5)},
        {kUs, "2/29/2024", QDate(2024, 2, 29)},
        {kUs, "2/29/2023", QDate()},
        {kUs, "13/1/2024", QDate()},
        {kUs, "05/03/2024x", QDate()},
        {kUs, "", QDate()},
        {kUs, "tomorrow", QDate()},
        {kFrance, "5/3/2024", QDate(2024, 3, 5)},
        {kFrance, "31/12/2024", QDate(2024, 12, 31)},
        {kFrance, "12/31/2024", QDate()},
        {kFrance, "05/03/24", QDate(2024, 3, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " " + c.text);
        const auto parsed = ParseShortDate(QString::fromUtf8(c.text), c.locale);
        // An invalid expected date stands for a refusal.
        if (c.date.isValid())
            EXPECT_EQ(parsed, c.date);
        else
            EXPECT_EQ(parsed, std::nullopt);
    }
}

TEST(DateFormatsTest, TimesAre24HourWhateverTheLocale) {
    EXPECT_EQ(FormatTime(QTime(9, 5, 7)), QStringLiteral("09:05"));
    EXPECT_EQ(FormatTime(QTime(21, 30)), QStringLiteral("21:30"));
    EXPECT_EQ(FormatTimeWithSeconds(QTime(21, 30, 7)), QStringLiteral("21:30:07"));
    // A one-digit hour is accepted and seconds are optional.
    EXPECT_EQ(ParseTime(QStringLiteral("9:05")), QTime(9, 5));
    EXPECT_EQ(ParseTime(QStringLiteral(" 21:30:07 ")), QTime(21, 30, 7));
    // The hour 24 is out of range, and AM or PM markers are not read.
    EXPECT_EQ(ParseTime(QStringLiteral("24:00")), std::nullopt);
    EXPECT_EQ(ParseTime(QStringLiteral("9 PM")), std::nullopt);
}

}  // namespace
}  // namespace qb
