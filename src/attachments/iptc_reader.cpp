#include "attachments/iptc_reader.h"

#include <algorithm>
#include <array>
#include <optional>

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

enum class Search { Found, NotHere, End };

// Looks for the "8BIM" 04 04 signature at the offsets first to last. The reading ends at an
// offset where the six signature bytes would not fit.
Search SearchSignature(const Bytes& bytes, qint64 first, qint64 last, qint64& found) {
    for (qint64 q = first; q <= last; ++q) {
        if (q + 6 >= bytes.Size())
            return Search::End;
        if (bytes.HoldsResourceSignature(q)) {
            found = q;
            return Search::Found;
        }
    }
    return Search::NotHere;
}

// In a JPEG file the resource lies in the reach of an APP13 segment, from four bytes after its
// marker to the end its length gives. The reaches of markers close together overlap; an offset
// already checked is not checked again, so the search is one pass however many markers the
// file holds.
std::optional<qint64> FindResourceInJpeg(const Bytes& bytes) {
    qint64 checkedUpTo = -1;
    for (qint64 p = 0; p + 1 < bytes.Size(); ++p) {
        if (!bytes.Is(p, 0xFF) || !bytes.Is(p + 1, 0xED))
            continue;
        const std::optional<quint32> length = bytes.Number(p + 2, 2);
        if (!length)
            return std::nullopt;
        qint64 found = 0;
        const qint64 last = p + *length;
        const Search search = SearchSignature(bytes, std::max(p + 4, checkedUpTo + 1), last, found);
        if (search == Search::Found)
            return found;
        if (search == Search::End)
            return std::nullopt;
        checkedUpTo = std::max(checkedUpTo, last);
    }
    return std::nullopt;
}

// Any other file is searched whole, its first four bytes aside.
std::optional<qint64> FindResourceAnywhere(const Bytes& bytes) {
    qint64 found = 0;
    if (SearchSignature(bytes, 4, bytes.Size(), found) == Search::Found)
        return found;
    return std::nullopt;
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

// The datasets of the resource data: D is its first byte, S its size as the whole 32-bit
// number the resource gives (bounded by the data in every read).
void ReadDatasets(const Bytes& bytes, qint64 first, qint64 size, IPTCValues& values) {
    const qint64 last = first + size - 1;
    qint64 k = first;
    while (k <= last) {
        if (k + 2 >= bytes.Size())
            return;
        if (!bytes.Is(k, 0x1C) || !bytes.Is(k + 1, 0x02)) {
            ++k;
            continue;
        }
        const int number = *bytes.At(k + 2);
        const std::optional<quint32> length = bytes.Number(k + 3, 2);
        if (!length || k + 5 + qint64(*length) > bytes.Size())
            return;  // the header or the value runs past the end: not stored
        QByteArray raw = bytes.Slice(k + 5, *length);
        const qsizetype nul = raw.indexOf('\0');
        if (nul >= 0)
            raw.truncate(nul);
        Store(values, number, Trim(DecodeWindows1252(raw)));
        k += 5 + qint64(*length);
    }
}

}  // namespace

bool IsKnownIPTCDataset(int dataset) {
    return FindKnown(dataset) != nullptr;
}

IPTCValues ParseIPTC(const QByteArray& data) {
    IPTCValues values;
    const Bytes bytes(data);
    const bool jpeg = bytes.Is(0, 0xFF) && bytes.Is(1, 0xD8);
    const std::optional<qint64> resource = jpeg ? FindResourceInJpeg(bytes) : FindResourceAnywhere(bytes);
    if (!resource)
        return values;
    values.resourceFound = true;
    // The name: a length byte and its characters, padded to an even length.
    const int nameLength = *bytes.At(*resource + 6);
    const qint64 nameField = (nameLength + 2) / 2 * 2;
    const qint64 sizeField = *resource + 6 + nameField;
    const std::optional<quint32> size = bytes.Number(sizeField, 4);
    if (!size)
        return values;
    ReadDatasets(bytes, sizeField + 4, *size, values);
    return values;
}

}  // namespace qb
