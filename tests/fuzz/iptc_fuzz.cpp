// The IPTC data of an image file: any bytes, read without reading past them.
#include "attachments/iptc_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's length: a read past it is one past the allocation.
    const QByteArray bytes = qb::fuzz::Bytes(data, size);
    const qb::IPTCValues values = qb::ParseIPTC(bytes);
    for (const auto& [dataset, value] : values.datasets)
        if (!qb::IsKnownIPTCDataset(dataset))
            qb::fuzz::Fail("a dataset outside the known table was kept");
    return 0;
}
