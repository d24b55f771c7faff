#pragma once

#include <QtCore/QString>

class QFileDialog;
class QWidget;

namespace widgets {

// The program's file dialogs: Qt's own dialog (the same on every desktop, in the texts installed at
// start), opening in the folder of the file or folder given, else in the folder last chosen in one
// of them, else in the user's home folder; never in the process's current folder.
class FileDialog {
public:
    // Sets a dialog up as above (a dialog a window keeps).
    static void prepare(QFileDialog& dialog, const QString& start = {});
    // Runs a prepared dialog: the file chosen, its folder remembered; empty when cancelled.
    static QString exec(QFileDialog& dialog);

    // An existing file.
    static QString open(QWidget* parent, const QString& caption, const QString& filter, const QString& start = {});
    // A file to write; confirmOverwrite false: the caller asks itself.
    static QString save(QWidget* parent, const QString& caption, const QString& filter, const QString& start = {},
                        bool confirmOverwrite = true);

    // An existing folder, the dialog titled caption with label before the folder's name; the
    // folder itself remembered.
    static QString folder(QWidget* parent, const QString& caption, const QString& label, const QString& start = {});

    // The folder the next dialog opens in when given none.
    static QString lastFolder();
    static void setLastFolder(const QString& folder);
};

} // namespace widgets
