/*
 * Runs the publication date, event date and publication number controls of the metadata panel.
 * Each date's field, calendar and button are gathered into a DateField, so one set of helpers
 * serves both dates. The publication flag adds the expiry warning and steps by gDailyInterval
 * instead of one day. ConnectDateFields wires signals, and installs the DateEvents filter that
 * routes keys, focus loss and tooltips to the named handlers, which pick a field and call the
 * shared helpers. The calendar button shows the month of the last date set, or the open picture
 * while its calendar shows, and text changes mark the story modified.
 */
#include "metadata/story_dates.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "editor/editor_services.h"
#include "metadata/field_focus.h"
#include "core/shared_helpers.h"
#include "metadata/metadata_services.h"
#include "platform/dates/date_formats.h"
#include "platform/vb/vb_convert.h"
#include "platform/widgets/calendar_today.h"
#include "platform/widgets/up_down.h"
#include "platform/widgets/control_pictures.h"
#include "core/window_controls.h"
#include "metadata/metadata_controls.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// Dynamic property on each calendar button that records the picture it shows, read back by
// CalendarButtonPicture.
const char* const kPictureProperty = "calendarPicture";
constexpr int kEscape = 27;

// One date field with its calendar, its button and its stepping rules.
struct DateField {
    QLineEdit* field;
    QCalendarWidget* calendar;
    QPushButton* button;
    bool publication;  // the publication date checks expiry and steps by gDailyInterval
};

DateField PublicationDate() {
    MetadataControls& w = MetadataUi();
    return {w.txtPublicationDate, w.MonthViewPublicationDate, w.cmdDate, true};
}

DateField EventDate() {
    MetadataControls& w = MetadataUi();
    return {w.txtEventDate, w.MonthViewEventDate, w.cmdEventDate, false};
}

// Used where only the flag is known, as in CloseCalendarOnEscape.
DateField FieldOf(bool publication) {
    return publication ? PublicationDate() : EventDate();
}

// An invalid date leaves the button's picture as it is.
void ShowMonthOf(const DateField& date, const QDate& day) {
    if (day.isValid()) SetCalendarButtonPicture(date.button, day.month());
}

void WarnWhenExpired(const QDate& date) {
    if (IsExpiredDate(date, QDate::currentDate())) ShowStatusWarning(gMsgExpiredDate);
}

// Shows the field's calendar when it is hidden and hides it when it shows. An empty field is first
// filled with tomorrow's date, so the calendar opens on a date. Text that is no date stops the
// toggle with a warning and leaves the calendar as it was.
void ToggleCalendar(const DateField& date) {
    ClearStatusMessage();
    if (TrimBlanks(date.field->text()).isEmpty())
        date.field->setText(FormatShortDate(QDate::currentDate().addDays(1)));
    const std::optional<QDate> day = ReadFieldDate(date.field->text());
    if (!day) {
        ShowStatusWarningOf(date.field, gMsgInvalidDate);
        return;
    }
    QCalendarWidget* calendar = date.calendar;
    // Only a day within the calendar's range is selected; otherwise the calendar's selection stays
    // as it was.
    if (*day >= calendar->minimumDate() && *day <= calendar->maximumDate()) calendar->setSelectedDate(*day);
    MarkToday(*calendar, QDate::currentDate());
    calendar->setVerticalHeaderFormat(gShowWeekNumbers ? QCalendarWidget::ISOWeekNumbers
                                                       : QCalendarWidget::NoVerticalHeader);
    // Sized for what it shows now: the week numbers or not, the names of the program's language.
    calendar->resize(calendar->sizeHint().expandedTo(calendar->minimumSize()));
    // isHidden is read before the change, so a hidden calendar is shown and a shown one is hidden.
    calendar->setVisible(calendar->isHidden());
    if (!calendar->isHidden()) {
        // Raised to the top of its parent's stack, so no sibling control covers it.
        calendar->raise();
        SetCalendarButtonPicture(date.button, kPictureCalendarOpen);
    } else {
        // On closing, the button goes back to the month of the calendar's selection.
        ShowMonthOf(date, calendar->selectedDate());
    }
}

