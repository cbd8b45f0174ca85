/*
 * Builds the pack writer's form and moves values between its widgets, m_settings and a
 * SettingsStore. LoadSettings fills the widgets from the store, ReadParameters gathers them back
 * and checks the two start addresses, and SaveSettings gathers them once more before it saves. The
 * speech format enters m_settings as soon as the user picks it, while the memory type is taken
 * from its radio buttons on saving. The selected row of the image list decides what the preview
 * shows.
 */
#include "burner/download/packwriterpane.h"

#include "burner/controls/ccentercombobox.h"
#include "burner/controls/ccolorstatic.h"
#include "burner/controls/cdecedit.h"
#include "burner/controls/chexedit.h"
#include "burner/controls/cpreviewwnd.h"
#include "common/userport.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qb {

using namespace packfields;

// The widgets are created without a parent; the layouts filled below make them children of the
// pane or of its groups, which then own them. The button group is no widget and sits in no layout,
// so it gets its parent here.
PackWriterPane::PackWriterPane(QWidget *parent)
    : QWidget(parent), m_audioList(new QListWidget), m_imageList(new QListWidget),
      m_speechFormat(new C_CenterComboBox), m_sampleRate(new C_DecEdit), m_systemClock(new C_DecEdit),
      m_audioStart(new C_HexEdit), m_colorSwatch(new C_ColorStatic), m_resolution(new C_CenterComboBox),
      m_imageStart(new C_HexEdit), m_memoryType(new QButtonGroup(this)), m_preview(new C_PreViewWnd),
      m_write(new QPushButton(QStringLiteral("&Записать")))
{
    m_speechFormat->addItems({"APM", "MDM"});
    m_resolution->addItem("128 * 128");
    m_sampleRate->setMaxLength(5);
    m_systemClock->setMaxLength(8);
    // Eight hexadecimal digits reach FFFFFFFF, the full range of a 32-bit address.
    m_audioStart->setMaxLength(8);
    m_imageStart->setMaxLength(8);
    m_preview->setMinimumSize(128, 128);
    m_preview->setToolTip(QStringLiteral("Предыдущее Окно"));
    // textActivated comes only from a choice by the user, not from setCurrentIndex. LoadSettings
    // can therefore set the box without changing the stored format, and ReadParameters has no need
    // to read the box.
    connect(m_speechFormat, &QComboBox::textActivated, this,
            [this](const QString &text) { m_settings.speechFormat = text.toStdString(); });
    // The signal carries the new row, which Qt drops because ShowPreview takes no argument and
    // asks the list itself.
    connect(m_imageList, &QListWidget::currentRowChanged, this, &PackWriterPane::ShowPreview);

    auto *exit = new QPushButton(QStringLiteral("В&ыход"));
    m_write->setObjectName("write");
    m_audioStart->setObjectName("audioStart");
    m_imageStart->setObjectName("imageStart");
    m_audioList->setObjectName("audioList");
    m_imageList->setObjectName("imageList");
    connect(m_write, &QPushButton::clicked, this, &PackWriterPane::writeRequested);
    connect(exit, &QPushButton::clicked, this, &PackWriterPane::exitRequested);

    auto *lists = new QHBoxLayout;
    lists->addWidget(makeListColumn(QStringLiteral("Запись"), m_audioList,
                                    {QStringLiteral("Д&обавить"), QStringLiteral("У&далить"),
                                     QStringLiteral("&Вверх"), QStringLiteral("В&низ")}));
    lists->addWidget(makeListColumn(QStringLiteral("Изображение"), m_imageList,
                                    {QStringLiteral("&Добавить"), QStringLiteral("&Удалить"),
                                     QStringLiteral("Вв&ерх"), QStringLiteral("Вниз")}));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_write);
    buttons->addWidget(exit);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(makeSoundGroup());
    layout->addWidget(makeImageGroup());
    layout->addLayout(buttons);
}

