/*
 * Paints a picture fitted into the frame, or a note when there is none. The setters store their
 * value and ask for a repaint; paintEvent then takes the place from ImageRect and the pixels from
 * scaledImage, which scales only when its cached copy does not fit.
 */
#include "burner/controls/cpreviewwnd.h"

#include "burner/controls/bicubicscaler.h"
#include "burner/controls/letterbox.h"

#include <QPainter>

namespace qb {

C_PreViewWnd::C_PreViewWnd(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Every pixel is painted by paintEvent: no background erase first, so nothing flickers.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void C_PreViewWnd::SetBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void C_PreViewWnd::SetImage(const QImage &image)
{
    m_image = image;
    // The cache is matched by size alone, so without this a new picture drawn at the same size
    // would show the old one.
    m_scaled = QImage();
    update();
}

void C_PreViewWnd::SetNote(const QString &note)
{
    m_note = note;
    update();
}

QRect C_PreViewWnd::ImageRect() const
{
    const QRect client = contentsRect();
    const PixelRect box = LetterboxRect(client.width(), client.height(), m_image.width(), m_image.height());
    return QRect(client.x() + box.x, client.y() + box.y, box.width, box.height);
}

const QImage &C_PreViewWnd::scaledImage(QSize size)
{
    if (m_scaled.size() == size)
        return m_scaled;
    // ScaleBicubic needs this byte order with premultiplied alpha, whatever format the picture
    // came in.
    const QImage source = m_image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QImage scaled(size, QImage::Format_RGBA8888_Premultiplied);
    // Should the bicubic scaler fail, Qt's smooth scaling fills in, so a picture is still drawn.
    if (!ScaleBicubic(source.constBits(), {source.width(), source.height(), int(source.bytesPerLine())},
                      scaled.bits(), {scaled.width(), scaled.height(), int(scaled.bytesPerLine())}))
        scaled = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_scaled = scaled;
    return m_scaled;
}

void C_PreViewWnd::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), m_backgroundColor);
    const QRect target = ImageRect();
    if (!target.isEmpty()) {
        painter.drawImage(target.topLeft(), scaledImage(target.size()));
    } else if (!m_note.isEmpty()) {
        // Black on a light background, white on a dark one, so the note stays readable.
        painter.setPen(m_backgroundColor.lightness() > 127 ? Qt::black : Qt::white);
        painter.drawText(contentsRect().adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, m_note);
    }
    // The base class opens its own painter on this widget, and two may not be active on it at
    // once.
    painter.end();
    QFrame::paintEvent(event); // the sunken edge
}

} // namespace qb
