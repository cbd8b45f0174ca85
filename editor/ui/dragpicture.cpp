#include "editor/ui/dragpicture.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>

namespace vox {
namespace {

// Three beamed notes in grey.
QPixmap NoteSign()
{
    QPixmap picture(36, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor grey(128, 128, 128);
    p.setPen(Qt::NoPen);
    p.setBrush(grey);
    for (const int x : {1, 13, 25}) {
        p.drawEllipse(QRectF(x, 9.5, 8, 6));
        p.drawRect(QRectF(x + 6, 1, 2, 12));
    }
    p.drawRect(QRectF(7, 1, 26, 3)); // the beam
    return picture;
}

// A solid arrow pointing back at the pointer, towards the row the entry lands on.
QPixmap Arrow()
{
    QPixmap picture(30, 24);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(1, 12);
    arrow.lineTo(13, 1);
    arrow.lineTo(13, 7);
    arrow.lineTo(29, 7);
    arrow.lineTo(29, 17);
    arrow.lineTo(13, 17);
    arrow.lineTo(13, 23);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(20, 40, 110), 1));
    p.setBrush(QColor(60, 100, 200));
    p.drawPath(arrow);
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
    return source == ListKind::Library ? NoteSign() : Arrow();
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