// The column comes back without a parent; the layout the caller adds it to takes it over.
QWidget *PackWriterPane::makeListColumn(const QString &heading, QListWidget *list, const QStringList &buttonTexts)
{
    auto *column = new QWidget;
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(new QLabel(heading));
    for (const QString &text : buttonTexts)
        buttons->addWidget(new QPushButton(text)); // their commands belong to the pack writer
    buttons->addStretch();
    // Giving `column` to the constructor installs the layout, so the list and buttons added to it
    // become children of the column.
    auto *layout = new QHBoxLayout(column);
    layout->addWidget(list);
    layout->addLayout(buttons);
    return column;
}

QWidget *PackWriterPane::makeSoundGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Параметры Звука : "));
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("Речевой Формат : "), m_speechFormat);
    form->addRow(QStringLiteral("Целевая Выборка Скорости : "), m_sampleRate);
    form->addRow(QStringLiteral("Системные Часы(Hz) : "), m_systemClock);
    form->addRow(QStringLiteral("Start Address (Hex) : "), m_audioStart);
    return group;
}

QWidget *PackWriterPane::makeImageGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Параметры Изображения : "));
    auto *form = new QFormLayout(group);
    auto *color = new QHBoxLayout;
    // The stretch factor of 1 gives the swatch the spare width, and the button keeps its own size.
    color->addWidget(m_colorSwatch, 1);
    color->addWidget(new QPushButton(QStringLiteral("&Изменить")));
    form->addRow(QStringLiteral("BG Цвета (R, G, B) : "), color);
    form->addRow(QStringLiteral("Целевое Разрешение Изображения  : "), m_resolution);
    form->addRow(QStringLiteral("Start Address (Hex) : "), m_imageStart);
    auto *radios = new QHBoxLayout;
    const char *names[] = {"SPI", "HX3F", "NAND"};
    // The enum value serves both as index into `names` and as button id, so the names must stand
    // in the enum's order, starting from 0. selectMemoryType and SaveSettings rely on these ids.
    for (int type = PackSettings::Spi; type <= PackSettings::Nand; ++type) {
        auto *radio = new QRadioButton(names[type]);
        m_memoryType->addButton(radio, type);
        radios->addWidget(radio);
    }
    form->addRow(QStringLiteral("Тип Памяти : "), radios);
    form->addRow(m_preview);
    return group;
}

// The swatch's background is more than display: ReadParameters takes the colour back from it, so a
// new colour has to pass through here or be set on the swatch to be saved.
void PackWriterPane::showColor(Rgb color)
{
    const Rgb text = Complement(color);
    m_colorSwatch->SetBackgroundColor(QColor(color[0], color[1], color[2]));
    m_colorSwatch->SetTextColor(QColor(text[0], text[1], text[2]));
    m_colorSwatch->setText(QString::fromStdString(ColorText(color)));
    m_preview->SetBackgroundColor(QColor(color[0], color[1], color[2]));
}

void PackWriterPane::selectMemoryType(int memoryType)
{
    // A stored type outside the three leaves every radio clear.
    m_memoryType->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, which is why exclusivity is
    // lifted during this loop. A stored type of 7, for example, matches no id, and checkedId()
    // then answers -1.
    for (QAbstractButton *radio : m_memoryType->buttons())
        radio->setChecked(m_memoryType->id(radio) == memoryType);
    m_memoryType->setExclusive(true);
}

void PackWriterPane::fillList(QListWidget *list, const std::vector<std::string> &paths)
{
    list->clear();
    // The row's text is the path itself. listPaths reads it back for saving and ShowPreview loads
    // the image from it, so a shortened or decorated text would break both.
    for (const std::string &path : paths)
        list->addItem(QString::fromStdString(path));
    // Selecting the first row of the image list also triggers ShowPreview through
    // currentRowChanged.
    if (list->count() > 0)
        list->setCurrentRow(0);
}

