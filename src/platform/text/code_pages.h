#pragma once

#include <QByteArray>
#include <QString>

#include <map>

namespace qb {

// Text in a Windows code page as characters: 1252 through our own table, every other code page
// (1250, 1251, 874, the double-byte 932, 936, 949, 950, …) through the C library's iconv. A
// decoder keeps one converter per code page it has met, so a reader can switch code pages from
// run to run cheaply.
class CodePageDecoder {
public:
    CodePageDecoder() = default;
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // Each byte that does not begin a valid sequence, and a sequence cut off by the end, gives
    // U+FFFD, and makes *clean false when clean is given. A code page the C library does not know
    // is read as Windows-1252.
    QString Decode(int codePage, const QByteArray& bytes, bool* clean = nullptr);

private:
    void* Converter(int codePage);  // an iconv_t, or nullptr
    QString DecodeWithConverter(int codePage, const QByteArray& bytes, bool* clean);
    QString DecodeMacJapanese(const QByteArray& bytes, bool* clean);

    std::map<int, void*> converters_;
};

// The code page of an RTF or Windows character set number (\fcharsetN: 238 Central European is
// 1250, 204 Cyrillic 1251, 128 Shift-JIS 932, 78 Mac Japanese 10001, …); 0 for "the document's
// own code page" (the ANSI and default character sets) and for a number the table lacks.
int CodePageOfCharset(int charset);

}  // namespace qb
