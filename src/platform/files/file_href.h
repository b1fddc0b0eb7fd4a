#pragma once

#include <QString>

namespace qb {

// The href of a local file as stories store it: "file://" followed by the absolute path, every
// character that is not a letter, a digit or one of - . _ ~ / ! $ & ' ( ) * + , ; = : @
// percent-encoded from its UTF-8 bytes (so "%" is "%25", a blank "%20", "é" "%C3%A9"). Stored
// hrefs are plain ASCII: they survive a story file written in any single-byte character set.
// A relative path is made absolute first.
QString FileHref(const QString& absolutePath);

// The local path an href names.
// - "file://" + path (also "file://localhost/…"): the path percent-decoded ("%20", "%c3%a9" and
//   "%C3%A9" all work; bytes that are not UTF-8, such as "%e9" from older files, are read as
//   Windows-1252).
// - "file:///C:/…" (written on Windows): the drive path "C:/…"; "file://server/share/…": the
//   network path "//server/share/…".
// - a plain path, without a scheme: taken as it stands with NativePath, not decoded (a "%" in
//   a plain path is part of the file name).
// - any other address (http:, ftp:, …): "" — it names no local file.
QString PathFromHref(const QString& href);

// True when the text begins with a URL scheme of two characters or more ("https:", "mailto:",
// "file:"); a drive letter ("C:") is not a scheme.
bool HasUrlScheme(const QString& text);

}  // namespace qb
