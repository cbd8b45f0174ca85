/*
 * Draws a progress bar with a text across it. The setters store the state and request a repaint,
 * while ProgressText works out the bar's width and the text. m_lastBarWidth links painting with
 * SetPos: it holds the width last drawn, so that steps too small to move the bar cost no repaint.
 */
#include "burner/controls/ctextprogressctrl.h"

#include "burner/controls/progresstext.h"

#include <QPainter>

namespace qb {

CTextProgressCtrl::CTextProgressCtrl(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAttribute(Qt::WA_OpaquePaintEvent); // paintEvent covers everything: no erase, no flicker
    setMinimumHeight(fontMetrics().height() + 6);
}

void CTextProgressCtrl::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    update();
}

int CTextProgressCtrl::barWidth() const
{
    // With the range 0 to 200, position 66 and 300 pixels of room this gives 66 * 300 / 200 = 99.
    // An empty range counts as 0.
    return ProgressText::barWidth(m_position, m_lower, m_upper, contentsRect().width()).value_or(0);
}

int CTextProgressCtrl::SetPos(int position)
{
    const int previous = m_position;
    m_position = position;
    // The new position must be stored first, since barWidth reads it. In a range of 0 to 1000 over
    // 100 pixels, going from 500 to 505 leaves the bar at 50 and repaints nothing.
    if (barWidth() != m_lastBarWidth)
        update();
    return previous;
}

void CTextProgressCtrl::SetShowText(bool show)
{
    if (show == m_showText)
        return;
    m_showText = show;
    update();
}

void CTextProgressCtrl::SetWindowText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

QString CTextProgressCtrl::DisplayedText() const
{
    if (!m_showText)
        return {};
    const auto text = ProgressText::text(m_position, m_lower, m_upper, m_text.toStdString());
    return text ? QString::fromStdString(*text) : QString();
}

void CTextProgressCtrl::resizeEvent(QResizeEvent *event)
{
    // No bar has the width -1, so a SetPos before the next painting still asks for a repaint.
    m_lastBarWidth = -1;
    QFrame::resizeEvent(event);
}

void CTextProgressCtrl::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect client = contentsRect();
    painter.fillRect(client, palette().color(QPalette::Base));
    if (m_lower < m_upper) {
        m_lastBarWidth = barWidth();
        const QRect bar(client.x(), client.y(), m_lastBarWidth, client.height());
        // QRect::right() is the last column inside the bar, so the rest starts one further: a bar
        // at x 2, 50 wide, ends at 51 and the rest begins at 52.
        const QRect rest(bar.right() + 1, client.y(), client.width() - m_lastBarWidth, client.height());
        painter.fillRect(bar, palette().color(QPalette::Highlight));
        const QString text = DisplayedText();
        if (!text.isEmpty()) {
            // Twice, each clipped to its part, so the text stays readable where the bar meets it.
            painter.setClipRect(bar);
            painter.setPen(palette().color(QPalette::Base));
            painter.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, text);
            painter.setClipRect(rest);
            painter.setPen(palette().color(QPalette::Highlight));
            painter.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, text);
            painter.setClipping(false);
        }
    }
    // Ended here because the base class paints the frame with a painter of its own.
    painter.end();
    QFrame::paintEvent(event);
}

} // namespace qb
