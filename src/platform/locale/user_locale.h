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
// translations for it until a configuration's texts name their language (UseInterfaceLanguage).
// Called once at start-up, before the first window is built.
void UseUserLocale();

// Called at each load of a configuration with its Language: where the environment chooses no
// region, the newsroom's regional settings (UserLocale) become the program's default, in the
// widgets already made (the calendars) as in those to come, with Qt's translations for them until
// a load names the language of the program's texts (UseInterfaceLanguage). Nothing
// changes before UseUserLocale has run, so that a configuration read outside the program (a test,
// a check) leaves the locale alone.
void UseNewsroomLanguage(const QString& language);

// Called at each load of a configuration with the language of the program's texts that Qt's
// standard texts stand beside (the messages whose boxes hold the Yes, No and Cancel buttons),
// named as UserLocale reads a newsroom's language: Qt's texts (those buttons, the calendar's
// tooltips) then speak it too, whatever locale the dates follow; where it names no language Qt
// knows, they speak the default locale's. Nothing changes before UseUserLocale has run.
void UseInterfaceLanguage(const QString& language);

}  // namespace qb
