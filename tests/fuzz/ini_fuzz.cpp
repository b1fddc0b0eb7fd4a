// A hand-edited preferences file: read, then a key written into it, which must read back.
#include "fuzz_support.h"
#include "platform/ini/ini_file.h"

// Runs once before any input, so the application every reader needs is started a single time for
// the whole fuzz run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qb::fuzz::StartApplication(argc, argv);
    return 0;
}

// Each input becomes the whole preferences file; the reads only have to survive it, while the
// write, read-back and delete that follow must keep their promises whatever the file held.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = qb::fuzz::WriteScratchFile(QStringLiteral("Quillbox.ini"), data, size);
    qb::IniFile ini(path);
    for (const char* section : {"Quillbox", "Options", "Recent"})
        for (const char* key : {"Author", "Left", "File1"})
            ini.Read(QLatin1String(section), QLatin1String(key));

    // Quotes and an accented letter make the round trip cover characters a plain word would not.
    const QString value = QStringLiteral("written \"value\" é");
    if (!ini.Write(QStringLiteral("Options"), QStringLiteral("Left"), value))
        qb::fuzz::Fail("a key could not be written");
    // Section and key are read back in another case than they were written in, so lookups must
    // ignore case.
    if (ini.Read(QStringLiteral("options"), QStringLiteral("LEFT")) != value)
        qb::fuzz::Fail("a written key does not read back");
    if (!ini.Write(QStringLiteral("Options"), QStringLiteral("Left"), std::nullopt))
        qb::fuzz::Fail("a key could not be deleted");
    // Read gives an optional; any value at all here means the delete left the key behind.
    if (ini.Read(QStringLiteral("Options"), QStringLiteral("Left")))
        qb::fuzz::Fail("a deleted key still reads");
    return 0;
}