// Takes the calendar's selection into the field. Setting the text fires textChanged, which marks
// the story modified and, through DateText_Change, ends any refusal.
void ChooseCalendarDate(const DateField& date) {
    const QDate day = date.calendar->selectedDate();
    date.field->setText(FormatShortDate(day));
    if (date.publication) {
        // Only the publication date clears the status and checks expiry; the event date leaves any
        // message as it is.
        ClearStatusMessage();
        WarnWhenExpired(day);
    }
    ShowMonthOf(date, day);
    date.calendar->hide();
}

// The field holds a date again, or nothing: its refusal is over.
void PutRight(QLineEdit* field) {
    ForgetRefusal(field);
    ClearStatusMessageOf(field);
}

// False when the focus must go back into the field.
bool LeaveDateField(const DateField& date) {
    const QString text = date.field->text();
    if (TrimBlanks(text).isEmpty()) {
        PutRight(date.field);
        return true;
    }
    const std::optional<QDate> day = ReadFieldDate(text);
    if (!day) {
        // The user has been told once: leaving again with the same text goes where they clicked.
        if (!FirstRefusal(date.field, text)) return true;
        ShowStatusWarningOf(date.field, gMsgInvalidDate);
        return false;
    }
    // A valid date ends any refusal. For the publication date, the status bar then shows the
    // expiry warning or is cleared, which replaces an earlier invalid-date message.
    PutRight(date.field);
    if (date.publication) {
        if (IsExpiredDate(*day, QDate::currentDate())) {
            ShowStatusWarning(gMsgExpiredDate);
        } else {
            ClearStatusMessage();
        }
    }
    ShowMonthOf(date, *day);
    return true;
}

void LeaveDate(const DateField& date) {
    if (HoldingFocus()) return;  // another control is taking the focus of its own accord
    if (!LeaveDateField(date)) HoldFocus(date.field);
}

// A date typed right, or emptied, takes the field's refusal away at once.
void DateText_Change(QLineEdit* field) {
    const QString text = field->text();
    if (TrimBlanks(text).isEmpty() || ReadFieldDate(text)) PutRight(field);
}

// Direction 1 steps forward and -1 back. A publication date moves by gDailyInterval days, so an
// interval of 7 with direction -1 gives -7; the event date moves by one day. Text that is no date
// warns and stays unchanged.
void StepDate(const DateField& date, int direction) {
    ClearStatusMessage();
    const int days = direction * (date.publication ? gDailyInterval : 1);
    const std::optional<QString> stepped = StepFieldDate(date.field->text(), days);
    if (!stepped) {
        ShowStatusWarningOf(date.field, gMsgInvalidDate);
        return;
    }
    date.field->setText(*stepped);
    // The stepped text is read back for the expiry check and the month picture; if it does not
    // parse, both are skipped.
    const std::optional<QDate> day = ReadFieldDate(*stepped);
    if (!day) return;
    if (date.publication) WarnWhenExpired(*day);
    ShowMonthOf(date, *day);
}

// Empty text clears the tip. A date shows in its long form, and any other text is shown as typed.
void ShowLongDateTip(QLineEdit* field) {
    const QString text = field->text();
    if (text.isEmpty()) {
        field->setToolTip(QString());
        return;
    }
    const std::optional<QDate> day = ReadFieldDate(text);
    field->setToolTip(day ? FormatLongDate(*day) : text);
}

// Keys, focus and pointer of the date controls reach their handlers.
class DateEvents : public QObject {
public:
    explicit DateEvents(QObject* parent) : QObject(parent) {}

protected:
    // Returns true only for Escape on a calendar or its button, so every other event still reaches
    // the control it was meant for.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!HasWindowControls()) return false;  // the window is being taken down
        MetadataControls& w = MetadataUi();
        // Tells which date the sending control belongs to; only the Escape branch uses it.
        const bool publication = watched == w.txtPublicationDate || watched == w.cmdDate ||
                                 watched == w.MonthViewPublicationDate;
        switch (event->type()) {
        case QEvent::KeyPress:
            // Escape is taken only from the buttons and calendars, never from the text fields.
            if (watched == w.cmdDate || watched == w.cmdEventDate || watched == w.MonthViewPublicationDate ||
                watched == w.MonthViewEventDate) {
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                    // kEscape is passed because CloseCalendarOnEscape acts only on that code;
                    // returning true consumes the key.
                    CloseCalendarOnEscape(publication, kEscape);
                    return true;
                }
            }
            break;
        case QEvent::FocusOut: {
            // Leaving the window or opening a menu is no leaving of the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
            if (watched == w.txtPublicationDate) txtPublicationDate_LostFocus();
            if (watched == w.txtEventDate) txtEventDate_LostFocus();
            break;
        }
        // Qt sends ToolTip just before showing a tip, so the tip text is brought up to date from
        // the field first. Returning false lets the field show it.
        case QEvent::ToolTip:
            if (watched == w.txtPublicationDate) txtPublicationDate_MouseMove();
            if (watched == w.txtEventDate) txtEventDate_MouseMove();
            break;
        default:
            break;
        }
        return false;
    }
};

}  // namespace

