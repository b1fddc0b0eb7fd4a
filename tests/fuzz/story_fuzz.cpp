// A story file from a disk or another workstation, opened into the main window of the
// demonstration newsroom; a file that does not parse goes through the text recovery.
#include <QDir>

#include "core/configuration.h"
#include "core/globals.h"
#include "fuzz_support.h"
#include "story/story_services.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qb::fuzz::StartApplication(argc, argv);
    qb::fuzz::OpenMainWindow();
    qb::gSendFolder = qb::fuzz::ScratchPath(QStringLiteral("Upload/"));
    QDir().mkpath(qb::gSendFolder);
    qb::gConfigurationPath = QStringLiteral(QB_DEMO_DIR "/Quillbox.xml");
    if (!qb::ParseConfiguration())
        qb::fuzz::Fail("the demonstration configuration does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qb::gOpenStoryPath = qb::fuzz::WriteScratchFile(QStringLiteral("Story.xml"), data, size);
    qb::LoadStoryXML();
    return 0;
}
