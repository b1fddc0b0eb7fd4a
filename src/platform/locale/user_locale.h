#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

namespace qb {

// The locale of the user's dates and numbers, from the variables the C library reads for dates:
// LC_ALL, else LC_TIME, else LANG. Where none is chosen, or the choice is the C or POSIX locale
// (servers, containers, fresh machines), the regional settings are day/month/year with English
// names, so that the stories of day/month/year newsrooms keep valid dates.
QLocale UserLocale(const QString& lcAll, const QString& lcTime, const QString& lang);

// Qt's own translations of its standard texts (dialog buttons, the calendar's tooltips) for the
// locale, installed in the application; nullptr when Qt has none for it. Deleting the translator
// removes it again.
QTranslator* InstallQtTranslations(const QLocale& locale);

// Makes the user's locale, as the environment gives it, the program's default, and installs Qt's
// translations for it. Called once at start-up, before the first window is built.
void UseUserLocale();

}  // namespace qb
