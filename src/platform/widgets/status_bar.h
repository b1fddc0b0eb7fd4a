#pragma once

#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

namespace qb {

// The status bar control: a row of panels, numbered from 1, each with a text and an optional
// picture, or, in the simple style, one text across the whole bar. Panel widths are in twips
// and are exactly what was set: the panels are not stretched to the bar, and a panel of a
// width below one pixel takes no room. Date and time panels show the clock themselves.
//
// The simple text may hold up to two tab characters: the text before the first is set at the
// left of the bar, the text after it in the middle, the text after the second at the right.
//
// A panel shows its text on one line, a line break as a blank; its tooltip, shown when the
// pointer rests on the panel, keeps the lines.
//
// Events are signals: MouseDown and MouseUp (button 1 left / 2 right / 4 middle, shift 1 Shift
// / 2 Ctrl / 4 Alt, x and y in twips) for presses anywhere on the bar, PanelDblClick with the
// panel under the pointer (panels style only).
class StatusBar : public QWidget {
    Q_OBJECT

public:
    enum class PanelKind { Text, Date, Time };
    enum class BarStyle { Panels, Simple };

    explicit StatusBar(int panelCount, QWidget* parent = nullptr);

    int PanelCount() const;

    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);
    QString PanelToolTip(int panel) const;
    void SetPanelToolTip(int panel, const QString& text);
    QPixmap PanelPicture(int panel) const;  // null when the panel shows none
    void SetPanelPicture(int panel, const QPixmap& picture);  // a null pixmap removes it
    int PanelWidth(int panel) const;  // twips
    void SetPanelWidth(int panel, int twips);
    PanelKind PanelKindOf(int panel) const;
    void SetPanelKind(int panel, PanelKind kind);

    QString SimpleText() const;
    void SetSimpleText(const QString& text);
    BarStyle Style() const;
    void SetStyle(BarStyle style);

    // The panel whose area holds the point (in pixels of the bar); 0 when none does.
    int PanelAt(const QPoint& point) const;

signals:
    void MouseDown(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void PanelDblClick(int panel);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Panel {
        QFrame* frame = nullptr;
        QLabel* picture = nullptr;
        QLabel* text = nullptr;
        int widthTwips = 0;
        PanelKind kind = PanelKind::Text;
    };

    const Panel& At(int panel) const;
    Panel& At(int panel);
    void PlacePanels();
    void ShowClock();
    void ShowSimpleText();

    QVector<Panel> panels_;
    QWidget* simple_ = nullptr;
    QLabel* simpleLeft_ = nullptr;
    QLabel* simpleCenter_ = nullptr;
    QLabel* simpleRight_ = nullptr;
    QString simpleText_;
    BarStyle style_ = BarStyle::Panels;
    QTimer* clock_ = nullptr;
};

}  // namespace qb
