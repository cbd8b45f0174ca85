/*
 * Builds the pack writer's form and keeps three things in step: the PackSettings record, the two
 * file lists and the widgets that show them. LoadSettings fills the record and then the widgets;
 * ReadParameters goes the other way and has to run before the record is used for a write. List
 * commands change the PackFileList first and then redraw the control from it, so the list and not
 * the widget holds the truth. Whatever changes the selected picture or the background colour ends
 * in ShowPreview, which converts the picture again on the calling thread. Write and exit are only
 * passed on as signals.
 */
#include "burner/pack/ui/packwriterpane.h"

#include "burner/controls/ccentercombobox.h"
#include "burner/controls/ccolorstatic.h"
#include "burner/controls/cdecedit.h"
#include "burner/controls/chexedit.h"
#include "burner/controls/cpreviewwnd.h"
#include "burner/pack/packedimage.h"
#include "burner/pack/picturepreview.h"
#include "common/qt/translatedtext.h"
#include "common/userport.h"

#include <array>

#include <QButtonGroup>
#include <QColorDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qb {

using namespace packfields;

namespace {

using Kind = PackFileList::Kind;

// QColorDialog returns an invalid colour when the user cancels, which becomes an empty optional
// here.
std::optional<QColor> AskForColor(const QColor &current, QWidget *parent)
{
    const QColor chosen = QColorDialog::getColor(current, parent);
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

} // namespace

// The widgets made here have no parent yet; each gets one when the layouts built below take it in.
// Both references are kept, so the port and the converters must outlive the pane.
PackWriterPane::PackWriterPane(vox::UserPort &port, ConverterLibraries &converters, QWidget *parent)
    : QWidget(parent), m_port(port), m_converters(converters), m_audio{PackFileList(Kind::Audio), new QListWidget},
      m_images{PackFileList(Kind::Image), new QListWidget}, m_speechFormat(new C_CenterComboBox),
      m_sampleRate(new C_DecEdit), m_systemClock(new C_DecEdit), m_audioStart(new C_HexEdit),
      m_colorSwatch(new C_ColorStatic), m_resolution(new C_CenterComboBox), m_imageStart(new C_HexEdit),
      m_memoryType(new QButtonGroup(this)), m_preview(new C_PreViewWnd),
      m_write(new QPushButton(QStringLiteral("&Записать"))), m_chooseColor(AskForColor)
{
    m_speechFormat->addItems({"APM", "MDM"});
    m_resolution->addItem("128 * 128");
    // Five digits allow rates up to 99999. The address fields take eight hex digits, the full
    // width of a 32-bit address, and ReadParameters cuts its text at eight as well.
    m_sampleRate->setMaxLength(5);
    m_systemClock->setMaxLength(8);
    m_audioStart->setMaxLength(8);
    m_imageStart->setMaxLength(8);
    m_preview->setMinimumSize(128, 128);
    m_preview->setToolTip(QStringLiteral("Предыдущее Окно"));
    // textActivated comes only from a choice by the user, not from setCurrentIndex. LoadSettings
    // can therefore set the box without changing the record, and this handler is the one place
    // where the box reaches the record; ReadParameters does not read it.
    connect(m_speechFormat, &QComboBox::textActivated, this,
            [this](const QString &text) { m_settings.speechFormat = text.toStdString(); });
    // The handler keeps a pointer to the member m_audio or m_images, which stays valid as long as
    // the pane. Qt reports row -1 when no row is current, and that becomes an empty selection.
    for (ListControl *list : {&m_audio, &m_images}) {
        connect(list->widget, &QListWidget::currentRowChanged, this, [this, list](int row) {
            list->list.select(row >= 0 ? std::optional<int>(row) : std::nullopt);
            if (list == &m_images)
                ShowPreview();
        });
    }

    auto *exit = new QPushButton(QStringLiteral("В&ыход"));
    m_write->setObjectName("write");
    m_audioStart->setObjectName("audioStart");
    m_imageStart->setObjectName("imageStart");
    m_sampleRate->setObjectName("sampleRate");
    m_colorSwatch->setObjectName("colorSwatch");
    m_audio.widget->setObjectName("audioList");
    m_images.widget->setObjectName("imageList");
    connect(m_write, &QPushButton::clicked, this, &PackWriterPane::writeRequested);
    connect(exit, &QPushButton::clicked, this, &PackWriterPane::exitRequested);

    auto *lists = new QHBoxLayout;
    lists->addWidget(makeListColumn(QStringLiteral("Запись"), Kind::Audio,
                                    {QStringLiteral("Д&обавить"), QStringLiteral("У&далить"),
                                     QStringLiteral("&Вверх"), QStringLiteral("В&низ")}));
    lists->addWidget(makeListColumn(QStringLiteral("Изображение"), Kind::Image,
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

// The list with its heading and its Add, Delete, Up and Down buttons, in that order.
QWidget *PackWriterPane::makeListColumn(const QString &heading, Kind kind, const QStringList &buttonTexts)
{
    // The commands, the object name endings and the caller's button texts are matched by position,
    // so all three must keep the order Add, Delete, Up, Down and the caller must pass four texts.
    // The object names come out as "audioAdd" or "imageDown".
    const std::array<void (PackWriterPane::*)(Kind), 4> commands = {&PackWriterPane::OnAdd, &PackWriterPane::OnDelete,
                                                                    &PackWriterPane::OnUp, &PackWriterPane::OnDown};
    const std::array<const char *, 4> names = {"Add", "Delete", "Up", "Down"};
    const QString prefix = kind == Kind::Audio ? "audio" : "image";
    auto *column = new QWidget;
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(new QLabel(heading));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        auto *button = new QPushButton(buttonTexts[int(i)]);
        button->setObjectName(prefix + names[i]);
        // The command is captured by value because the array is gone once this function returns.
        connect(button, &QPushButton::clicked, this, [this, kind, command = commands[i]] { (this->*command)(kind); });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto *layout = new QHBoxLayout(column);
    layout->addWidget(control(kind).widget);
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
    color->addWidget(m_colorSwatch, 1);
    auto *change = new QPushButton(QStringLiteral("&Изменить"));
    change->setObjectName("changeColor");
    connect(change, &QPushButton::clicked, this, &PackWriterPane::OnChangeColor);
    color->addWidget(change);
    form->addRow(QStringLiteral("BG Цвета (R, G, B) : "), color);
    form->addRow(QStringLiteral("Целевое Разрешение Изображения  : "), m_resolution);
    form->addRow(QStringLiteral("Start Address (Hex) : "), m_imageStart);
    auto *radios = new QHBoxLayout;
    const char *names[] = {"SPI", "HX3F", "NAND"};
    // The memory type serves as index into the names and as the button's id, so the enumerators
    // must run from 0 to 2 in the order of the names. ReadParameters gets the type straight back
    // from the checked id.
    for (int type = PackSettings::Spi; type <= PackSettings::Nand; ++type) {
        auto *radio = new QRadioButton(names[type]);
        m_memoryType->addButton(radio, type);
        radios->addWidget(radio);
    }
    form->addRow(QStringLiteral("Тип Памяти : "), radios);
    form->addRow(m_preview);
    return group;
}

// The swatch is more than a display: ReadParameters takes the background colour back from it. A
// change to the record's colour that skips this call would be undone at the next read.
void PackWriterPane::showColor(Rgb color)
{
    const Rgb text = Complement(color);
    m_colorSwatch->SetBackgroundColor(QColor(color[0], color[1], color[2]));
    m_colorSwatch->SetTextColor(QColor(text[0], text[1], text[2]));
    m_colorSwatch->setText(QString::fromStdString(ColorText(color)));
    m_preview->SetBackgroundColor(QColor(color[0], color[1], color[2]));
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is off while the
// radios are set. With a stored type of 7, for instance, no id matches and all radios end up
// clear.
void PackWriterPane::selectMemoryType(int memoryType)
{
    // A stored type outside the three leaves every radio clear.
    m_memoryType->setExclusive(false);
    for (QAbstractButton *radio : m_memoryType->buttons())
        radio->setChecked(m_memoryType->id(radio) == memoryType);
    m_memoryType->setExclusive(true);
}

PackWriterPane::ListControl &PackWriterPane::control(Kind kind)
{
    return kind == Kind::Audio ? m_audio : m_images;
}

// Redraws a list control from its list, selection included.
void PackWriterPane::showList(Kind kind)
{
    ListControl &list = control(kind);
    {
        // Clearing the widget reports row -1, and the handler from the constructor would then drop
        // the list's selection before it is restored below. With the signals held back the
        // selection survives, but the handler does not refresh the preview either, hence the
        // explicit call at the end.
        const QSignalBlocker quiet(list.widget);
        list.widget->clear();
        for (const std::string &path : list.list.paths())
            list.widget->addItem(QString::fromStdString(path));
        list.widget->setCurrentRow(list.list.selected().value_or(-1));
    }
    if (kind == Kind::Image)
        ShowPreview();
}

void PackWriterPane::OnAdd(Kind kind)
{
    // The control is redrawn only when the command answers true. For the image list this also
    // spares a needless conversion, since showList renews the preview.
    if (control(kind).list.Add(m_port))
        showList(kind);
}

void PackWriterPane::OnDelete(Kind kind)
{
    if (control(kind).list.Delete())
        showList(kind);
}

void PackWriterPane::OnUp(Kind kind)
{
    if (control(kind).list.Up())
        showList(kind);
}

void PackWriterPane::OnDown(Kind kind)
{
    if (control(kind).list.Down())
        showList(kind);
}

void PackWriterPane::OnChangeColor()
{
    const Rgb current = m_settings.background;
    const std::optional<QColor> chosen = m_chooseColor(QColor(current[0], current[1], current[2]), this);
    // A cancelled choice leaves the record, the swatch and the preview as they were.
    if (!chosen)
        return;
    // The record is set before the redraw because ShowPreview converts with the colour stored
    // there, not with the swatch's.
    m_settings.background = {std::uint8_t(chosen->red()), std::uint8_t(chosen->green()), std::uint8_t(chosen->blue())};
    showColor(m_settings.background);
    ShowPreview(); // the picture's bars are in the background colour
}

void PackWriterPane::LoadSettings(SettingsStore &store)
{
    // The record comes first, since everything below is filled from it. The colour must also be in
    // place before the image list is shown, because that already converts the selected picture.
    m_settings = PackSettings::Load(store);
    selectMemoryType(m_settings.memoryType);
    m_resolution->setCurrentIndex(0);
    // A stored "apm" finds the APM row. When nothing matches, findText gives -1 and the box shows
    // no choice, while the record keeps the stored text until the user picks a format.
    const int format = m_speechFormat->findText(QString::fromStdString(m_settings.speechFormat),
                                                Qt::MatchStartsWith); // case-insensitive
    m_speechFormat->setCurrentIndex(format);
    m_sampleRate->setText(QString::number(m_settings.sampleRate));
    m_systemClock->setText(QString::number(m_settings.systemClock));
    showColor(m_settings.background);
    m_imageStart->setText(QString::fromStdString(AddressText(m_settings.imageStartAddress)));
    m_audio.list.assign(m_settings.audioFiles);
    m_images.list.assign(m_settings.imageFiles);
    showList(Kind::Audio);
    showList(Kind::Image);
    // Every run starts writing the pack at address 0, whatever was stored.
    m_settings.audioStartAddress = 0;
    m_audioStart->setText(QString::fromStdString(AddressText(0)));
}

// The fields are copied into the record before they are judged, so after a false answer the record
// still holds the refused values. SaveSettings depends on this.
bool PackWriterPane::ReadParameters(bool report)
{
    ParseHex(m_audioStart->text().left(8).toStdString(), m_settings.audioStartAddress);
    ParseHex(m_imageStart->text().left(8).toStdString(), m_settings.imageStartAddress);
    const QColor background = m_colorSwatch->GetBackgroundColor();
    m_settings.background = {std::uint8_t(background.red()), std::uint8_t(background.green()),
                             std::uint8_t(background.blue())};
    m_settings.sampleRate = DecimalValue(m_sampleRate->text().left(8).toStdString());
    m_settings.systemClock = DecimalValue(m_systemClock->text().left(8).toStdString());
    m_settings.audioFiles = m_audio.list.paths();
    m_settings.imageFiles = m_images.list.paths();
    // No radio chosen (a stored type outside the three) reads as none, which Write refuses.
    m_settings.memoryType = m_memoryType->checkedId();

    const std::optional<vox::Text> refusal = ParameterRefusal(m_settings);
    if (refusal && report)
        m_port.showMessage(VOX_TEXT("QuickBurner", "Warning"), *refusal, vox::MessageIcon::Warning);
    return !refusal;
}

void PackWriterPane::SaveSettings(SettingsStore &store)
{
    // The answer is ignored and no warning is shown: refused values are stored too, so the user
    // finds them again at the next start.
    ReadParameters(false);
    // Only the copy is corrected. The record keeps the -1 that stands for no radio, so saving does
    // not quietly choose a memory type for a later Write.
    PackSettings saved = m_settings;
    if (saved.memoryType < PackSettings::Spi)
        saved.memoryType = PackSettings::Spi; // no radio chosen: stored as the first type
    saved.Save(store);
}

// The old picture and note go first, so that no selection leaves the preview empty and a failure
// never shows its note beside the previous picture.
void PackWriterPane::ShowPreview()
{
    m_preview->SetImage(QImage());
    m_preview->SetNote({});
    const std::optional<int> selected = m_images.list.selected();
    if (!selected)
        return;
    // The error_code overload reports a missing temporary folder instead of throwing. The test
    // below looks at it first, so the converter is not started without a folder, and the note then
    // gives the system's message instead of the preview's.
    std::error_code noTemporary;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(noTemporary);
    PicturePreview preview(m_converters, temporary);
    std::vector<std::uint8_t> rgb;
    if (noTemporary || !preview.Make(m_images.list.paths()[std::size_t(*selected)], m_settings.background, rgb)) {
        // The background and the reason: Write would fail on this file too.
        m_preview->SetNote(noTemporary ? QString::fromStdString(noTemporary.message()) : vox::Translated(preview.errorString()));
        return;
    }
    const int width = packedimage::PictureWidth;
    // The row length is given because QImage otherwise expects rows aligned to 32 bits, while
    // these are packed: 128 pixels take 384 bytes. The image only borrows rgb, which ends with
    // this function.
    const QImage picture(rgb.data(), width, packedimage::PictureHeight, width * 3, QImage::Format_RGB888);
    m_preview->SetImage(picture.copy()); // the copy owns its pixels
}

} // namespace qb
