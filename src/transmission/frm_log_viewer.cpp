#include "transmission/frm_log_viewer.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/text/text_codec.h"
#include "transmission/transmission_log.h"

namespace qb {

frmLogViewer::frmLogViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmLogViewer"));
    txtLog = new QTextBrowser(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setOpenLinks(false);  // a log names files and servers; nothing in it is followed
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtLog);
    resize(720, 520);
}

void frmLogViewer::ShowLog(const QString& path, const QString& date) {
    QFile file(path);
    // The log is written in Windows-1252, what that code page lacks as character references.
    txtLog->setHtml(file.open(QIODevice::ReadOnly) ? DecodeWindows1252(file.readAll()) : QString());
    setWindowTitle(CheckLogsCaption() + QStringLiteral(" - ") + date);
    show();
    raise();
}

}  // namespace qb
