#pragma once

#include <QString>
#include <QStringList>

namespace qb {

// The uuencoded blocks that follow the text of a mail: the story's own file, its photos and its
// attached files.

// The name a photo or file travels under: the file name an href gives, every blank as "_" (the
// name the uuencoded block's header carries).
QString MailFileName(const QString& href);

struct MailStoryBlock {
    QString text;        // the uuencoded story file; "" when it is left out
    QString parseError;  // why it is left out: the story does not parse ("" otherwise)
};

// The story file at storyPath with each photo's and file's href replaced by its MailFileName, so
// that the story names them as the blocks of the mail do, uuencoded under the story's file name.
// The rewritten copy is made in a private temporary folder and gone afterwards: a file of the
// same name elsewhere (a staged copy in the send folder) is never touched.
MailStoryBlock EncodeStoryForMail(const QString& storyPath);

// Each file that exists, uuencoded, in order; the others are left out without a word.
QString EncodeMailFiles(const QStringList& paths);

}  // namespace qb
