/*
 * Runs Qt file dialogs that share one remembered folder for the whole process. open, save and
 * folder each build a dialog on the stack, set its modes, then call prepare for the starting place
 * and exec for the result; an accepted choice updates the folder that later dialogs fall back to.
 */
#include "platform/widgets/FileDialog.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>

namespace widgets {

namespace {

QString& remembered()
{
    static QString folder;
    return folder;
}

} // namespace

QString FileDialog::lastFolder()
{
    // Checked on each read, so a remembered folder deleted since then gives the home folder
    // instead; the stored path is kept and counts again if the folder comes back.
    const QString& folder = remembered();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void FileDialog::setLastFolder(const QString& folder)
{
    remembered() = folder;
}

void FileDialog::prepare(QFileDialog& dialog, const QString& start)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const QFileInfo given(start);
    if (!start.isEmpty() && given.isDir()) {
        dialog.setDirectory(given.absoluteFilePath());
    } else if (!start.isEmpty() && given.absoluteDir().exists()) {
        // The file itself need not exist, only its folder: /data/out/report.csv opens /data/out
        // with report.csv filled in, which suits a save.
        dialog.setDirectory(given.absolutePath());
        dialog.selectFile(given.fileName());
    } else {
        dialog.setDirectory(lastFolder());
    }
}

QString FileDialog::exec(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString file = dialog.selectedFiles().constFirst();
    setLastFolder(QFileInfo(file).absolutePath());
    return file;
}

QString FileDialog::open(QWidget* parent, const QString& caption, const QString& filter, const QString& start)
{
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    prepare(dialog, start);
    return exec(dialog);
}

QString FileDialog::save(QWidget* parent, const QString& caption, const QString& filter, const QString& start, bool confirmOverwrite)
{
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    prepare(dialog, start);
    return exec(dialog);
}

QString FileDialog::folder(QWidget* parent, const QString& caption, const QString& label, const QString& start)
{
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!label.isEmpty())
        dialog.setLabelText(QFileDialog::FileName, label);
    prepare(dialog, start);
    const QString chosen = exec(dialog);
    // exec has just remembered the parent of the choice, as it does for files. For /data/out that
    // is /data, so the folder itself must be stored after exec, not before.
    if (!chosen.isEmpty())
        setLastFolder(chosen);
    return chosen;
}

} // namespace widgets
