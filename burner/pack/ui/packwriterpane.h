#pragma once

#include "burner/pack/packfilelist.h"
#include "burner/pack/packsettings.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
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
class ConverterLibraries;
class SettingsStore;

// The pack writer's pane of the main window: the audio and image file lists and the
// parameters of the packed image. It is kept out of view unless asked for; it is filled from
// the settings store at start-up and saved back when the window goes. Write is the window's
// (PackWriteWorker). The preview shows the selected picture as Write packs it: converted by the
// picture converter, on the background colour.
class PackWriterPane : public QWidget
{
    Q_OBJECT
public:
    // Asks for a colour, starting from the current one; nothing when the user cancels.
    using ColorChooser = std::function<std::optional<QColor>(const QColor &current, QWidget *parent)>;

    PackWriterPane(vox::UserPort &port, ConverterLibraries &converters, QWidget *parent = nullptr);

    void LoadSettings(SettingsStore &store);
    void SaveSettings(SettingsStore &store);

    // Copies the fields into the record; false when they are refused, with a warning when
    // `report` is set.
    bool ReadParameters(bool report);
    const PackSettings &Settings() const { return m_settings; }

    // Shows the selected image list entry in the preview, or why it cannot be converted.
    void ShowPreview();

    // The list buttons and "&Изменить".
    void OnAdd(PackFileList::Kind kind);
    void OnDelete(PackFileList::Kind kind);
    void OnUp(PackFileList::Kind kind);
    void OnDown(PackFileList::Kind kind);
    void OnChangeColor();

    // Tests answer the colour picker themselves.
    void setColorChooser(ColorChooser chooser) { m_chooseColor = std::move(chooser); }

    QPushButton *writeButton() const { return m_write; }

signals:
    void writeRequested();
    void exitRequested();

private:
    struct ListControl
    {
        PackFileList list;
        QListWidget *widget;
    };

    QWidget *makeListColumn(const QString &heading, PackFileList::Kind kind, const QStringList &buttonTexts);
    QWidget *makeSoundGroup();
    QWidget *makeImageGroup();
    ListControl &control(PackFileList::Kind kind);
    void showList(PackFileList::Kind kind);
    void showColor(Rgb color);
    void selectMemoryType(int memoryType);

    vox::UserPort &m_port;
    ConverterLibraries &m_converters;
    PackSettings m_settings;
    ListControl m_audio;
    ListControl m_images;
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
    ColorChooser m_chooseColor;
};

} // namespace qb
