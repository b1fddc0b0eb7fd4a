#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>

class QLabel;
class QWidget;

namespace qb {

// A tooltip window shared by several controls ("tools"), each with its own text of one or more
// lines: hovering over a tool shows its text, wrapped at the maximum tip width, until the
// auto-pop delay runs out, the mouse leaves the tool or a button is pressed. Colours are stored
// colour values (platform/colors/system_colors.h).
//
// Nothing happens before Create(): operations then return 0, false or "" and change nothing.
// Releasing the object destroys its tooltip window and frees its tools.
class cTooltip : public QObject {
public:
    // DelayTime kinds; only the two low bits of a kind count.
    static constexpr int kDelayAutomatic = 0;  // set: all three from one value
    static constexpr int kDelayReshow = 1;
    static constexpr int kDelayAutoPop = 2;    // how long a tip stays shown
    static constexpr int kDelayInitial = 3;

    // Margin sides.
    static constexpr int kMarginLeft = 0;
    static constexpr int kMarginTop = 1;
    static constexpr int kMarginRight = 2;
    static constexpr int kMarginBottom = 3;

    cTooltip();
    ~cTooltip() override;

    // Makes the tooltip window, owned by parent, unless there is one already. True when there is.
    bool Create(QWidget* parent);

    // Makes control a tool. False, and nothing changes, when the control is one already. An empty
    // text becomes "Tool" followed by the new number of tools ("Tool3" for the third).
    bool AddTool(QWidget* control, const QString& text = QString());
    // False when the control is not a tool.
    bool RemoveTool(QWidget* control);

    qint32 BackColor() const;
    void SetBackColor(qint32 colour);
    qint32 ForeColor() const;
    void SetForeColor(qint32 colour);

    // Delays in milliseconds. Setting the automatic kind sets the initial delay to the value,
    // the auto-pop delay to ten times and the reshow delay to a fifth of it; a negative value
    // restores the defaults of that kind. Reading the automatic kind gives the initial delay.
    // The tip appears when the desktop's hover time has passed over a tool.
    int DelayTime(int kind) const;
    void SetDelayTime(int kind, int milliseconds);

    // The tooltip window, or nullptr before Create().
    QWidget* hWnd() const;

    // Extra space, in pixels, around the text on each side; 0 for an unknown side. Setting an
    // unknown side changes nothing.
    int Margin(int side) const;
    void SetMargin(int side, int value);

    // Width at which text is wrapped, in pixels; a width below 1 means no limit and reads -1.
    // Read back as a signed 16-bit number.
    qint16 MaxTipWidth() const;
    void SetMaxTipWidth(int width);

    int ToolCount() const;
    // "" for a control that is not a tool.
    QString ToolText(QWidget* control) const;
    // Nothing happens for a control that is not a tool.
    void SetToolText(QWidget* control, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tool {
        QPointer<QWidget> control;
        QString text;
    };

    Tool* FindTool(const QWidget* control);
    const Tool* FindTool(const QWidget* control) const;
    void ForgetDestroyedTools();
    void ShowTip(const Tool& tool, const QPoint& globalPosition);
    void HideTip();
    void ApplyColours();

    QPointer<QLabel> tipWindow_;
    QList<Tool> tools_;
    qint32 backColor_ = 0;
    qint32 foreColor_ = 0;
    std::array<int, 4> delays_{};   // by kind; [0] unused
    std::array<int, 4> margins_{};  // left, top, right, bottom
    int maxTipWidth_ = -1;
    QTimer autoPop_;
};

}  // namespace qb
