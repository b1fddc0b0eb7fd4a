// The rules of the publication and event dates and of the publication number, and their
// handlers on the main window: warnings, steps, the calendar button, and the modified flag.

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "metadata/story_dates.h"
#include "metadata_fixture.h"
#include "support/test_support.h"
#include "platform/dates/date_formats.h"
#include "platform/locale/user_locale.h"
#include "platform/widgets/up_down.h"
#include "platform/widgets/status_bar.h"
#include "shell/display_controls.h"
#include "settings/preferences.h"
#include "core/status_messages.h"

namespace qb {
namespace {

// A date is expired only when it is strictly before the given day. Reading trims blanks and
// refuses empty text, words and impossible days such as 2/30. Stepping goes by calendar days, so
// in 2024 one day after 2/28 is 2/29, and seven days before 3/5 is 2/27.
TEST(DateRules, ExpiryReadingAndSteps) {
    const QDate today(2024, 3, 5);
    EXPECT_FALSE(IsExpiredDate(today, today));
    EXPECT_TRUE(IsExpiredDate(today.addDays(-1), today));
    EXPECT_FALSE(IsExpiredDate(today.addDays(1), today));

    EXPECT_EQ(ReadFieldDate(QStringLiteral("  3/5/2024 ")), today);
    EXPECT_EQ(ReadFieldDate(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(ReadFieldDate(QStringLiteral("2/30/2024")), std::nullopt);
    EXPECT_EQ(ReadFieldDate(QStringLiteral("tomorrow")), std::nullopt);

    EXPECT_EQ(StepFieldDate(QStringLiteral("2/28/2024"), 1), QStringLiteral("2/29/2024"));
    EXPECT_EQ(StepFieldDate(QStringLiteral("3/5/2024"), -7), QStringLiteral("2/27/2024"));
    EXPECT_EQ(StepFieldDate(QStringLiteral(" "), 1), std::nullopt);
}

// Only numbers above zero are valid, and decimals count: "2.5" steps to "1.5" and "3.5". Stepping
// down needs a valid start, but the result may be invalid, so "1" gives "0". Stepping up works
// from any number, so "-3" gives "-2". Text that is not a number gives no step either way.
TEST(NumberRules, ValidityAndSteps) {
    struct Case {
        const char* text;
        bool valid;
        std::optional<QString> down;
        std::optional<QString> up;
    } const cases[] = {
        {"12", true, QStringLiteral("11"), QStringLiteral("13")},
        {" 1 ", true, QStringLiteral("0"), QStringLiteral("2")},
        {"0", false, std::nullopt, QStringLiteral("1")},
        {"-3", false, std::nullopt, QStringLiteral("-2")},
        {"", false, std::nullopt, std::nullopt},
        {"12a", false, std::nullopt, std::nullopt},
        {"2.5", true, QStringLiteral("1.5"), QStringLiteral("3.5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(IsValidPublicationNumber(text), c.valid);
        EXPECT_EQ(StepPublicationNumberDown(text), c.down);
        EXPECT_EQ(StepPublicationNumberUp(text), c.up);
    }
}

class DateFields : public test::MetadataWindowTest {
protected:
    // Reads the message panel, which the handlers below use for their warnings.
    QString Status() const { return window->StatusBarQuillbox->PanelText(kPanelMessage); }
    // Builds the expected text with the same short format the handlers write, so the tests follow
    // the clock and the locale of the machine.
    QString Today(int offset = 0) const { return FormatShortDate(QDate::currentDate().addDays(offset)); }
};

// For each date field, an empty field gets tomorrow and the story is marked modified. The calendar
// opens on that date, and the button shows the open picture.
TEST_F(DateFields, TheCalendarButtonFillsAnEmptyFieldWithTomorrowAndOpens) {
    frmQuillbox& w = *window;
    for (bool publication : {true, false}) {
        SCOPED_TRACE(publication);
        QLineEdit* field = publication ? w.txtPublicationDate : w.txtEventDate;
        QCalendarWidget* calendar = publication ? w.MonthViewPublicationDate : w.MonthViewEventDate;
        field->clear();
        gStoryModified = false;
        publication ? cmdDate_Click() : cmdEventDate_Click();
        EXPECT_EQ(field->text(), Today(1));
        EXPECT_TRUE(gStoryModified);
        EXPECT_TRUE(calendar->isVisibleTo(&w));
        EXPECT_EQ(calendar->selectedDate(), QDate::currentDate().addDays(1));
        EXPECT_EQ(CalendarButtonPicture(publication ? w.cmdDate : w.cmdEventDate), kPictureCalendarOpen);

        // Closing the calendar this way hides it and leaves the date that was filled in.
        CloseCalendarOnEscape(publication, 27);
        EXPECT_FALSE(calendar->isVisibleTo(&w));
        EXPECT_EQ(field->text(), Today(1));
    }
}

// Text that is not a date stops the button: the calendar stays hidden, the panel says why, and
// there is one beep.
TEST_F(DateFields, AnInvalidDateKeepsTheCalendarClosedAndWarns) {
    window->txtPublicationDate->setText(QStringLiteral("someday"));
    cmdDate_Click();
    EXPECT_FALSE(window->MonthViewPublicationDate->isVisibleTo(window.get()));
    EXPECT_EQ(Status(), QStringLiteral("Invalid date"));
    EXPECT_EQ(prompts.BeepCount(), 1);
}

// Leaving the publication date warns only for a day before today, and leaving today's date writes
// no message.
TEST_F(DateFields, LeavingAPublicationDateWarnsOnlyWhenItHasExpired) {
    window->txtPublicationDate->setText(Today());
    txtPublicationDate_LostFocus();
    EXPECT_EQ(Status(), QString());
    window->txtPublicationDate->setText(Today(-1));
    txtPublicationDate_LostFocus();
    EXPECT_EQ(Status(), QStringLiteral("Expired publication date"));
    EXPECT_EQ(prompts.BeepCount(), 1);

    // An event date in the past is no concern.
    ShowStatusMessage(QString());
    window->txtEventDate->setText(Today(-30));
    txtEventDate_LostFocus();
    EXPECT_EQ(Status(), QString());
}

// A refused text is reported once. Leaving it again unchanged says nothing more, so there is still
// one beep. A valid or empty text removes the message as soon as it is typed, without leaving the
// field. Any wrong text after that is refused again.
TEST_F(DateFields, ARefusedDateIsSaidOnceAndItsMessageGoesWhenItIsPutRight) {
    frmQuillbox& w = *window;
    for (bool publication : {true, false}) {
        SCOPED_TRACE(publication);
        QLineEdit* field = publication ? w.txtPublicationDate : w.txtEventDate;
        const auto leave = publication ? txtPublicationDate_LostFocus : txtEventDate_LostFocus;
        prompts.Clear();
        field->setText(QStringLiteral("31/02/2025"));
        leave();
        EXPECT_EQ(Status(), QStringLiteral("Invalid date"));
        // Left again unchanged: the user has been told, nothing more is said.
        ClearStatusMessage();
        leave();
        EXPECT_EQ(Status(), QString());
        EXPECT_EQ(prompts.BeepCount(), 1);

        // Typed right, the message goes at once; a new wrong text is refused again.
        field->setText(QStringLiteral("31/02/2025"));
        leave();
        EXPECT_EQ(Status(), QString());
        field->setText(QStringLiteral("30/02/2025"));
        leave();
        EXPECT_EQ(Status(), QStringLiteral("Invalid date"));
        field->setText(Today(1));
        EXPECT_EQ(Status(), QString());
        field->setText(QStringLiteral("31/02/2025"));
        leave();
        EXPECT_EQ(Status(), QStringLiteral("Invalid date"));
        field->clear();
        EXPECT_EQ(Status(), QString());

        // The calendar button's refusal goes the same way.
        field->setText(QStringLiteral("someday"));
        publication ? cmdDate_Click() : cmdEventDate_Click();
        EXPECT_EQ(Status(), QStringLiteral("Invalid date"));
        field->setText(Today(1));
        EXPECT_EQ(Status(), QString());
    }

    // One field put right leaves the other's refusal alone.
    w.txtPublicationDate->setText(QStringLiteral("someday"));
    txtPublicationDate_LostFocus();
    w.txtEventDate->setText(Today(2));
    txtEventDate_LostFocus();
    EXPECT_EQ(Status(), QStringLiteral("Invalid date"));
}

// The publication date steps by the daily interval. From 10 days ahead, one step up gives 17, and
// three steps down give 17 − 21 = −4, which is in the past and brings the expiry warning. The
// event date always steps by one day. An empty field cannot step: it stays empty and the panel
// reports an invalid date.
TEST_F(DateFields, UpDownsStepByTheDailyIntervalOrByOneDay) {
    gDailyInterval = 7;
    window->txtPublicationDate->setText(Today(10));
    udDate_UpClick();
    EXPECT_EQ(window->txtPublicationDate->text(), Today(17));
    udDate_DownClick();
    udDate_DownClick();
    udDate_DownClick();
    EXPECT_EQ(window->txtPublicationDate->text(), Today(-4));
    EXPECT_EQ(Status(), QStringLiteral("Expired publication date"));

    window->txtEventDate->setText(Today());
    udEventDate_DownClick();
    EXPECT_EQ(window->txtEventDate->text(), Today(-1));

    window->txtEventDate->clear();
    udEventDate_UpClick();
    EXPECT_EQ(Status(), QStringLiteral("Invalid date"));
    EXPECT_TRUE(window->txtEventDate->text().isEmpty());
}

// A machine without a chosen locale (LANG=C.UTF-8) reads the day/month/year dates of the
// demonstration newsroom: the arrows step them, the calendar opens on them.
TEST_F(DateFields, WithoutAChosenLocaleDayMonthYearDatesStepAndOpenTheCalendar) {
    // The scope restores the default locale when the test ends, so the other tests keep their date
    // format.
    const test::DefaultLocaleScope noneChosen(UserLocale(QString(), QString(), QStringLiteral("C.UTF-8")));
    gDailyInterval = 1;
    frmQuillbox& w = *window;
    // Read as day/month/year, this date steps by the interval of one day to 18/06/2025.
    w.txtPublicationDate->setText(QStringLiteral("17/06/2025"));
    // Emitting the widget's signal and clicking the button go through the window's own
    // connections, not through calls to the handlers.
    emit w.udDate->UpClick();
    EXPECT_EQ(w.txtPublicationDate->text(), QStringLiteral("18/06/2025"));
    w.cmdDate->click();
    EXPECT_TRUE(w.MonthViewPublicationDate->isVisibleTo(&w));
    EXPECT_EQ(w.MonthViewPublicationDate->selectedDate(), QDate(2025, 6, 18));
}

// Stepping from "1" down writes "0" and warns, but the invalid number is not taken and the story
// is not marked modified. From "-3" the number still steps up to "-2". From "41" it steps to "42",
// and the story is marked modified.
TEST_F(DateFields, PublicationNumberChecksAndSteps) {
    QLineEdit* number = window->txtPublicationNumber;
    number->setText(QStringLiteral("1"));
    gStoryModified = false;
    udNumber_DownClick();
    EXPECT_EQ(number->text(), QStringLiteral("0"));
    EXPECT_EQ(Status(), QStringLiteral("Invalid number"));
    EXPECT_FALSE(gStoryModified);  // an invalid number is not taken

    number->setText(QStringLiteral("-3"));
    udNumber_UpClick();
    EXPECT_EQ(number->text(), QStringLiteral("-2"));

    number->setText(QStringLiteral("41"));
    gStoryModified = false;
    udNumber_UpClick();
    EXPECT_EQ(number->text(), QStringLiteral("42"));
    EXPECT_TRUE(gStoryModified);
}

// Emptying the number or a date counts as a change of the story, just as typing into it does.
TEST_F(DateFields, ClearingANumberOrADateIsAChangeOfTheStory) {
    window->txtPublicationNumber->setText(QStringLiteral("12"));
    window->txtEventDate->setText(Today());
    gStoryModified = false;
    window->txtPublicationNumber->clear();
    EXPECT_TRUE(gStoryModified);
    gStoryModified = false;
    window->txtEventDate->clear();
    EXPECT_TRUE(gStoryModified);
}

// Each of the eight publication fields marks the story modified when its text is set.
TEST_F(DateFields, EveryPublicationFieldChangeMarksTheStoryModified) {
    frmQuillbox& w = *window;
    for (QLineEdit* field : {w.txtPublication, w.txtClassification, w.txtSectionGeneral, w.txtSubSectionGeneral,
                             w.txtSectionLocal, w.txtSubSectionLocal, w.txtCodeLocal1, w.txtCodeLocal2}) {
        SCOPED_TRACE(field->objectName().toStdString());
        gStoryModified = false;
        field->setText(QStringLiteral("x"));
        EXPECT_TRUE(gStoryModified);
    }
}

// The tooltip shows the date that was read, in the long format, and an empty field has no tooltip.
TEST_F(DateFields, TheTooltipShowsTheLongDate) {
    window->txtPublicationDate->setText(QStringLiteral("3/5/2024"));
    txtPublicationDate_MouseMove();
    EXPECT_EQ(window->txtPublicationDate->toolTip(), FormatLongDate(QDate(2024, 3, 5)));
    window->txtPublicationDate->clear();
    txtPublicationDate_MouseMove();
    EXPECT_EQ(window->txtPublicationDate->toolTip(), QString());
}

}  // namespace
}  // namespace qb
