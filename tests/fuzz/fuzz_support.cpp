#include "fuzz_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "core/configuration.h"
#include "core/globals.h"
#include "platform/prompts/prompts.h"
#include "settings/preferences.h"
#include "shell/frm_quillbox.h"

namespace qb::fuzz {

namespace {

// Every message gets its first button (Yes, OK): the readers then take their longest paths, the
// text recovery of a damaged story among them. Dialogs are cancelled; nothing waits for a person.
class FirstButtonPrompts : public Prompts {
public:
    void Beep() override {}

protected:
    PromptAnswer AskMessage(const MessageRequest& request) override {
        return AnswersOf(request.buttons).value(0, PromptAnswer::OK);
    }
    std::optional<QStringList> AskPaths(const PathRequest&) override { return std::nullopt; }
    std::optional<QColor> AskColor(const QColor&, const QString&) override { return std::nullopt; }
    std::optional<QFont> AskFont(const QFont&, const QString&) override { return std::nullopt; }
    std::optional<QString> AskText(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    bool AskPrinter(QPrinter&, const QString&) override { return false; }
};

QTemporaryDir& Scratch() {
    // /dev/shm spares the disk the many thousand writes of a run.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/quillbox-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/quillbox-fuzz-XXXXXX"));
    return dir;
}

}  // namespace

void StartApplication(int* argc, char*** argv) {
    // Qt takes the options it knows out of its arguments; the fuzzer's own stay untouched.
    static int qtArgc = 1;
    static char* qtArgv[] = {*argc > 0 ? (*argv)[0] : const_cast<char*>("fuzz"), nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("TZ", "UTC");
    if (!Scratch().isValid())
        Fail("no scratch folder");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Scratch().path()));
    qputenv("QUILLBOX_HOME", QFile::encodeName(Scratch().path()));
    // Never destroyed: the fuzzer ends with exit(), after Qt's own globals have gone.
    static auto* app = new QApplication(qtArgc, qtArgv);
    Q_UNUSED(app);
    static FirstButtonPrompts prompts;
    SetAppPrompts(&prompts);
}

void OpenMainWindow() {
    ResetProgramState();
    ResetPreferences();
    ResetConfiguration();
    gIniPath = ScratchPath(QStringLiteral("Quillbox.ini"));
    // Lives as long as the application, which is never destroyed.
    static auto* window = new frmQuillbox;
    Q_UNUSED(window);
}

QString ScratchPath(const QString& name) {
    return Scratch().filePath(name);
}

QString WriteScratchFile(const QString& name, const uint8_t* data, size_t size) {
    const QString path = ScratchPath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fail("cannot write the scratch file");
    const QByteArray bytes = Bytes(data, size);
    if (file.write(bytes) != bytes.size())
        Fail("cannot write the scratch file");
    return path;
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace qb::fuzz
