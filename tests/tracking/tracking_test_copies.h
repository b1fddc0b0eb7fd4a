#pragma once

// Small tracking copies written into a scratch folder, and the tree model drawn as text lines so
// that a whole tree compares at once whatever order the folder lists its files in.

#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <ostream>

#include "support/test_support.h"
#include "tracking/tracking_scan.h"

// Strings print as text when a comparison fails.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace qb::test {

// One story copy. Empty fields are left out of the file; `logs` are the Type letters of its
// history entries, in order.
struct CopyFields {
    QString publication, classification, section, subSection;
    QString publicationDate;
    QString form, author, lastSaveAuthor;
    QString headline;  // TextBox3
    QString body;      // TextBox0
    QStringList logs;
    QStringList photos;  // href values
    QStringList files;
    QMap<QString, QString> extraMetadata;  // elements written as they stand (SectionLocal, …)
};

inline QString Element(const QString& name, const QString& text) {
    return text.isEmpty() ? QString() : QLatin1Char('<') + name + QLatin1Char('>') + text + QStringLiteral("</") + name + QLatin1Char('>');
}

inline QByteArray CopyXml(const CopyFields& f) {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Story><Metadata>");
    xml += Element(QStringLiteral("Publication"), f.publication) + Element(QStringLiteral("Classification"), f.classification) +
           Element(QStringLiteral("SectionGeneral"), f.section) + Element(QStringLiteral("SubSectionGeneral"), f.subSection) +
           Element(QStringLiteral("PublicationDate"), f.publicationDate) + Element(QStringLiteral("Form"), f.form) +
           Element(QStringLiteral("Author"), f.author) + Element(QStringLiteral("LastSaveAuthor"), f.lastSaveAuthor);
    for (auto it = f.extraMetadata.cbegin(); it != f.extraMetadata.cend(); ++it)
        xml += QLatin1Char('<') + it.key() + QLatin1Char('>') + it.value() + QStringLiteral("</") + it.key() + QLatin1Char('>');
    xml += QStringLiteral("</Metadata><Body><TextBox0 CharCount=\"1\">") + f.body +
           QStringLiteral("</TextBox0><TextBox1/><TextBox2/><TextBox3>") + f.headline +
           QStringLiteral("</TextBox3><TextBox4/><TextBox5/><TextBox6/></Body>");
    if (!f.photos.isEmpty()) {
        xml += QStringLiteral("<Images><ImageBag>");
        for (const QString& href : f.photos)
            xml += href.isNull() ? QStringLiteral("<Image/>") : QStringLiteral("<Image href=\"%1\"/>").arg(href);
        xml += QStringLiteral("</ImageBag></Images>");
    }
    if (!f.files.isEmpty()) {
        xml += QStringLiteral("<Files><FileBag>");
        for (const QString& href : f.files)
            xml += href.isNull() ? QStringLiteral("<File/>") : QStringLiteral("<File href=\"%1\"/>").arg(href);
        xml += QStringLiteral("</FileBag></Files>");
    }
    if (!f.logs.isEmpty()) {
        xml += QStringLiteral("<Logs>");
        for (const QString& type : f.logs)
            xml += QStringLiteral("<Log Type=\"%1\">entry</Log>").arg(type);
        xml += QStringLiteral("</Logs>");
    }
    xml += QStringLiteral("</Story>");
    return xml.toUtf8();
}

inline void WriteCopy(const ScratchDir& folder, const QString& name, const CopyFields& fields) {
    WriteBytes(folder.Path(name), CopyXml(fields));
}

inline QString LookName(TrackingNodeLook look) {
    switch (look) {
    case TrackingNodeLook::Default: return QString();
    case TrackingNodeLook::PastDate: return QStringLiteral(" red bold");
    case TrackingNodeLook::CurrentDate: return QStringLiteral(" grey");
    case TrackingNodeLook::Dispatch: return QStringLiteral(" bold");
    case TrackingNodeLook::Editorial: return QStringLiteral(" highlight");
    case TrackingNodeLook::Layout: return QStringLiteral(" black");
    case TrackingNodeLook::Attachment: return QStringLiteral(" plain");
    }
    return QString();
}

// One line per node, two blanks of indent per level: text, then "#image", the tag after "=" when
// there is one, the look, "+" for expanded and "found" for a search hit. Siblings are sorted by
// their line; stories are drawn without their keys, which follow the listing order.
inline QStringList DrawTree(const TrackingTreeModel& model) {
    QMap<int, QList<int>> children;
    for (qsizetype i = 0; i < model.nodes.size(); ++i)
        children[model.nodes[i].parent].append(static_cast<int>(i));
    QStringList lines;
    std::function<void(int, int)> draw = [&](int parent, int depth) {
        QList<std::pair<QString, int>> rows;
        for (int i : children.value(parent)) {
            const TrackingNode& n = model.nodes[i];
            QString line = QString(depth * 2, QLatin1Char(' ')) + n.text + QStringLiteral(" #") + QString::number(n.image);
            if (!n.tag.isEmpty())
                line += QStringLiteral(" =") + n.tag;
            line += LookName(n.look);
            if (n.expanded)
                line += QStringLiteral(" +");
            if (n.found)
                line += QStringLiteral(" found");
            rows.append({line, i});
        }
        std::sort(rows.begin(), rows.end());
        for (const auto& [line, i] : rows) {
            lines << line;
            draw(i, depth + 1);
        }
    };
    draw(-1, 0);
    return lines;
}

}  // namespace qb::test
