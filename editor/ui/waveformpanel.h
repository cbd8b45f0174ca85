#pragma once

#include "editor/soundtools/waveformpicture.h"

#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>

namespace vox {

class WaveformLoader;

// The selected library sound as a waveform: the lowest and highest sample of each pixel column,
// the silence a trim would cut shaded, and a cursor while the sound plays. A worker reads the
// sound and works the columns out; the window thread only draws them.
class WaveformPanel : public QWidget
{
    Q_OBJECT

public:
    explicit WaveformPanel(QWidget *parent = nullptr);
    ~WaveformPanel() override;

    // Shows the sound of `file`: a light placeholder until its picture arrives.
    void showFile(const QString &name, const std::filesystem::path &file);
    // No sound, with the reason (none selected, or why the copy could not be read).
    void showNothing(const QString &reason = {});
    // Where the preview is, from 0 (start) to 1 (end); nullopt hides the cursor.
    void setPlayPosition(std::optional<double> fraction);

    const SoundMeasure &measure() const { return m_picture.measure; }
    // Whether the picture of the sound asked for has arrived.
    bool hasSound() const { return m_picture.sound != nullptr; }
    // Whether its loudness, measured after the picture, has arrived.
    bool hasLoudness() const { return m_loudnessKnown; }
    QSize sizeHint() const override;
    // The figures written over the waveform: name, length, peak, loudness and silent ends.
    QString figuresText() const;

signals:
    // The picture of the sound asked for, or the reason it cannot be read, is shown.
    void pictureShown();
    void loudnessMeasured();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void takePicture(unsigned request, WaveformPicture picture);
    void takeFailure(unsigned request, const Text &error);
    void takeLoudness(unsigned request, double loudnessLufs);
    void clear();
    int xOfFrame(std::size_t frame) const;
    void drawColumns(QPainter &painter, const QRect &wave) const;

    QString m_name;
    QString m_reason;
    bool m_reading = false;
    WaveformPicture m_picture;
    std::optional<double> m_playPosition;
    bool m_loudnessKnown = false;
    unsigned m_request = 0; // the newest request: answers to older ones are dropped
    unsigned m_load = 0;    // the request that read the sound shown, which its loudness answers
    std::unique_ptr<WaveformLoader> m_loader; // last: its thread stops before the rest goes
};

} // namespace vox
