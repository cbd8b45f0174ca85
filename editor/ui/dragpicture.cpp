#include "editor/ui/dragpicture.h"

#include <QBitmap>
#include <QPainter>

namespace vox {
namespace {

// Three beamed notes in grey.
void drawNoteSign(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 128, 128));
    for (const int x : {1, 13, 25}) {
        p.drawEllipse(QRectF(x, 9.5, 8, 6));
        p.drawRect(QRectF(x + 6, 1, 2, 12));
    }
    p.drawRect(QRectF(7, 1, 26, 3)); // the beam
}

// A solid arrow pointing back at the pointer, towards the row the entry lands on.
void drawArrow(QPainter &p)
{
    p.setPen(QPen(QColor(20, 40, 110), 1));
    p.setBrush(QColor(60, 100, 200));
    p.drawPolygon(QPolygonF({QPointF(1, 12), QPointF(13, 1), QPointF(13, 7), QPointF(29, 7), QPointF(29, 17),
                             QPointF(13, 17), QPointF(13, 23)}));
}

QPixmap Drawn(QSize size, void (*draw)(QPainter &))
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return picture;
}

} // namespace

DragPicture::DragPicture(QWidget *parent)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                         | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName("dragPicture");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

QPixmap DragPicture::Picture(ListKind source)
{
    return source == ListKind::Library ? Drawn({36, 16}, drawNoteSign) : Drawn({30, 24}, drawArrow);
}

void DragPicture::showFor(ListKind source, const QPoint &pointer)
{
    const QPixmap picture = Picture(source);
    setPixmap(picture);
    setFixedSize(picture.size());
    // Only the drawn pixels show, whether or not the desktop composites windows.
    setMask(picture.mask());
    follow(pointer);
    show();
}

void DragPicture::follow(const QPoint &pointer)
{
    move(pointer + Offset());
}

} // namespace vox
