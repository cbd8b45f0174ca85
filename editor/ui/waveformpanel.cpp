#include "editor/ui/waveformpanel.h"

#include "editor/soundtools/wavsound.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QThread>

#include <cmath>

namespace vox {
namespace {

QString Decibels(double value)
{
    return std::isfinite(value) ? QString::number(value, 'f', 1) : QStringLiteral("-∞");
}

} // namespace

WaveformPanel::WaveformPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("waveformPanel");
    setMinimumHeight(90);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize WaveformPanel::sizeHint() const
{
    return {400, 130};
}

void WaveformPanel::showSound(const QString &name, const WavSound &sound)
{
    m_name = name;
    m_reason.clear();
    m_samples = std::make_shared<const std::vector<float>>(sound.samples());
    m_channels = sound.channels();
    m_measure = MeasureLevels(*m_samples, m_channels, sound.sampleRate());
    m_keep = TrimRange(m_measure, kDefaultTrimPadMs);
    m_columns = WaveformColumns(*m_samples, m_channels, width());
    m_playPosition.reset();
    measureLoudness(sound.sampleRate());
    update();
}

// The loudness takes longest to measure: a worker does it, and the panel shows it when it comes.
void WaveformPanel::measureLoudness(int sampleRate)
{
    m_loudnessKnown = false;
    const unsigned generation = ++m_generation;
    QPointer<WaveformPanel> panel(this);
    QThread *worker = QThread::create([panel, samples = m_samples, channels = m_channels, sampleRate, generation] {
        const double loudness =
            MeasureLoudness(samples->data(), samples->size() / static_cast<std::size_t>(channels), channels, sampleRate);
        QMetaObject::invokeMethod(qApp, [panel, loudness, generation] {
            if (!panel || generation != panel->m_generation)
                return;
            panel->m_measure.loudnessLufs = loudness;
            panel->m_loudnessKnown = true;
            panel->update();
            emit panel->loudnessMeasured();
        });
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void WaveformPanel::showNothing(const QString &reason)
{
    m_name.clear();
    m_reason = reason;
    m_samples.reset();
    ++m_generation;
    m_columns.clear();
    m_measure = {};
    m_playPosition.reset();
    update();
}

void WaveformPanel::setPlayPosition(std::optional<double> fraction)
{
    if (fraction == m_playPosition)
        return;
    m_playPosition = fraction;
    update();
}

void WaveformPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        m_columns = m_samples ? WaveformColumns(*m_samples, m_channels, width()) : std::vector<WaveColumn>{};
}

QString WaveformPanel::figuresText() const
{
    return tr("%1: %2 ms, peak %3 dBFS, loudness %4 LUFS, silence %5 ms at the start and %6 ms at the end")
        .arg(m_name)
        .arg(std::llround(m_measure.lengthMs()))
        .arg(Decibels(m_measure.peakDb), m_loudnessKnown ? Decibels(m_measure.loudnessLufs) : QStringLiteral("…"))
        .arg(std::llround(m_measure.leadingMs()))
        .arg(std::llround(m_measure.trailingMs()));
}

int WaveformPanel::xOfFrame(std::size_t frame) const
{
    return m_measure.frames ? static_cast<int>(double(frame) * width() / double(m_measure.frames)) : 0;
}

void WaveformPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const int textHeight = fontMetrics().height() + 4;
    if (!hasSound()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, m_reason.isEmpty() ? tr("Select a library sound") : m_reason);
        return;
    }
    const QRect wave = rect().adjusted(1, textHeight, -1, -1);

    // What a trim would cut.
    const QColor shade = palette().color(QPalette::Mid);
    painter.fillRect(QRect(QPoint(0, wave.top()), QPoint(xOfFrame(m_keep.first), wave.bottom())), shade);
    painter.fillRect(QRect(QPoint(xOfFrame(m_keep.first + m_keep.count), wave.top()), wave.bottomRight()), shade);

    const double middle = wave.center().y();
    const double half = wave.height() / 2.0;
    painter.setPen(palette().color(QPalette::Highlight));
    for (int x = 0; x < static_cast<int>(m_columns.size()); ++x) {
        const WaveColumn &column = m_columns[static_cast<std::size_t>(x)];
        painter.drawLine(x, static_cast<int>(middle - column.high * half), x, static_cast<int>(middle - column.low * half));
    }
    if (m_playPosition) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1));
        const int x = static_cast<int>(*m_playPosition * (width() - 1));
        painter.drawLine(x, wave.top(), x, wave.bottom());
    }
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rect().adjusted(6, 2, -6, 0), Qt::AlignLeft | Qt::AlignTop, figuresText());
}

} // namespace vox
