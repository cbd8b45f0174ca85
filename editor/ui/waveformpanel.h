#pragma once

#include "editor/soundtools/soundedit.h"
#include "editor/soundtools/waveformcolumns.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace vox {

class WavSound;

// The selected library sound as a waveform: the lowest and highest sample of each pixel column,
// the silence a trim would cut shaded, and a cursor while the sound plays.
class WaveformPanel : public QWidget
{
    Q_OBJECT

public:
    explicit WaveformPanel(QWidget *parent = nullptr);

    void showSound(const QString &name, const WavSound &sound);
    // No sound, with the reason (none selected, or why the copy could not be read).
    void showNothing(const QString &reason = {});
    // Where the preview is, from 0 (start) to 1 (end); nullopt hides the cursor.
    void setPlayPosition(std::optional<double> fraction);

    const SoundMeasure &measure() const { return m_measure; }
    bool hasSound() const { return m_samples && !m_samples->empty(); }
    // Whether the loudness, measured on a worker thread, has arrived.
    bool hasLoudness() const { return m_loudnessKnown; }
    QSize sizeHint() const override;

signals:
    void loudnessMeasured();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString figuresText() const;
    int xOfFrame(std::size_t frame) const;
    void measureLoudness(int sampleRate);

    QString m_name;
    QString m_reason;
    std::shared_ptr<const std::vector<float>> m_samples;
    int m_channels = 1;
    SoundMeasure m_measure;
    FrameRange m_keep;
    std::vector<WaveColumn> m_columns; // for the current width
    std::optional<double> m_playPosition;
    bool m_loudnessKnown = false;
    unsigned m_generation = 0; // the sound shown; a loudness measured for an older one is dropped
};

} // namespace vox
