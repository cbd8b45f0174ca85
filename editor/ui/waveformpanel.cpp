/*
 * Shows one of three states: a sound being read, a waveform, or a line of text saying why there is
 * none. showFile and showNothing reset the panel through clear, and the loader's numbered answers
 * then move it on through takePicture, takeFailure and takeLoudness, which drop answers whose
 * number no longer matches. A change of width asks for new columns of the same sound, so m_request
 * moves on while m_load stays. State changes end in update(), and paintEvent draws from the
 * members alone.
 */
#include "editor/ui/waveformpanel.h"

#include "common/qt/postcall.h"
#include "editor/soundtools/waveformloader.h"
#include "editor/ui/coretexts.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace vox {
namespace {

// One decimal, so -3.14 gives "-3.1". Digital silence has a level of minus infinity, which is
// written as a sign rather than as Qt's "-inf".
QString Decibels(double value)
{
    return std::isfinite(value) ? QString::number(value, 'f', 1) : QStringLiteral("-∞");
}

} // namespace

// The loader answers on its own thread: each answer is queued to the window thread, where a
// newer request may since have made it moot. A queued call dies with the panel.
WaveformPanel::WaveformPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("waveformPanel");
    setMinimumHeight(90);
    // Qt no longer clears the background before a paint, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    WaveformLoader::Answers answers;
    answers.picture = [this](unsigned request, WaveformPicture picture) {
        // The inner lambda is mutable because moving the picture out of a capture needs it
        // non-const; this spares a copy of the columns.
        PostCall(this, [this, request, picture = std::move(picture)]() mutable {
            takePicture(request, std::move(picture));
        });
    };
    answers.failed = [this](unsigned request, Text error) {
        PostCall(this, [this, request, error] { takeFailure(request, error); });
    };
    answers.loudness = [this](unsigned request, double loudness) {
        PostCall(this, [this, request, loudness] { takeLoudness(request, loudness); });
    };
    m_loader = std::make_unique<WaveformLoader>(std::move(answers));
}

// Defined here, where WaveformLoader is a complete type; the header only declares it, and
// unique_ptr could not delete it there.
WaveformPanel::~WaveformPanel() = default;

QSize WaveformPanel::sizeHint() const
{
    return {400, 130};
}

void WaveformPanel::showFile(const QString &name, const std::filesystem::path &file)
{
    clear();
    m_name = name;
    m_reading = true;
    // Answers wait in the window thread's queue, so both numbers are set before the first answer
    // is compared with them.
    m_request = m_load = m_loader->load(file, width());
    update();
}

void WaveformPanel::showNothing(const QString &reason)
{
    clear();
    m_reason = reason;
    m_loader->cancel();
    // Answers already queued when the loader was cancelled carry an older number and no longer
    // match.
    m_request = m_load = 0;
    update();
}

void WaveformPanel::clear()
{
    m_name.clear();
    m_reason.clear();
    m_reading = false;
    m_picture = {};
    m_loudnessKnown = false;
    m_playPosition.reset();
}

void WaveformPanel::takePicture(unsigned request, WaveformPicture picture)
{
    if (request != m_request)
        return;
    m_reading = false;
    m_picture = std::move(picture);
    // The panel was laid out while the sound was read: its columns follow.
    if (static_cast<int>(m_picture.columns.size()) != width())
        m_request = m_loader->resize(m_picture, width());
    update();
    emit pictureShown();
}

void WaveformPanel::takeFailure(unsigned request, const Text &error)
{
    if (request != m_request)
        return;
    // Also resets the name, the reading flag and both request numbers, so the panel shows only the
    // reason.
    showNothing(CoreText(error));
    emit pictureShown();
}

void WaveformPanel::takeLoudness(unsigned request, double loudnessLufs)
{
    // Compared with m_load, not m_request: a resize since the load must not discard the loudness
    // of the same sound.
    if (request != m_load || !m_picture.sound)
        return;
    m_picture.measure.loudnessLufs = loudnessLufs;
    m_loudnessKnown = true;
    update();
    emit loudnessMeasured();
}

void WaveformPanel::setPlayPosition(std::optional<double> fraction)
{
    // Two empty optionals compare equal too, so hiding a hidden cursor causes no repaint.
    if (fraction == m_playPosition)
        return;
    m_playPosition = fraction;
    update();
}

