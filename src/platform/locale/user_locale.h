#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

namespace qb {

// The locale of the user's dates and numbers, from the variables the C library reads for dates:
// LC_ALL, else LC_TIME, else LANG. Where none is chosen, or the choice is the C or POSIX locale
// (servers, containers, fresh machines), the regional settings are the newsroom's: day/month/year,
// with the names of the language its configuration names (`newsroomLanguage`: its own name
// "Français", its English name "French" or its code "fr", as Qt's locale data knows them), or
// English names where it names none Qt knows or none of that language's regions writes
// day/month/year. Either way the stories of day/month/year newsrooms keep valid dates.
QLocale UserLocale(const QString& lcAll, const QString& lcTime, const QString& lang,
                   const QString& newsroomLanguage = QString());

// Qt's own translations of its standard texts (dialog buttons, the calendar's tooltips) for the
// locale, installed in the application; nullptr when Qt has none for it. Deleting the translator
// removes it again.
QTranslator* InstallQtTranslations(const QLocale& locale);

// Makes the user's locale, as the environment gives it, the program's default, and installs Qt's
// translations for it. Called once at start-up, before the first window is built.
void UseUserLocale();

// Called at each load of a configuration with its Language: where the environment chooses no
// region, the newsroom's regional settings (UserLocale) become the program's default, with Qt's
// translations for them, in the widgets already made (the calendars) as in those to come. Nothing
// changes before UseUserLocale has run, so that a configuration read outside the program (a test,
// a check) leaves the locale alone.
void UseNewsroomLanguage(const QString& language);

}  // namespace qb
