#pragma once

#include <QFrame>
#include <QString>

namespace qb {

// A progress bar that shows its percentage as text, readable where the bar passes under it:
// the text is drawn in the window colour over the bar and in the highlight colour over the
// rest. Its own text, when set, replaces the percentage.
class CTextProgressCtrl : public QFrame
{
    Q_OBJECT
public:
    explicit CTextProgressCtrl(QWidget *parent = nullptr);

    void SetRange(int lower, int upper);
    int GetPos() const { return m_position; }
    // Returns the previous position; repaints only when the bar's width in pixels changes.
    int SetPos(int position);
    void SetShowText(bool show);

    // The control's own text; empty shows the percentage.
    void SetWindowText(const QString &text);
    QString GetWindowText() const { return m_text; }

    // What the control shows as text now (empty when nothing is drawn).
    QString DisplayedText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int barWidth() const;

    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
    bool m_showText = true;
    QString m_text;
    int m_lastBarWidth = -1; // -1: not drawn since the last resize
};

} // namespace qb