// ---- Rules -------------------------------------------------------------------------------------

std::optional<QDate> ReadFieldDate(const QString& text) {
    return ParseShortDate(TrimBlanks(text));
}

bool IsExpiredDate(const QDate& date, const QDate& today) {
    // daysTo is negative only when date falls before today: yesterday gives -1, while today gives
    // 0 and is not expired.
    return today.daysTo(date) < 0;
}

std::optional<QString> StepFieldDate(const QString& text, int days) {
    const std::optional<QDate> day = ReadFieldDate(text);
    if (!day) return std::nullopt;
    // QDate::addDays crosses month and year ends, so stepping from the last day of a month lands
    // in the next month.
    return FormatShortDate(day->addDays(days));
}

bool IsValidPublicationNumber(const QString& text) {
    const QString number = TrimBlanks(text);
    // The trimmed text must pass IsNumeric, and its Val must then exceed 0: " 5 " passes as "5",
    // while "0" fails on its value.
    return IsNumeric(number) && Val(number) > 0;
}

std::optional<QString> StepPublicationNumberDown(const QString& text) {
    if (!IsValidPublicationNumber(text)) return std::nullopt;
    // "1" steps down to "0"; "0" is refused before any step.
    return CStr(Val(TrimBlanks(text)) - 1);
}

std::optional<QString> StepPublicationNumberUp(const QString& text) {
    const QString number = TrimBlanks(text);
    // Up needs only a number, so "0" steps to "1".
    if (!IsNumeric(number)) return std::nullopt;
    return CStr(Val(number) + 1);
}

void SetCalendarButtonPicture(QPushButton* button, int picture) {
    // The number is stored on the button before it is drawn, so CalendarButtonPicture reads the
    // last picture set, the open one included.
    button->setProperty(kPictureProperty, picture);
    // The open picture is a text glyph with no icon, and a month is an icon with no text, so each
    // branch clears what the other sets.
    if (picture == kPictureCalendarOpen) {
        button->setIcon(QIcon());
        button->setText(QStringLiteral("\u25B2"));
        return;
    }
    button->setText(QString());
    button->setIcon(QIcon(MonthPicture(picture)));
}

int CalendarButtonPicture(const QObject* button) {
    return button->property(kPictureProperty).toInt();
}

// ---- Handlers ----------------------------------------------------------------------------------

void cmdDate_Click() {
    ToggleCalendar(PublicationDate());
}

void cmdEventDate_Click() {
    ToggleCalendar(EventDate());
}

void MonthViewPublicationDate_DateDblClick() {
    ChooseCalendarDate(PublicationDate());
}

void MonthViewEventDate_DateDblClick() {
    ChooseCalendarDate(EventDate());
}

void CloseCalendarOnEscape(bool publicationDate, int keyCode) {
    // Every key but kEscape is ignored. Closing restores the month picture of the calendar's
    // selection.
    if (keyCode != kEscape) return;
    const DateField date = FieldOf(publicationDate);
    date.calendar->hide();
    ShowMonthOf(date, date.calendar->selectedDate());
}

void txtPublicationDate_LostFocus() {
    LeaveDate(PublicationDate());
}

void txtEventDate_LostFocus() {
    LeaveDate(EventDate());
}

void udDate_DownClick() {
    StepDate(PublicationDate(), -1);
}

void udDate_UpClick() {
    StepDate(PublicationDate(), 1);
}

void udEventDate_DownClick() {
    StepDate(EventDate(), -1);
}

void udEventDate_UpClick() {
    StepDate(EventDate(), 1);
}

