/*
 * Drives a modal folder dialog from inside its own event loop: a polling timer is armed before
 * each call to FileDialog::folder, and its callback inspects the dialog, then accepts or rejects
 * it. What the callback captures is checked once the call returns. The second call depends on the
 * folder remembered from the first, so their order matters.
 */
#include "platform/widgets/FileDialog.h"

#include "tests/support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs paso on the folder dialog once it is shown.
void enElDialogoDeCarpeta(const std::function<void(QFileDialog&)>& paso)
{
    auto* sondeo = new QTimer;
    QObject::connect(sondeo, &QTimer::timeout, sondeo, [sondeo, paso] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Returning leaves the timer running, so the check repeats 10 ms later until a visible
        // dialog is found.
        if (!dialogo || !dialogo->isVisible())
            return;
        // Stopping first keeps paso to a single run, even if it spins the event loop; deletion is
        // deferred because this timer is still emitting timeout.
        sondeo->stop();
        sondeo->deleteLater();
        paso(*dialogo);
    });
    sondeo->start(10);
}

} // namespace

TEST(FileDialog, AFolderIsChosenUnderItsTitleAndLabelAndRemembered)
{
    testsupport::TempDir dir;
    const QString elegida = dir.file(u"recibos"_s);
    ASSERT_TRUE(QDir().mkpath(elegida));
    QString titulo, etiqueta;
    bool soloCarpetas = false;
    enElDialogoDeCarpeta([&](QFileDialog& d) {
        titulo = d.windowTitle();
        etiqueta = d.labelText(QFileDialog::FileName);
        soloCarpetas = d.fileMode() == QFileDialog::Directory && d.testOption(QFileDialog::ShowDirsOnly);
        d.setDirectory(elegida);
        d.selectFile(elegida);
        // Invoked by name because accept() is protected in QFileDialog, while reject() is public.
        QMetaObject::invokeMethod(&d, "accept");
    });
    EXPECT_EQ(QDir(widgets::FileDialog::folder(nullptr, u"Seleccione un directorio"_s, u"Directorio"_s, dir.path())).absolutePath(),
              QDir(elegida).absolutePath());
    EXPECT_EQ(titulo, u"Seleccione un directorio"_s);
    EXPECT_EQ(etiqueta, u"Directorio"_s);
    EXPECT_TRUE(soloCarpetas);
    EXPECT_EQ(QDir(widgets::FileDialog::lastFolder()).absolutePath(), QDir(elegida).absolutePath()) << "the folder itself";

    // Cancelled: nothing chosen, the last folder kept.
    QString inicio;
    enElDialogoDeCarpeta([&](QFileDialog& d) {
        inicio = d.directory().absolutePath();
        d.reject();
    });
    EXPECT_TRUE(widgets::FileDialog::folder(nullptr, u"Seleccione un directorio"_s, u"Directorio"_s).isEmpty());
    EXPECT_EQ(inicio, QDir(elegida).absolutePath()) << "given none, it opens in the last folder";
    EXPECT_EQ(QDir(widgets::FileDialog::lastFolder()).absolutePath(), QDir(elegida).absolutePath());
    // The remembered folder outlives the calls, so it is reset to keep this temporary path from
    // reaching later tests.
    widgets::FileDialog::setLastFolder(QString());
}
