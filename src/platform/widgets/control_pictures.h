#pragma once

#include <QPixmap>

namespace qb {

// The small pictures the main window's controls carry by design, drawn rather than loaded so
// that the program needs no picture files.

QPixmap WarningTooFewPicture();   // a part holds too few characters
QPixmap WarningTooManyPicture();  // a part holds too many characters
QPixmap AllCapsPicture();         // typed letters become capitals
QPixmap PhotoPicture();           // a story type that allows photos, none attached yet
QPixmap NoPhotoPicture();         // a story type that allows no photo
QPixmap AttachedPhotosPicture();  // the story carries photos
QPixmap AttachedFilesPicture();   // the story carries other files
QPixmap MonthPicture(int month);  // the date buttons: a calendar leaf with the month, 1 to 12

}  // namespace qb
