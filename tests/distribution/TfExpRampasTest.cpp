// The ramp export window on the demo server: the refusals of its fields, an operation without
// ramps, and "SAL" at 14 December 2026 19:30 written as 03_14122026_1930.TAB, replaced by a second
// export of the minute.
#include "distribution/routes/TfExpRampas.h"

#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/ComboBox.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

// Each click on the export button must end in exactly one box, whether it refuses or succeeds.
// What is on disk is checked once, after all the cases.
TEST(TfExpRampasTest, TheExportWritesTheOperationsFileOrSaysWhatIsMissing)
{
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o{QString(), true};
    ASSERT_TRUE(o.loggedIn);
    QTemporaryDir carpeta;
    const std::unique_ptr<TfExpRampas> w(TfFormBase::Nuevo<TfExpRampas>());
    // With the clock fixed, the file name is known beforehand: 14 December 2026 at 19:30:12 gives
    // 14122026_1930. The 12 seconds are dropped.
    w->setReloj([] { return QDateTime(QDate(2026, 12, 14), QTime(19, 30, 12)); });
    w->show();
    EXPECT_EQ(w->windowTitle(), u"Exportación de rampas"_s);
    EXPECT_EQ(w->AyudaTeclado(w->beRampas), u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    QStringList operativas;
    for (int i = 0; i < w->cbOperativa->count(); ++i)
        operativas.append(w->cbOperativa->itemText(i));
    EXPECT_EQ(operativas, (QStringList{u"CRU"_s, u"LL1"_s, u"LL2"_s, u"SAL"_s}));

    // The last two rows must stay together and share the folder, as the second export has to meet
    // the first one's file. A folder of blanks counts as none.
    const struct {
        const char* nombre;
        QString operativa, carpeta, titulo, texto;
    } casos[] = {
        {"no folder", u"SAL"_s, u"  "_s, u"Error"_s, u"Debe indicar un nombre para el fichero a exportar"_s},
        {"an operation without ramps", u"CRU"_s, carpeta.path(), u"Información"_s, u"No hay datos para exportar"_s},
        {"the departures", u"SAL"_s, carpeta.path(), u"Información"_s, u"Se han exportado los ficheros con éxito"_s},
        {"again in the minute", u"SAL"_s, carpeta.path(), u"Información"_s, u"Se han exportado los ficheros con éxito"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new recorder for each case keeps the count at one box.
        MessageBoxRecorder cajas;
        w->cbOperativa->setCurrentText(c.operativa);
        w->beRampas->setText(c.carpeta);
        w->bExportar->click();
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes().front().title, c.titulo);
        EXPECT_EQ(cajas.boxes().front().text, c.texto);
    }
    // Hidden and system files are listed too, so a leftover would show. "CRU" must have left
    // nothing.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{u"03_14122026_1930.TAB"_s});
    QFile f(QDir(carpeta.path()).filePath(u"03_14122026_1930.TAB"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A single line proves that the second export replaced the file instead of adding to it. The
    // file is opened without text mode, so the CRLF is compared as written.
    EXPECT_EQ(f.readAll(), QByteArray("000001_000099    R01\r\n"));
}
