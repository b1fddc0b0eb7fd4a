/*
 * Gives every fragment of every paragraph one font family and size, merged in so that its other
 * properties stay, all inside one edit block so the change undoes as one step; a fragment whose
 * character offset property is above zero is made kRaisedRunReduction points smaller and gets a
 * baseline offset rescaled to that smaller size.
 */
#include "platform/richtext/run_fonts.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/richtext/char_props.h"

namespace qb {

namespace {

constexpr double kTwipsPerPoint = 20.0;

}  // namespace

void SetRunFonts(QTextDocument& document, const QString& name, double points) {
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment run = fragment.fragment();
            if (!run.isValid())
                continue;
            const int offset = run.charFormat().intProperty(kCharOffsetProperty);
            const double size = offset > 0 ? points - kRaisedRunReduction : points;
            QTextCharFormat format;
            format.setFontFamilies({name});
            // A size of zero or below sets the family only: the run keeps its size and gets no
            // baseline offset.
            if (size > 0) {
                format.setFontPointSize(size);
                if (offset > 0)
                    format.setBaselineOffset(100.0 * offset / kTwipsPerPoint / size);
            }
            cursor.setPosition(run.position());
            cursor.setPosition(run.position() + run.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(format);
        }
    }
    cursor.endEditBlock();
}

}  // namespace qb
