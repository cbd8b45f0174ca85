/*
 * Puts notices and questions to the user through Qt dialogs and turns the answers back into plain
 * C++ values. Texts pass through translated or shown, and each dialog opens over the widget that
 * owner picks. The folder given to startFilesIn is used up by the next file dialog, even a
 * cancelled one, while m_question lets withdrawQuestion end a confirm that is still waiting. Only
 * showMessage moves itself to the window thread; the other methods that open a dialog do so
 * directly and must be called there.
 */
#include "burner/app/qtuserport.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QThread>

#include <utility>

namespace qb {

namespace {

// A modal dialog comes first, so that a new box opens above the one already blocking input. With
// no active window the result is null and the dialog has no parent.
QWidget *owner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// QuickBurner has no translations loaded: its marked texts come back as written.
QString translated(const vox::Text &text)
{
    return QString::fromStdString(text.render([](const char *context, const std::string &source) {
        return context ? QCoreApplication::translate(context, source.c_str()).toStdString() : source;
    }));
}

QString shown(const vox::Text &text)
{
    return translated(text).replace("\r\n", "\n");
}

QMessageBox::Icon boxIcon(vox::MessageIcon icon)
{
    switch (icon) {
    case vox::MessageIcon::Information:
        return QMessageBox::Information;
    case vox::MessageIcon::Warning:
        return QMessageBox::Warning;
    case vox::MessageIcon::Error:
        return QMessageBox::Critical;
    case vox::MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void QtUserPort::showMessage(const vox::Text &caption, const vox::Text &text, vox::MessageIcon icon)
{
    if (QThread::currentThread() != qApp->thread()) {
        // The texts are captured by value because the worker goes on and its own may be gone when
        // the box opens. Of the port only the pointer is captured, so the port must outlive the
        // posted call, which then passes the thread test above.
        QMetaObject::invokeMethod(qApp, [this, caption, text, icon] { showMessage(caption, text, icon); },
                                  Qt::QueuedConnection);
        return;
    }
    QMessageBox box(boxIcon(icon), translated(caption), shown(text), QMessageBox::Ok, owner());
    box.exec();
}

std::string QtUserPort::QtFilter(const std::string &filter)
{
    // Pairs of description and patterns, separated by '|', ended by "||".
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        const QString patterns = parts[i + 1].replace(';', ' ');
        if (description.isEmpty())
            break;
        // A description that already ends with its patterns is kept; otherwise they are added, so
        // "Images|*.png;*.jpg||" gives "Images (*.png *.jpg)". Qt reads the patterns from the
        // parentheses, separated by spaces.
        entries << (description.endsWith('(' + patterns + ')') ? description : description + " (" + patterns + ")");
    }
    return entries.join(";;").toStdString();
}

vox::FileChoice QtUserPort::chooseFilesToOpen(const std::string &filter, bool multiple)
{
    const QString filters = QString::fromStdString(QtFilter(filter));
    const QString folder = QString::fromStdString(std::exchange(m_startFolder, {})); // for this dialog only
    QStringList paths;
    if (multiple)
        paths = QFileDialog::getOpenFileNames(owner(), {}, folder, filters);
    else if (const QString path = QFileDialog::getOpenFileName(owner(), {}, folder, filters); !path.isEmpty())
        paths << path;
    if (paths.isEmpty())
        return vox::FileChoice::cancelled();
    std::vector<std::string> chosen;
    for (const QString &path : paths)
        chosen.push_back(path.toStdString());
    return vox::FileChoice::chosen(std::move(chosen));
}

std::optional<std::string> QtUserPort::chooseFileToSave(const std::string &filter, const std::string &defaultExtension)
{
    QFileDialog dialog(owner(), {}, QString::fromStdString(std::exchange(m_startFolder, {})), QString::fromStdString(QtFilter(filter)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // "*.bin", ".bin" and "bin" all become "bin", which Qt adds to a name typed without an
    // extension.
    dialog.setDefaultSuffix(QString::fromStdString(defaultExtension).remove("*.").remove('.'));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

bool QtUserPort::confirm(const Text &caption, const Text &text)
{
    QMessageBox box(QMessageBox::Question, translated(caption), shown(text),
                    QMessageBox::Yes | QMessageBox::No, owner());
    box.setDefaultButton(QMessageBox::No);
    // exec runs an event loop of its own, so withdrawQuestion can be called while it waits. Its
    // done(No) ends exec, and confirm then returns false as for a refusal.
    m_question = &box;
    const bool yes = box.exec() == QMessageBox::Yes;
    m_question = nullptr;
    return yes;
}

void QtUserPort::withdrawQuestion()
{
    if (m_question)
        m_question->done(QMessageBox::No);
}

std::optional<int> QtUserPort::pickFromList(const Text &caption, const std::vector<Text> &rows)
{
    QStringList items;
    for (const vox::Text &row : rows)
        items << translated(row);
    bool ok = false;
    const QString item = QInputDialog::getItem(owner(), translated(caption), {}, items, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    // getItem gives back the text and not the row, so the index is searched by text and rows must
    // differ to be told apart.
    return int(items.indexOf(item));
}

// QuickBurner edits no playlists; a plain number question serves should a command ask.
std::optional<int> QtUserPort::chooseSilence(int)
{
    bool ok = false;
    const int milliseconds = QInputDialog::getInt(owner(), "Add Silence", "ms", 100, 1, 1000000, 1, &ok);
    return ok ? std::optional<int>(milliseconds) : std::nullopt;
}

std::optional<int> QtUserPort::chooseRate(const std::vector<int> &rates)
{
    std::vector<vox::Text> rows;
    for (const int rate : rates)
        rows.push_back(vox::Text::verbatim(std::to_string(rate)));
    // The rows stand in the order of rates, so the row picked is an index into it: with 8000 and
    // 16000, picking "16000" gives row 1.
    const std::optional<int> row = pickFromList("Choose Sampling Rate", rows);
    if (!row)
        return std::nullopt;
    return rates[std::size_t(*row)];
}

} // namespace qb
