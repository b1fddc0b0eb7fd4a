#pragma once

#include <QDate>
#include <QString>

#include <optional>

class QObject;
class QPushButton;

namespace qb {

struct MetadataControls;

// ---- The rules of the date and number fields ----------------------------------------------------

// A typed date in the short date form, blanks around it ignored; nothing for any other text.
std::optional<QDate> ReadFieldDate(const QString& text);
// A publication date before today has expired; today has not.
bool IsExpiredDate(const QDate& date, const QDate& today);
// The text stepped by a number of days (negative: back), in the short date form; nothing when
// the text is no date.
std::optional<QString> StepFieldDate(const QString& text, int days);

// A publication number is a whole text that is a number greater than 0 (blanks around ignored).
bool IsValidPublicationNumber(const QString& text);
// Down: only from a valid number. Up: from any number, whatever its sign. Nothing otherwise.
std::optional<QString> StepPublicationNumberDown(const QString& text);
std::optional<QString> StepPublicationNumberUp(const QString& text);

// ---- Pictures of the calendar buttons -----------------------------------------------------------
inline constexpr int kPictureCalendarOpen = 13;  // 1 to 12 are the months
int CalendarButtonPicture(const QObject* button);
// Month 1 to 12 or the open calendar; whoever sets a date shows its month through this.
void SetCalendarButtonPicture(QPushButton* button, int picture);

// ---- Handlers -------------------------------------------------------------------------------------
void cmdDate_Click();
void cmdEventDate_Click();
void MonthViewPublicationDate_DateDblClick();
void MonthViewEventDate_DateDblClick();
void CloseCalendarOnEscape(bool publicationDate, int keyCode);  // the calendars' and buttons' KeyDown
void txtPublicationDate_LostFocus();
void txtEventDate_LostFocus();
void udDate_DownClick();
void udDate_UpClick();
void udEventDate_DownClick();
void udEventDate_UpClick();
void txtPublicationNumber_Change();
void udNumber_DownClick();
void udNumber_UpClick();
void txtPublicationDate_MouseMove();
void txtEventDate_MouseMove();
// The change of a publication text field (dates, publication, sections, local codes).
void PublicationField_Change();

void ConnectDateFields(MetadataControls& metadata);

}  // namespace qb
