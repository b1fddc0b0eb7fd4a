#pragma once

#include <QString>

namespace qb {

// Why the last load of an XmlDocument failed, in the fields the callers show to the user.
// errorCode is 0 after a successful load; otherwise it is libxml2's error number (or an I/O
// error number when the file could not be read). line and linepos count from 1 and are 0 when
// the failure has no place in the text (a missing file); linepos counts the characters of the
// file's line. srcText is the line of the input on which the error was found, without its line
// break: whole when it is short, else the part of it around linepos, "..." marking where it was
// cut (a file written on one line has millions of characters on it). reason is the parser's
// message, trimmed.
struct XmlParseError {
    int errorCode = 0;
    int line = 0;
    int linepos = 0;
    QString srcText;
    QString reason;
};

}  // namespace qb
