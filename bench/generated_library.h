#pragma once

// The generated library of the library and story search benchmarks: story files of a steady
// shape in 100 sub-folders, with previous versions and other files beside them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <map>

namespace generated_library {

inline QTemporaryDir& Scratch() {
    static QTemporaryDir folder;
    return folder;
}

// Generated inputs are written plainly: a synced write per file would make building them the
// longest part of the run.
inline void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

inline QByteArray StoryBytes(int n) {
    QByteArray paragraph;
    for (int word = 0; word < 40; ++word) paragraph += "word" + QByteArray::number((n + word) % 97) + ' ';
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story AppName=\"Quillbox\" AppVersion=\"1.0.0\">\r\n"
           "<Metadata>\r\n<Author>Jane Doe</Author>\r\n<Publication>Daily</Publication>\r\n"
           "<SectionGeneral>Sport</SectionGeneral>\r\n<PublicationDate>" +
           QByteArray::number(n % 12 + 1) + "/" + QByteArray::number(n % 28 + 1) +
           "/2024</PublicationDate>\r\n<Form>Brief</Form>\r\n</Metadata>\r\n<Body>\r\n"
           "<TextBox0 CharCount=\"24\" WordCount=\"4\">Title of story " +
           QByteArray::number(n) + "</TextBox0>\r\n<TextBox6 CharCount=\"" + QByteArray::number(paragraph.size() * 3) +
           "\" WordCount=\"120\">" + paragraph + "<p/>" + paragraph + "<b>bold</b><p/>" + paragraph +
           "</TextBox6>\r\n</Body>\r\n<Images>\r\n<ImageBag><Image href=\"file:///p/" + QByteArray::number(n) +
           ".jpg\"/><Caption>Caption</Caption></ImageBag>\r\n</Images>\r\n</Story>\r\n";
}

// A library of `stories` story files (every tenth with a previous version, every fiftieth with a
// photo beside it) in 100 sub-folders; built once per size.
inline QString Library(int stories) {
    static std::map<int, QString> built;
    if (const auto found = built.find(stories); found != built.end())
        return found->second;
    const QString root = Scratch().path() + QStringLiteral("/library%1").arg(stories);
    for (int folder = 0; folder < 100; ++folder) QDir().mkpath(root + QStringLiteral("/%1").arg(folder));
    for (int n = 0; n < stories; ++n) {
        const QString base = root + QStringLiteral("/%1/story%2").arg(n % 100).arg(n);
        const QByteArray bytes = StoryBytes(n);
        Write(base + QStringLiteral(".xml"), bytes);
        if (n % 10 == 0) Write(base + QStringLiteral(".bml"), bytes);
        if (n % 50 == 0) Write(base + QStringLiteral(".jpg"), "jpeg");
    }
    built[stories] = root;
    return root;
}

}  // namespace generated_library
