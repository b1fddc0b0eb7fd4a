#include "attachments/iptc_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/text/text_codec.h"
#include "platform/vb/vb_convert.h"

namespace qb {

namespace {

struct KnownDataset {
    int number;
    bool joined;  // a repeated dataset adds to the value instead of replacing it
};

constexpr std::array<KnownDataset, 34> kKnownDatasets{{
    {5, false},   {7, false},   {10, false},  {15, false},  {20, true},   {22, false},  {25, true},
    {30, false},  {35, false},  {40, false},  {45, true},   {47, true},   {50, true},   {55, false},
    {60, false},  {65, false},  {70, false},  {75, false},  {80, true},   {85, true},   {90, false},
    {95, false},  {100, false}, {101, false}, {103, false}, {105, false}, {110, false}, {115, false},
    {116, false}, {118, false}, {120, false}, {121, false}, {122, true},  {130, false},
}};

constexpr int kKeywordsDataset = 25;

const KnownDataset* FindKnown(int number) {
    for (const KnownDataset& known : kKnownDatasets) {
        if (known.number == number)
            return &known;
    }
    return nullptr;
}

// Every read goes through here: offsets are 64-bit and checked against the data, so no
// length taken from the file can reach past its end or wrap around.
class Bytes {
public:
    explicit Bytes(const QByteArray& data) : data_(data) {}

    qint64 Size() const { return data_.size(); }

    std::optional<int> At(qint64 offset) const {
        if (offset < 0 || offset >= Size())
            return std::nullopt;
        return static_cast<unsigned char>(data_.at(static_cast<qsizetype>(offset)));
    }

    bool Is(qint64 offset, int value) const {
        const std::optional<int> byte = At(offset);
        return byte && *byte == value;
    }

    // Big-endian number of `width` bytes; nothing when any byte lies outside the data.
    std::optional<quint32> Number(qint64 offset, int width) const {
        quint32 value = 0;
        for (int i = 0; i < width; ++i) {
            const std::optional<int> byte = At(offset + i);
            if (!byte)
                return std::nullopt;
            value = (value << 8) | static_cast<quint32>(*byte);
        }
        return value;
    }

    bool HoldsResourceSignature(qint64 offset) const {
        static constexpr std::array<int, 6> kSignature{'8', 'B', 'I', 'M', 0x04, 0x04};
        for (int i = 0; i < 6; ++i) {
            if (!Is(offset + i, kSignature[i]))
                return false;
        }
        return true;
    }

