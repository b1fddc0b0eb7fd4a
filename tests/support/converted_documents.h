#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qb::test {

// The office suite's converter installed on this machine ("soffice" or "libreoffice").
std::optional<QString> InstalledConverter();

// An office document made by the installed converter from a source the test writes (RTF or
// flat ODF text, named by sourceSuffix), so that no binary office file is kept in the tree. The
// result is kept in the build tree under a name drawn from the source and the format, and a later
// run takes it from there. Nothing when the converter is missing or fails.
std::optional<QString> ConvertedDocument(const QByteArray& source, const QString& sourceSuffix, const QString& format);

}  // namespace qb::test
