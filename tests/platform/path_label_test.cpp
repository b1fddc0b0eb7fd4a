// A path shortened to its label's width is drawn whole inside that width, whatever the path and
// the width: the shortening measures the text it draws, not the pieces it drew it from.

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "platform/widgets/path_label.h"

namespace qb {
namespace {

TEST(PathLabel, TheShortenedPathFitsItsLabelAtEveryWidth) {
    const QString paths[] = {
        QStringLiteral("/tmp/test_shell_every_window_fit_test-yjkUiW/Stories/"),
        QStringLiteral("/tmp/test_shell_every_window_fit_test-QLUxVs/Stories/"),
        QStringLiteral("/tmp/test_shell_every_window_fit_test-WOKtIO/Stories/"),
        QStringLiteral("/home/redaction/Poste-tbrezel/Archives/2025/juin/fete-du-port.xml"),
        QStringLiteral("C:/Quillbox/Redaction/Circuit/Sport/derby-val-brezel.xml"),
    };
    PathLabel label;
    for (const QString& path : paths) {
        for (int width = 20; width <= 400; ++width) {
            label.resize(width, 23);
            // The tail is drawn whole even in a label too narrow for it: only widths that hold it count.
            const QString tail = width % 2 ? QStringLiteral(" (12 Ko)") : QString();
            label.SetPathAndTail(path, tail);
            const QString shown = label.ShownText();
            const int room = label.contentsRect().width() - 2 * label.margin();  // where it is drawn
            if (label.fontMetrics().horizontalAdvance(tail + QChar(0x2026)) <= room)
                EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), room) << shown.toStdString();
        }
    }
}

}  // namespace
}  // namespace qb