    QByteArray Slice(qint64 offset, qint64 length) const {
        return data_.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
    }

private:
    const QByteArray& data_;
};

// The offset of the next "8BIM" 04 04 signature from `first` on, if any.
std::optional<qint64> FindSignature(const Bytes& bytes, qint64 first) {
    for (qint64 q = std::max<qint64>(first, 0); q + 6 < bytes.Size(); ++q) {
        if (bytes.HoldsResourceSignature(q))
            return q;
    }
    return std::nullopt;
}

// The APP13 segments of a JPEG file, each run of consecutive segments (fill bytes 0xFF between
// them allowed) as one stream of Photoshop resource data: a writer splits resources, and even one
// dataset, over as many segments as it needs, each opening with the "Photoshop 3.0" header. A
// segment's data ends where its length says or at the end of the file.
std::vector<QByteArray> PhotoshopStreams(const Bytes& bytes) {
    static const QByteArray kHeader("Photoshop 3.0\0", 14);
    std::vector<QByteArray> streams;
    qint64 previousEnd = -1;
    qint64 p = 0;
    while (p + 1 < bytes.Size()) {
        if (!bytes.Is(p, 0xFF) || !bytes.Is(p + 1, 0xED)) {
            ++p;
            continue;
        }
        const std::optional<quint32> length = bytes.Number(p + 2, 2);
        if (!length)
            break;
        const qint64 end = std::min(p + 2 + qint64(*length), bytes.Size());
        QByteArray data = bytes.Slice(p + 4, std::max<qint64>(end - (p + 4), 0));
        if (data.startsWith(kHeader))
            data.remove(0, kHeader.size());
        bool consecutive = previousEnd >= 0 && previousEnd <= p;
        for (qint64 q = previousEnd; consecutive && q < p; ++q)
            consecutive = bytes.Is(q, 0xFF);
        if (consecutive)
            streams.back() += data;
        else
            streams.push_back(data);
        previousEnd = end;
        p = std::max(end, p + 2);
    }
    return streams;
}

struct RawDataset {
    int record;
    int number;
    QByteArray value;  // cut at a NUL byte
};

// The datasets of records 1 and 2 in the resource data that starts at `first`, `size` bytes long
// as the whole 32-bit number the resource gives (bounded by the data in every read).
std::vector<RawDataset> ReadDatasets(const Bytes& bytes, qint64 first, qint64 size) {
    std::vector<RawDataset> datasets;
    const qint64 last = first + size - 1;
    qint64 k = first;
    while (k <= last) {
        if (k + 2 >= bytes.Size())
            break;
        if (!bytes.Is(k, 0x1C) || !(bytes.Is(k + 1, 0x01) || bytes.Is(k + 1, 0x02))) {
            ++k;
            continue;
        }
        const int record = *bytes.At(k + 1);
        const int number = *bytes.At(k + 2);
        const std::optional<quint32> length = bytes.Number(k + 3, 2);
        if (!length || k + 5 + qint64(*length) > bytes.Size())
            break;  // the header or the value runs past the end: not stored
        QByteArray raw = bytes.Slice(k + 5, *length);
        const qsizetype nul = raw.indexOf('\0');
        if (nul >= 0)
            raw.truncate(nul);
        datasets.push_back({record, number, raw});
        k += 5 + qint64(*length);
    }
    return datasets;
}

// Record 1, dataset 90: the coded character set of the block's text. "ESC % G" is UTF-8; another
// one is read one character per byte, as Windows-1252. Without it, many tools write UTF-8 all
// the same: a value that only UTF-8 explains is read as UTF-8, any other one as Windows-1252.
constexpr int kEnvelopeRecord = 1;
constexpr int kCodedCharacterSet = 90;

enum class BlockCoding { Utf8, Windows1252, Undeclared };

BlockCoding CodingOf(const std::vector<RawDataset>& datasets) {
    for (const RawDataset& dataset : datasets) {
        if (dataset.record == kEnvelopeRecord && dataset.number == kCodedCharacterSet)
            return dataset.value.startsWith("\x1B%G") ? BlockCoding::Utf8 : BlockCoding::Windows1252;
    }
    return BlockCoding::Undeclared;
}

QString DecodeValue(const QByteArray& value, BlockCoding coding) {
    const bool utf8 = coding == BlockCoding::Utf8 || (coding == BlockCoding::Undeclared && IsNonAsciiUtf8(value));
    return utf8 ? DecodeUtf8(value) : DecodeWindows1252(value);
}

void Store(IPTCValues& values, int number, const QString& text) {
    const KnownDataset* known = FindKnown(number);
    if (known == nullptr)
        return;
    QString& value = values.datasets[number];
    if (known->joined && !value.isEmpty())
        value += QStringLiteral("; ") + text;
    else
        value = text;
    if (number == kKeywordsDataset)
        values.keywords.append(text);
}

void StoreBlock(const std::vector<RawDataset>& datasets, IPTCValues& values) {
    const BlockCoding coding = CodingOf(datasets);
    for (const RawDataset& dataset : datasets) {
        if (dataset.record == 2)
            Store(values, dataset.number, Trim(DecodeValue(dataset.value, coding)));
    }
}

// Every IPTC resource in the data from `first` on, each read as one block; the search for the
// next one goes on after the data of the one before.
void ReadResources(const QByteArray& data, qint64 first, IPTCValues& values) {
    const Bytes bytes(data);
    for (std::optional<qint64> resource = FindSignature(bytes, first); resource;) {
        values.resourceFound = true;
        // The name: a length byte and its characters, padded to an even length.
        const int nameLength = *bytes.At(*resource + 6);
        const qint64 nameField = (nameLength + 2) / 2 * 2;
        const qint64 sizeField = *resource + 6 + nameField;
        const std::optional<quint32> size = bytes.Number(sizeField, 4);
        if (!size)
            return;
        StoreBlock(ReadDatasets(bytes, sizeField + 4, *size), values);
        resource = FindSignature(bytes, sizeField + 4 + qint64(*size));
    }
}

}  // namespace

bool IsKnownIPTCDataset(int dataset) {
    return FindKnown(dataset) != nullptr;
}

IPTCValues ParseIPTC(const QByteArray& data) {
    IPTCValues values;
    const Bytes bytes(data);
    if (bytes.Is(0, 0xFF) && bytes.Is(1, 0xD8)) {
        for (const QByteArray& stream : PhotoshopStreams(bytes))
            ReadResources(stream, 0, values);
    } else {
        ReadResources(data, 4, values);  // any other file: anywhere from byte 4 on
    }
    return values;
}

}  // namespace qb
