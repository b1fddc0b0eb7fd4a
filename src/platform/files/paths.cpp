/*
 * Path helpers that accept both "/" and "\" as separators when splitting names off, and that work
 * out where a path really lands on disk. CanonicalPath walks up from the full path to the longest
 * prefix that exists. It takes the file system's canonical form of that prefix, appends the rest
 * by name, and follows dangling links by hand. IsInsideFolder compares the canonical component
 * lists of two paths. SafeChildPath reduces a name to its base name, joins it to the folder and
 * refuses any result that does not land below that folder.
 */
#include "platform/files/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace qb {

namespace {

bool IsSeparator(QChar c) {
    return c == u'/' || c == u'\\';
}

// Returns the index of the last "/" or "\", or -1 when there is none; FileNameOf adds one to this,
// so -1 yields the whole text.
qsizetype LastSeparator(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (IsSeparator(path[i]))
            return i;
    }
    return -1;
}

QString JoinComponents(const QStringList& components) {
    return QStringLiteral("/") + components.join(u'/');
}

// Splits on "/" only, dropping empty parts and "." but keeping "..": "/a//./b/../c" gives a, b,
// .., c. Callers pass text that NativePath has already normalised.
QStringList SplitComponents(const QString& absolutePath) {
    QStringList components;
    for (const QString& part : absolutePath.split(u'/', Qt::SkipEmptyParts)) {
        if (part != QStringLiteral("."))
            components.append(part);
    }
    return components;
}

// Appends components that do not exist on disk; ".." there is resolved by name, which is what
// the file system will do once they are created (they hold no symbolic links).
void AppendByName(QStringList& base, const QStringList& tail) {
    for (const QString& part : tail) {
        if (part == QStringLiteral("..")) {
            if (!base.isEmpty())
                base.removeLast();
        } else {
            base.append(part);
        }
    }
}

// A link whose target is missing does not "exist", yet writing through it creates the target:
// follow it by hand so the judgement is made on where a write would land.
constexpr int kMaxLinkHops = 40;

QString Canonicalise(const QString& path, int hopsLeft) {
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
    const QStringList components = SplitComponents(absolute);

    // Tries the longest prefix first. For "/x/y/z" with only "/x" on disk, /x/y/z and /x/y fail
    // and /x exists, so the result is canonical /x followed by y and z. At existing == 0 the
    // prefix is "/".
    for (qsizetype existing = components.size(); existing >= 0; --existing) {
        const QString prefix = JoinComponents(components.mid(0, existing));
        const QFileInfo info(prefix);
        const QStringList tail = components.mid(existing);
        if (info.exists()) {
            QStringList base = SplitComponents(info.canonicalFilePath());
            AppendByName(base, tail);
            return JoinComponents(base);
        }
        // A dangling link is canonicalised afresh from its target, with the remaining tail
        // appended. Once the hops run out, a link is treated like a missing component and shorter
        // prefixes are tried.
        if (info.isSymLink() && hopsLeft > 0) {
            QString target = info.symLinkTarget();
            if (!tail.isEmpty())
                target += u'/' + tail.join(u'/');
            return Canonicalise(target, hopsLeft - 1);
        }
    }
    return JoinComponents(components);  // not reached: "/" always exists
}

}  // namespace

QString NativePath(const QString& path) {
    QString native = path;
    native.replace(u'\\', u'/');
    return native;
}

QString FileNameOf(const QString& path) {
    return path.mid(LastSeparator(path) + 1);
}

QString FolderOf(const QString& path) {
    const qsizetype at = LastSeparator(path);
    if (at < 0)
        return QString();
    if (at == 0)
        return path.left(1);  // the root folder
    return path.left(at);
}

QString JoinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    if (IsSeparator(folder.back()))
        return folder + name;
    return folder + u'/' + name;
}

QString CanonicalPath(const QString& path) {
    if (path.isEmpty())
        return QString();
    return Canonicalise(NativePath(path), kMaxLinkHops);
}

bool IsInsideFolder(const QString& path, const QString& folder) {
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QStringList inner = SplitComponents(CanonicalPath(path));
    const QStringList outer = SplitComponents(CanonicalPath(folder));
    // Equal length means the same folder or a sibling, neither of which counts as strictly inside.
    if (inner.size() <= outer.size())
        return false;
    for (qsizetype i = 0; i < outer.size(); ++i) {
        if (inner[i] != outer[i])
            return false;
    }
    return true;
}

std::optional<QString> SafeChildPath(const QString& folder, const QString& untrustedName) {
    const QString name = FileNameOf(untrustedName);
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
        name.contains(QChar(u'\0')))
        return std::nullopt;
    const QString path = JoinPath(NativePath(folder), name);
    if (!IsInsideFolder(path, folder))
        return std::nullopt;
    return path;
}

}  // namespace qb
