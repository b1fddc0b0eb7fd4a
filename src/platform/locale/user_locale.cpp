#include "platform/locale/user_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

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

}  // namespace

QLocale UserLocale(const QString& lcAll, const QString& lcTime, const QString& lang) {
    const QString chosen = ChosenName(lcAll, lcTime, lang);
    return ChoosesNoRegion(chosen) ? UnchosenRegionLocale() : QLocale(chosen);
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
    const QString lcAll = qEnvironmentVariable("LC_ALL");
    const QString lcTime = qEnvironmentVariable("LC_TIME");
    const QString lang = qEnvironmentVariable("LANG");
    // A chosen locale is the system's own already, with its other categories (LC_NUMERIC, …).
    if (ChoosesNoRegion(ChosenName(lcAll, lcTime, lang)))
        QLocale::setDefault(UserLocale(lcAll, lcTime, lang));
    InstallQtTranslations(QLocale());
}

}  // namespace qb
