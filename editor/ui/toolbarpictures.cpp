/*
 * Paints the toolbar's icons in code instead of loading images. ToolbarPicture prepares a
 * transparent canvas with a thin dark pen and lets one draw function fill it, chosen by command.
 * Shapes are painted back to front, so their order decides what covers what. A function may leave
 * pen, brush or font changed, as each painter serves a single picture.
 */
#include "editor/ui/toolbarpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vox {
namespace {

// The draw functions use fixed coordinates for this size; a different value alone would crop the
// pictures or leave a margin.
constexpr int kSize = 32;
const QColor kOutline(40, 40, 40);

void drawPage(QPainter &p)
{
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(220, 220, 220));
    // The grey triangle fills the inner side of the cut corner between (20, 3) and (26, 9), which
    // looks like a folded edge.
    p.drawPolygon(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
}

void drawFolder(QPainter &p)
{
    p.setBrush(QColor(214, 170, 60));
    p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(11, 8), QPointF(13, 11), QPointF(25, 11), QPointF(25, 27),
                             QPointF(3, 27)}));
    p.setBrush(Qt::white);
    // The sheet reaches from y 5 to 19 and the flap painted next starts at 15, so its lower end
    // appears to be inside the folder.
    p.drawRect(QRectF(7, 5, 14, 14));
    // The open front flap, tilted towards the viewer.
    p.setBrush(QColor(245, 200, 90));
    p.drawPolygon(QPolygonF({QPointF(7, 15), QPointF(30, 15), QPointF(25, 27), QPointF(3, 27)}));
}

void drawCircuitBoard(QPainter &p)
{
    p.setBrush(QColor(30, 130, 70));
    p.drawRoundedRect(QRectF(2, 5, 28, 22), 2, 2);
    p.setPen(QPen(QColor(230, 190, 80), 1.5));
    p.drawLine(QPointF(5, 10), QPointF(11, 10));
    p.drawLine(QPointF(5, 22), QPointF(11, 22));
    p.drawLine(QPointF(21, 16), QPointF(27, 16));
    p.drawLine(QPointF(21, 10), QPointF(27, 10));
    // Back to the outline pen, or the chip would get the traces' gold edge.
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(35, 35, 35));
    p.drawRect(QRectF(11, 8, 10, 16));
    p.setPen(QPen(QColor(200, 200, 200), 1));
    // y takes 10, 13, 16, 19 and 22: five pins on each side.
    for (int y = 10; y <= 22; y += 3) {
        p.drawLine(QPointF(9, y), QPointF(11, y));
        p.drawLine(QPointF(21, y), QPointF(23, y));
    }
}

void drawHammer(QPainter &p)
{
    p.save();
    // The origin moves to the canvas centre, so the hammer turns about (16, 16) and its
    // coordinates can be negative.
    p.translate(16, 16);
    p.rotate(-40);
    p.setBrush(QColor(200, 120, 40));
    p.drawRoundedRect(QRectF(-2.5, -4, 5, 18), 1, 1);
    p.setBrush(QColor(70, 90, 130));
    p.drawRoundedRect(QRectF(-10, -11, 20, 7), 1.5, 1.5);
    p.restore();
}

void drawCableToDevice(QPainter &p)
{
    p.setBrush(QColor(70, 90, 160));
    p.drawRoundedRect(QRectF(17, 6, 13, 20), 2, 2);
    p.setBrush(QColor(120, 220, 120));
    p.drawEllipse(QRectF(21, 9, 4, 4));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(2, 17, 6, 5));
    QPen cable(QColor(20, 20, 20), 2.5);
    cable.setCapStyle(Qt::RoundCap);
    p.setPen(cable);
    // Without this the open cable path would be filled as an area.
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(8, 19.5);
    path.cubicTo(13, 19.5, 11, 28, 17, 22);
    p.drawPath(path);
}

void drawQuestionMark(QPainter &p)
{
    p.setBrush(QColor(40, 100, 200));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QFont font = p.font();
    font.setBold(true);
    // A size in pixels keeps the sign within the circle whatever the screen's resolution.
    font.setPixelSize(22);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, "?");
}

} // namespace

QIcon ToolbarPicture(CommandId button)
{
    QPixmap pixmap(kSize, kSize);
    // A new pixmap starts with undefined contents.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kOutline, 1));
    switch (button) {
    case CommandId::ToolbarNewProject: drawPage(p); break;
    case CommandId::ToolbarOpenProject: drawFolder(p); break;
    case CommandId::ToolbarCompile: drawCircuitBoard(p); break;
    case CommandId::ToolbarOptions: drawHammer(p); break;
    case CommandId::ToolbarDownloadData: drawCableToDevice(p); break;
    case CommandId::ToolbarHelp: drawQuestionMark(p); break;
    // A command without a picture gets a fully transparent icon.
    default: break;
    }
    // Painting must be finished before the icon takes the pixmap.
    p.end();
    return QIcon(pixmap);
}

} // namespace vox