// Until the columns of the new width arrive, the old ones are drawn stretched.
void WaveformPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Without a sound there is nothing to recompute; takePicture compares the widths once it
    // arrives. A change of height needs no new columns, since drawColumns scales them when
    // painting.
    if (m_picture.sound && event->size().width() != event->oldSize().width())
        m_request = m_loader->resize(m_picture, width());
}

QString WaveformPanel::figuresText() const
{
    const SoundMeasure &measure = m_picture.measure;
    return tr("%1: %2 ms, peak %3 dBFS, loudness %4 LUFS, silence %5 ms at the start and %6 ms at the end")
        .arg(m_name)
        .arg(measure.lengthMs())
        .arg(Decibels(measure.peakDb), m_loudnessKnown ? Decibels(measure.loudnessLufs) : QStringLiteral("…"))
        .arg(measure.leadingMs())
        .arg(measure.trailingMs());
}

int WaveformPanel::xOfFrame(std::size_t frame) const
{
    const std::size_t frames = m_picture.measure.frames;
    // Frame 12000 of 48000 in a panel 400 pixels wide gives x = 100. With no frames the answer is
    // 0, which avoids dividing by zero.
    return frames ? static_cast<int>(double(frame) * width() / double(frames)) : 0;
}

// One vertical line per column, drawn in one call.
void WaveformPanel::drawColumns(QPainter &painter, const QRect &wave) const
{
    const std::vector<WaveColumn> &columns = m_picture.columns;
    if (columns.empty())
        return;
    const double middle = wave.center().y();
    const double half = wave.height() / 2.0;
    // Pixels per column: 1 when the columns fit the width, 2 when 400 old columns are stretched
    // over 800 pixels.
    const double step = double(width()) / double(columns.size());
    QList<QLine> lines;
    lines.reserve(static_cast<qsizetype>(columns.size()));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int x = static_cast<int>(double(c) * step);
        // Screen y grows downwards, so samples are subtracted from the middle: in a wave 100
        // pixels high, a high of 0.5 ends 25 pixels above it.
        lines.append(QLine(x, static_cast<int>(middle - columns[c].high * half), x,
                           static_cast<int>(middle - columns[c].low * half)));
    }
    painter.setPen(palette().color(QPalette::Highlight));
    painter.drawLines(lines);
}

void WaveformPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const int textHeight = fontMetrics().height() + 4;
    // The strip above the wave, one text line high, is left for the name and figures.
    const QRect wave = rect().adjusted(1, textHeight, -1, -1);
    if (m_reading) {
        // A light placeholder while the worker reads the sound: its name and a flat line.
        painter.drawLine(wave.left() + 4, wave.center().y(), wave.right() - 4, wave.center().y());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect().adjusted(6, 2, -6, 0), Qt::AlignLeft | Qt::AlignTop, m_name);
        return;
    }
    if (!hasSound()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, m_reason.isEmpty() ? tr("Select a library sound") : m_reason);
        return;
    }

    // What a trim would cut.
    const QColor shade = palette().color(QPalette::Mid);
    const FrameRange &keep = m_picture.keep;
    // The frames from keep.first up to keep.first + keep.count stay. Of 48000 frames with first
    // 4800 and count 38400, a 400 pixel panel is shaded up to x = 40 and from x = 360. Painted
    // before the columns, so that the waveform stays visible on the shade.
    painter.fillRect(QRect(QPoint(0, wave.top()), QPoint(xOfFrame(keep.first), wave.bottom())), shade);
    painter.fillRect(QRect(QPoint(xOfFrame(keep.first + keep.count), wave.top()), wave.bottomRight()), shade);

    drawColumns(painter, wave);
    if (m_playPosition) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1));
        // Scaled by width() - 1 so that a fraction of 1 falls on the last pixel, 399 of 400, and
        // not beyond it.
        const int x = static_cast<int>(*m_playPosition * (width() - 1));
        painter.drawLine(x, wave.top(), x, wave.bottom());
    }
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rect().adjusted(6, 2, -6, 0), Qt::AlignLeft | Qt::AlignTop, figuresText());
}

} // namespace vox
