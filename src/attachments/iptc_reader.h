#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

namespace qb {

// The IPTC record-2 datasets of a file: the Information Interchange Model data that Photoshop
// image-resource blocks with id 0x0404 carry, inside the APP13 segments (FF ED) of a JPEG file,
// or anywhere from byte 4 on in any other file.
//
// The reader finds the segments, the resources and the datasets by byte-wise searches. The data
// of consecutive APP13 segments is joined first (a writer may cut a resource, even a dataset,
// between segments), and every IPTC resource is read, in file order. It never reads outside the
// bytes it is given: a structure cut off by the end of the data ends the reading, what was
// stored before stays.
//
// Values are UTF-8 when their block's record 1 declares it (dataset 1:90 "ESC % G"), one
// character per byte (Windows-1252) when it declares another set; in a block that declares none,
// a value that is well-formed UTF-8 beyond plain ASCII is UTF-8 and any other Windows-1252.
// Values are cut at a NUL byte and trimmed of blanks.
// A dataset that occurs more than once either replaces the earlier value or, for the datasets
// that may repeat (categories, keywords, references, by-lines, writers), is joined to it with
// "; ". Datasets outside the known table (record version 2:0 among them) are read over.
struct IPTCValues {
    std::map<int, QString> datasets;  // dataset number (2:n) → value, for the known datasets
    QStringList keywords;             // every 2:25 value in file order, empty ones included
    bool resourceFound = false;

    QString Value(int dataset) const {
        const auto found = datasets.find(dataset);
        return found != datasets.end() ? found->second : QString();
    }
};

IPTCValues ParseIPTC(const QByteArray& data);

// True for the record-2 datasets the reader keeps (the 34 of the IPTC dataset variables).
bool IsKnownIPTCDataset(int dataset);

}  // namespace qb
