#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace qb {

// The story file: lines ending in CR LF — the declaration, a comment with the file name, the
// style sheet, then Story with Metadata, Logs, Body, Notes, Images and Files — written byte by
// byte, in UTF-8 or in the single-byte form (declared ISO-8859-1: Latin-1 bytes, every other
// character as a character reference, but in the comment Windows-1252 bytes).

// The previous version's name: an "xml" extension (any case) becomes "bml"; any other name gets
// ".bml" added.
QString BackupFileName(const QString& storyFileName);

// The name of the story's copy in the tracking texts folder: the name without its last
// extension, then ".xml".
QString TrackingCopyName(const QString& storyFileName);

// An attachment written into the file, to be copied to the tracking images folder.
struct WrittenAttachment {
    QString path;         // full path of the file
    QString displayName;  // its node's text: the file name
};

struct StoryFile {
    QByteArray bytes;
    QVector<WrittenAttachment> attachments;  // images, then other files, in file order
    // The element (Note, Image …) whose start tag, or the comment or instruction, is longer than a
    // parse takes (kXmlLongestMarkupValue): such a file would not read back, and is not built (no
    // bytes). Empty when every one fits. The body's text may be of any length.
    QString tooLong;
};

// The story file of the story in the main window, around the body already built in gBodyXML.
// Sets the creation date labels on a story's first save and the last-save labels every time,
// and leaves gImageIndex and gOtherFileIndex at the last slots written.
StoryFile BuildStoryFile();

// The text of a file as its bytes: in UTF-8 stories each character is one byte (texts are held
// as their UTF-8 bytes already); otherwise the single-byte form that every XML parser reads as we
// do (IsLatin1XmlByte): bytes below 0x80 and from 0xA0 to 0xFF, every other character (’ € œ …
// included) a character reference. Characters XML does not allow are left out.
QByteArray StoryFileBytes(const QString& text);

}  // namespace qb
