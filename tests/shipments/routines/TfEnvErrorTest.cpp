/*
 * Checks the modal window that shows a scan error: its width, its place over the scan window, the
 * text chosen from operation and codes, and its release on Esc. Windows are reached by two routes.
 * The helper builds one directly and shows it without blocking, while the MuestraEnvError calls
 * return only once the window has closed. For these a zero-delay timer is queued first, so that
 * its step runs while the call is waiting and finds the window through the global fEnvError.
 */
#include "shipments/routines/TfEnvError.h"

#include "framework/forms/FormStatusBar.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString TfEnvErrorTestReferencia = u"No existen envíos con esta referencia o no existe el bulto"_s;

// The font, operation and codes are set before show(), so the window is first shown in its final
// state. With puntos at 0 the window keeps its own font. The caller owns the result, and a window
// that is not exposed in time fails the test without stopping it.
std::unique_ptr<TfEnvError> TfEnvErrorTestVentana(TOperacionEnvError operacion, int error, int opcion, int puntos = 0)
{
    std::unique_ptr<TfEnvError> w(TfFormBase::Nuevo<TfEnvError>());
    if (puntos > 0) {
        QFont font = w->font();
        font.setPointSize(puntos);
        w->setFont(font);
    }
    w->setOperacion(operacion);
    w->setError(error);
    w->setOpcionError(opcion);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

} // namespace

TEST(TfEnvErrorTest, TheWindowIsAsWideAsItsTextAndSeventyPixelsAtMostEightHundred)
{
    testsupport::SesionActivaGuard session;
    const struct {
        const char* what;
        TOperacionEnvError operacion;
        int puntos;
    } cases[] = {
        {"a short text", TOperacionEnvError::EtiquetasRef, 8},
        {"an overlong text", TOperacionEnvError::EtiquetasRef, 40},
        {"no text", TOperacionEnvError::Ninguna, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto w = TfEnvErrorTestVentana(c.operacion, 3, 1, c.puntos);
        const int texto = w->lbError->fontMetrics().horizontalAdvance(w->lbError->text());
        // A text 500 pixels wide asks for 570, one of 900 asks for 970 and is cut to 800, and no
        // text asks for 70. AnchoTitulo() is the lower bound in each case.
        EXPECT_EQ(w->width(), std::max(std::min(texto + 70, 800), w->AnchoTitulo()));
        // The formula above would also pass if no text ever reached the cap, so the 40 point case
        // first proves that its text exceeds it.
        if (c.puntos == 40) {
            EXPECT_GT(texto + 70, 800);
            EXPECT_EQ(w->width(), 800);
        }
        EXPECT_FALSE(w->sbBase()->isVisible());
        EXPECT_EQ(w->windowTitle(), u"Error: Pulse Esc para continuar"_s);
    }
}

// A short text gives no strip at the screen's corner: the whole title shows, the text has room
// above and below it, and the window stands centred on the window whose scan failed.
TEST(TfEnvErrorTest, AShortTextKeepsTheWholeTitleCentredOnTheScanWindow)
{
    testsupport::SesionActivaGuard session;
    QWidget lectura;
    lectura.setWindowTitle(u"Asignación de repartidores"_s);
    lectura.setGeometry(300, 200, 700, 500);
    lectura.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lectura));
    lectura.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lectura));
    QRect vista;
    int titulo = 0;
    int linea = 0;
    // The measures are copied out here because the window is gone by the time the checks below
    // run. The step must close the window, or the call after it would not return.
    QTimer::singleShot(0, [&] {
        ASSERT_NE(fEnvError, nullptr);
        vista = fEnvError->frameGeometry();
        titulo = fEnvError->fontMetrics().horizontalAdvance(fEnvError->windowTitle());
        linea = fEnvError->lbError->fontMetrics().lineSpacing();
        fEnvError->close();
    });
    MuestraEnvErrorTexto(u"El envío no existe"_s, u"bbtnInfAsigRep"_s, u"Asignación de repartidores"_s);
    EXPECT_GT(vista.width(), titulo + 60) << "the title whole beside the frame's buttons";
    EXPECT_GE(vista.height(), 3 * linea);
    // The Manhattan length adds both offsets: 2 pixels across and 2 down still pass, 3 and 2 do
    // not.
    EXPECT_LE((vista.center() - lectura.frameGeometry().center()).manhattanLength(), 4);
}

TEST(TfEnvErrorTest, TheOperationPicksTheTextAndEtiquetasRefShowsItsOwnWhateverTheCodes)
{
    testsupport::SesionActivaGuard session;
    // The codes run from zeros to a negative and a large one, to show that neither operation looks
    // them up.
    for (const auto& [error, opcion] : {std::pair{0, 0}, {5, 3}, {-1, 99}}) {
        SCOPED_TRACE(error);
        EXPECT_EQ(TfEnvErrorTestVentana(TOperacionEnvError::EtiquetasRef, error, opcion)->lbError->text(), TfEnvErrorTestReferencia);
        EXPECT_EQ(TfEnvErrorTestVentana(TOperacionEnvError::Ninguna, error, opcion)->lbError->text(), QString());
    }
    const auto w = TfEnvErrorTestVentana(TOperacionEnvError::AsignaRep, 3, 1);
    EXPECT_EQ(w->lbError->text(), TextoErrorVentana(TOperacionEnvError::AsignaRep, 3, 1));
    EXPECT_EQ(w->lbError->text(), u"El repartidor no existe o está inactivo"_s) << "option 1, code 3";

    const QStringList nombres{u"Estado"_s, u"Traza"_s, u"AsignaRep"_s, u"CambiaFecEntr"_s, u"TrazaRep"_s,
                              u"CambiaRep"_s, u"CambiaEstado"_s, u"EtiquetasRef"_s, u"GenDevEnv"_s, u"TrazaSaca"_s};
    QStringList dados;
    // Walking the enum by number also fixes its order and its ends: a value added between Estado
    // and TrazaSaca would lengthen the list and fail the comparison.
    for (int i = int(TOperacionEnvError::Estado); i <= int(TOperacionEnvError::TrazaSaca); ++i)
        dados.append(NombreOperacionEnvError(TOperacionEnvError(i)));
    EXPECT_EQ(dados, nombres);
}

TEST(TfEnvErrorTest, EscClosesTheModalWindowAndFreesIt)
{
    testsupport::SesionActivaGuard session;
    bool visto = false;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(fEnvError, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(fEnvError));
        // The flag starts false, so the check after the call also fails if this step never got
        // this far.
        visto = fEnvError->lbError->text() == TfEnvErrorTestReferencia && fEnvError->NomMenu() == u"bbtnImprEtiquetasRef";
        QTest::keyClick(fEnvError, Qt::Key_Escape);
    });
    MuestraEnvError(TOperacionEnvError::EtiquetasRef, 0, 0, u"bbtnImprEtiquetasRef"_s, u"Etiquetas por referencia"_s);
    EXPECT_TRUE(visto);
    EXPECT_EQ(fEnvError, nullptr);
}
