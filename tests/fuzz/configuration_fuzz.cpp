// A newsroom configuration file, loaded into the program and its main window; each load starts
// from the built-in configuration, as at program start.
#include "core/configuration.h"
#include "core/globals.h"
#include "fuzz_support.h"
#include "texts/interface_texts.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qb::fuzz::StartApplication(argc, argv);
    qb::fuzz::OpenMainWindow();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qb::ResetConfiguration();
    qb::ResetInterfaceTexts();
    qb::gConfigurationPath = qb::fuzz::WriteScratchFile(QStringLiteral("Quillbox.xml"), data, size);
    qb::ParseConfiguration();
    return 0;
}
