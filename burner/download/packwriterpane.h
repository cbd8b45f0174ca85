#pragma once

#include "burner/pack/packsettings.h"

#include <QWidget>

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vox {
class UserPort;
}

namespace qb {

class C_CenterComboBox;
class C_ColorStatic;
class C_DecEdit;
class C_HexEdit;
class C_PreViewWnd;
class SettingsStore;

// The pack writer's pane of the main window: the audio and image file lists and the
// parameters of the packed image. It is kept out of view; it is filled from the settings store
// at start-up and saved back when the window goes.
class PackWriterPane : public QWidget
{
    Q_OBJECT
public:
    explicit PackWriterPane(QWidget *parent = nullptr);

    void LoadSettings(SettingsStore &store);
    void SaveSettings(SettingsStore &store);

    // Copies the fields into the record; false for an odd start address, with a warning when
    // `port` is given.
    bool ReadParameters(vox::UserPort *port);
    const PackSettings &Settings() const { return m_settings; }

    // Shows the selected image list entry in the preview.
    void ShowPreview();

    QPushButton *writeButton() const { return m_write; }

signals:
    void writeRequested();
    void exitRequested();

private:
    QWidget *makeListColumn(const QString &heading, QListWidget *list, const QStringList &buttonTexts);
    QWidget *makeSoundGroup();
    QWidget *makeImageGroup();
    void showColor(Rgb color);
    void selectMemoryType(int memoryType);
    static void fillList(QListWidget *list, const std::vector<std::string> &paths);
    static std::vector<std::string> listPaths(const QListWidget *list);

    PackSettings m_settings;
    QListWidget *m_audioList;
    QListWidget *m_imageList;
    C_CenterComboBox *m_speechFormat;
    C_DecEdit *m_sampleRate;
    C_DecEdit *m_systemClock;
    C_HexEdit *m_audioStart;
    C_ColorStatic *m_colorSwatch;
    C_CenterComboBox *m_resolution;
    C_HexEdit *m_imageStart;
    QButtonGroup *m_memoryType;
    C_PreViewWnd *m_preview;
    QPushButton *m_write;
};

} // namespace qb
