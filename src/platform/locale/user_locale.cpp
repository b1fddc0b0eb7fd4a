#include "platform/locale/user_locale.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTranslator>

#include <optional>

#include "platform/dates/date_formats.h"

namespace qb {

namespace {

// "C", "POSIX" and their codeset forms ("C.UTF-8") choose no region.
bool ChoosesNoRegion(const QString& name) {
    const QString base = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    return base.isEmpty() || base == u"C" || base == u"POSIX";
}

// Day/month/year with English names.
QLocale UnchosenRegionLocale() {
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}

QString ChosenName(const QString& lcAll, const QString& lcTime, const QString& lang) {
    return !lcAll.isEmpty() ? lcAll : !lcTime.isEmpty() ? lcTime : lang;
}

QString EnvironmentChoice() {
    return ChosenName(qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_TIME"), qEnvironmentVariable("LANG"));
}

// A configuration names its language for people ("Français", "Deutsch"), not by a locale code.
std::optional<QLocale::Language> NamedLanguage(const QString& text) {
    const QString name = text.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    if (const QLocale::Language coded = QLocale::codeToLanguage(name); coded != QLocale::AnyLanguage)
        return coded;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        if (locale.nativeLanguageName().compare(name, Qt::CaseInsensitive) == 0 ||
            QLocale::languageToString(locale.language()).compare(name, Qt::CaseInsensitive) == 0)
            return locale.language();
    }
    return std::nullopt;
}

bool WritesDayMonthYear(const QLocale& locale) {
    static const QRegularExpression dayMonthYear(QStringLiteral("^d{1,2}/M{1,2}/yyyy$"));
    return dayMonthYear.match(ShortDateFormat(locale)).hasMatch();
}

// The language's own region first (fr_FR for French), then its others (it_CH, …).
QLocale NewsroomLocale(const QString& languageName) {
    const QLocale fallback = UnchosenRegionLocale();
    const std::optional<QLocale::Language> language = NamedLanguage(languageName);
    if (!language || *language == fallback.language())
        return fallback;
    QList<QLocale> candidates{QLocale(*language)};
    candidates += QLocale::matchingLocales(*language, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& candidate : candidates) {
        if (WritesDayMonthYear(candidate))
            return candidate;
    }
    return fallback;
}

// Set by UseUserLocale: the program runs, and its environment chooses no region.
bool& FollowsNewsroom() {
    static bool follows = false;
    return follows;
}

// The language of the configuration's texts, once a load has named one Qt knows.
std::optional<QLocale>& InterfaceLocale() {
    static std::optional<QLocale> locale;
    return locale;
}

struct ProgramTranslations {
    QPointer<QTranslator> translator;
    // What they were installed for; none before the first, which UseUserLocale makes as the
    // program starts.
    std::optional<QLocale> locale;
};

ProgramTranslations& Installed() {
    static ProgramTranslations installed;
    return installed;
}

// Qt's texts beside the program's own speak their language, the default locale's until a
// configuration's texts name theirs. Each change of translations retranslates every widget, so
// an unchanged language keeps what is installed.
void TranslateQtTexts() {
    const QLocale wanted = InterfaceLocale().value_or(QLocale());
    ProgramTranslations& installed = Installed();
    if (installed.locale && installed.locale->name() == wanted.name())
        return;
    delete installed.translator.data();
    installed.translator = InstallQtTranslations(wanted);
    installed.locale = wanted;
}

// The widgets made before the default changed (the main window's calendars, built before the
// configuration names its language) follow it too: a widget takes the default when it is made,
// and a later one only from the application's locale change, which hands it down every window.
void FollowDefaultLocale() {
    TranslateQtTexts();
    QEvent changed(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &changed);
}

}  // namespace

QLocale UserLocale(const QString& lcAll, const QString& lcTime, const QString& lang, const QString& newsroomLanguage) {
    const QString chosen = ChosenName(lcAll, lcTime, lang);
    return ChoosesNoRegion(chosen) ? NewsroomLocale(newsroomLanguage) : QLocale(chosen);
}

QTranslator* InstallQtTranslations(const QLocale& locale) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

void UseUserLocale() {
    // A chosen locale is the system's own already, with its other categories (LC_NUMERIC, …).
    FollowsNewsroom() = ChoosesNoRegion(EnvironmentChoice());
    InterfaceLocale().reset();
    if (FollowsNewsroom())
        QLocale::setDefault(UnchosenRegionLocale());
    FollowDefaultLocale();
}

void UseNewsroomLanguage(const QString& language) {
    if (!FollowsNewsroom())
        return;
    const QLocale newsroom = NewsroomLocale(language);
    if (newsroom == QLocale())
        return;
    QLocale::setDefault(newsroom);
    FollowDefaultLocale();
}

void UseInterfaceLanguage(const QString& language) {
    if (!Installed().locale)  // the program does not run
        return;
    const std::optional<QLocale::Language> named = NamedLanguage(language);
    InterfaceLocale() = named ? std::optional<QLocale>(QLocale(*named)) : std::nullopt;
    TranslateQtTexts();
}

}  // namespace qb
