#include "core/status_messages.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>

#include "platform/prompts/prompts.h"
#include "platform/widgets/status_bar.h"
#include "core/window_controls.h"

namespace qb {

namespace {

// The control whose refusal the panel shows, if any.
QPointer<const QObject> messageSource;

// The picture that marks errors and refusals; the style's warning sign until the window's
// pictures are there.
QPixmap ErrorPicture() {
    const QPixmap picture = ToolbarsUi().ImageList1_16x16.Pixmap(kPictureWarning);
    if (!picture.isNull())
        return picture;
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16);
}

}  // namespace

void ShowStatusMessage(const QString& text, bool error) {
    if (!HasWindowControls())
        return;
    StatusBar& bar = *DisplayUi().StatusBarQuillbox;
    bar.SetPanelPicture(kPanelMessage, error ? ErrorPicture() : QPixmap());
    bar.SetPanelText(kPanelMessage, text);
    // A message longer than the panel is read whole where the pointer rests on it.
    bar.SetPanelToolTip(kPanelMessage, text);
    messageSource.clear();
}

void ClearStatusMessage() {
    ShowStatusMessage(QString());
}

void ShowStatusWarning(const QString& text) {
    ShowStatusMessage(text, /*error*/ true);
    AppPrompts().Beep();
}

void ShowStatusWarningOf(const QObject* source, const QString& text) {
    ShowStatusWarning(text);
    if (HasWindowControls())
        messageSource = source;
}

void ClearStatusMessageOf(const QObject* source) {
    if (source != nullptr && messageSource == source)
        ClearStatusMessage();
}

}  // namespace qb