void txtPublicationNumber_Change() {
    ClearStatusMessage();
    QLineEdit* field = MetadataUi().txtPublicationNumber;
    // While the field is disabled, a text change neither marks the story nor warns.
    if (!field->isEnabled()) return;
    const bool valid = IsValidPublicationNumber(field->text());
    // An emptied number is a change the story must keep as well, though it is no number.
    if (valid || TrimBlanks(field->text()).isEmpty()) {
        gStoryModified = true;
        UpdateMetadataSummary();
    }
    // An emptied field both marks the story and warns, since empty text is no valid number.
    if (!valid) ShowStatusWarning(gMsgInvalidNumber);
}

void udNumber_DownClick() {
    ClearStatusMessage();
    QLineEdit* field = MetadataUi().txtPublicationNumber;
    // setText fires textChanged, so txtPublicationNumber_Change marks the story for the stepped
    // number.
    if (const std::optional<QString> stepped = StepPublicationNumberDown(field->text())) {
        field->setText(*stepped);
    } else {
        ShowStatusWarning(gMsgInvalidNumber);
    }
}

void udNumber_UpClick() {
    ClearStatusMessage();
    QLineEdit* field = MetadataUi().txtPublicationNumber;
    if (const std::optional<QString> stepped = StepPublicationNumberUp(field->text())) {
        field->setText(*stepped);
    } else {
        ShowStatusWarning(gMsgInvalidNumber);
    }
}

void txtPublicationDate_MouseMove() {
    ShowLongDateTip(MetadataUi().txtPublicationDate);
}

void txtEventDate_MouseMove() {
    ShowLongDateTip(MetadataUi().txtEventDate);
}

void PublicationField_Change() {
    gStoryModified = true;
    UpdateMetadataSummary();
}

// Each call adds another set of connections and a further filter, so calling it twice would run
// every handler twice.
void ConnectDateFields(MetadataControls& w) {
    QObject::connect(w.cmdDate, &QPushButton::clicked, [] { cmdDate_Click(); });
    QObject::connect(w.cmdEventDate, &QPushButton::clicked, [] { cmdEventDate_Click(); });
    QObject::connect(w.MonthViewPublicationDate, &QCalendarWidget::activated,
                     [] { MonthViewPublicationDate_DateDblClick(); });
    QObject::connect(w.MonthViewEventDate, &QCalendarWidget::activated, [] { MonthViewEventDate_DateDblClick(); });
    QObject::connect(w.udDate, &UpDown::DownClick, [] { udDate_DownClick(); });
    QObject::connect(w.udDate, &UpDown::UpClick, [] { udDate_UpClick(); });
    QObject::connect(w.udEventDate, &UpDown::DownClick, [] { udEventDate_DownClick(); });
    QObject::connect(w.udEventDate, &UpDown::UpClick, [] { udEventDate_UpClick(); });
    QObject::connect(w.udNumber, &UpDown::DownClick, [] { udNumber_DownClick(); });
    QObject::connect(w.udNumber, &UpDown::UpClick, [] { udNumber_UpClick(); });
    QObject::connect(w.txtPublicationNumber, &QLineEdit::textChanged, [] { txtPublicationNumber_Change(); });
    // The classification is one of the story's fields like the others: its change is kept too.
    for (QLineEdit* field : {w.txtPublicationDate, w.txtEventDate, w.txtPublication, w.txtClassification, w.txtSectionGeneral,
                             w.txtSubSectionGeneral, w.txtSectionLocal, w.txtSubSectionLocal, w.txtCodeLocal1,
                             w.txtCodeLocal2})
        QObject::connect(field, &QLineEdit::textChanged, [] { PublicationField_Change(); });
    // The date fields get two textChanged slots: the modified mark above and the refusal ending
    // here.
    for (QLineEdit* field : {w.txtPublicationDate, w.txtEventDate})
        QObject::connect(field, &QLineEdit::textChanged, [field] { DateText_Change(field); });

    // Parented to the metadata frame, which owns and deletes it; one filter serves all six
    // controls.
    auto* events = new DateEvents(w.FrameMetadata);
    for (QObject* control : std::initializer_list<QObject*>{w.cmdDate, w.cmdEventDate, w.MonthViewPublicationDate,
                                                            w.MonthViewEventDate, w.txtPublicationDate,
                                                            w.txtEventDate})
        control->installEventFilter(events);
    // Both buttons start on the current month's picture before any date is set.
    SetCalendarButtonPicture(w.cmdDate, QDate::currentDate().month());
    SetCalendarButtonPicture(w.cmdEventDate, QDate::currentDate().month());
}

}  // namespace qb