std::vector<std::string> PackWriterPane::listPaths(const QListWidget *list)
{
    std::vector<std::string> paths;
    // The paths are returned in row order, so the order on screen is the order that gets saved.
    for (int row = 0; row < list->count(); ++row)
        paths.push_back(list->item(row)->text().toStdString());
    return paths;
}

void PackWriterPane::LoadSettings(SettingsStore &store)
{
    m_settings = PackSettings::Load(store);
    selectMemoryType(m_settings.memoryType);
    m_resolution->setCurrentIndex(0);
    // The stored text need only be the beginning of an entry: "ap" finds "APM" at index 0. Without
    // a match the index is -1 and the box shows no choice, while m_settings keeps the stored text.
    const int format = m_speechFormat->findText(QString::fromStdString(m_settings.speechFormat),
                                                Qt::MatchStartsWith); // case-insensitive
    m_speechFormat->setCurrentIndex(format);
    m_sampleRate->setText(QString::number(m_settings.sampleRate));
    m_systemClock->setText(QString::number(m_settings.systemClock));
    showColor(m_settings.background);
    m_imageStart->setText(QString::fromStdString(AddressText(m_settings.imageStartAddress)));
    fillList(m_audioList, m_settings.audioFiles);
    fillList(m_imageList, m_settings.imageFiles);
    // A list that was empty and stays empty sends no row change, so the preview is brought up to
    // date explicitly.
    ShowPreview();
    // Every run starts writing the pack at address 0, whatever was stored.
    m_settings.audioStartAddress = 0;
    m_audioStart->setText(QString::fromStdString(AddressText(0)));
}

// Copies the widgets into m_settings and then checks the addresses, so m_settings has changed even
// when the answer is false. A null `port` makes the check silent. The speech format and the memory
// type are not read here.
bool PackWriterPane::ReadParameters(vox::UserPort *port)
{
    ParseHex(m_audioStart->text().left(8).toStdString(), m_settings.audioStartAddress);
    ParseHex(m_imageStart->text().left(8).toStdString(), m_settings.imageStartAddress);
    const QColor background = m_colorSwatch->GetBackgroundColor();
    m_settings.background = {std::uint8_t(background.red()), std::uint8_t(background.green()),
                             std::uint8_t(background.blue())};
    m_settings.sampleRate = DecimalValue(m_sampleRate->text().left(8).toStdString());
    m_settings.systemClock = DecimalValue(m_systemClock->text().left(8).toStdString());
    m_settings.audioFiles = listPaths(m_audioList);
    m_settings.imageFiles = listPaths(m_imageList);

    const char *refusal = nullptr;
    // Both start addresses must be even: 1000 hex passes and 1001 is refused. The audio address is
    // checked first, and when both are odd only that one is reported.
    if (m_settings.audioStartAddress % 2 != 0)
        refusal = "Audio start address can't be odd value.";
    else if (m_settings.imageStartAddress % 2 != 0)
        refusal = "Image start address can't be odd value.";
    if (refusal && port)
        port->showMessage("Warning", refusal, vox::MessageIcon::Warning);
    return refusal == nullptr;
}

void PackWriterPane::SaveSettings(SettingsStore &store)
{
    // Without a port nothing is shown, and the result is ignored: an odd address does not hold up
    // the saving.
    ReadParameters(nullptr);
    if (m_memoryType->checkedId() >= 0)
        m_settings.memoryType = m_memoryType->checkedId(); // no radio chosen: the stored type stays
    m_settings.Save(store);
}

void PackWriterPane::ShowPreview()
{
    // With no current row an empty image is passed, which clears the picture shown before.
    const QListWidgetItem *selected = m_imageList->currentItem();
    // A file that cannot be decoded gives a null picture: the preview then shows its background.
    m_preview->SetImage(selected ? QImage(selected->text()) : QImage());
}

} // namespace qb
