/*
 * Runs the delivery receipt editor on a demo server and checks both ends: what the user sees
 * (selection, Accept button, message boxes) and what reaches the server (its call log and the
 * stored JPEG). Each test builds a fixture, loads a generated scan, drags over the selector with
 * simulated mouse events and then accepts or closes. Coordinates in the drags are pixels of the
 * scan, because the selector takes the size of the loaded image.
 */
#include "shipments/form/TfEditorPOD.h"

#include "base/appGlobales.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/StoredImage.h"

#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace shipmentstest;

namespace {

// The demo server on its own database file, the editor at one of its shipments, and the JPEG
// scans the tests load: white, with a red area where the receipt is.
struct TfEditorPODServidor {
    explicit TfEditorPODServidor(const QString& albaran = u"0000001003"_s)
        : s(QString(), false, {u"--database"_s, dir.file(u"servidor.db"_s)}), w(TfFormBase::Nuevo<TfEditorPOD>())
    {
        w->setAgeCargo(u"000001"_s);
        w->setAgeOri(u"000001"_s);
        w->setAlbaran(albaran);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    // Writes a scan into the fixture's directory and returns its path. The size is part of the
    // name, so scans of different sizes coexist, while a second one of the same size replaces the
    // first. The painter is a temporary that ends with its statement, which releases the image
    // before it is saved.
    QString escaneo(const QSize& tamanno, const QRect& recibo) const
    {
        QImage imagen(tamanno, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        QPainter(&imagen).fillRect(recibo, Qt::red);
        const QString fichero = dir.file(u"escaneo %1x%2.jpg"_s.arg(tamanno.width()).arg(tamanno.height()));
        EXPECT_TRUE(imagen.save(fichero, "JPEG", 95));
        return fichero;
    }

    // The move goes through the midpoint before the end point, so the selector sees a drag in
    // progress and not just a jump. From (100, 100) to (300, 150) it passes (200, 125).
    void arrastra(const QPoint& desde, const QPoint& hasta) const
    {
        QTest::mousePress(w->imgSelector, Qt::LeftButton, {}, desde);
        QTest::mouseMove(w->imgSelector, (desde + hasta) / 2);
        QTest::mouseMove(w->imgSelector, hasta);
        QTest::mouseRelease(w->imgSelector, Qt::LeftButton, {}, hasta);
    }

    // The proof the stand-in stored for the shipment; empty when none.
    QByteArray guardado() const
    {
        return testsupport::storedBlob(dir.file(u"servidor.db"_s),
                                       u"SELECT IM_COMPROBANTE FROM ENV_DIG_IMAGEN WHERE V_ALBARAN = '%1'"_s.arg(w->Albaran()));
    }

    // Counts the store requests that reached the server, including those it refused; guardado
    // tells whether anything was kept.
    int llamadas() const
    {
        int n = 0;
        for (const auto& e : s.server->callLog())
            n += e.method == u"GrabaImgComprobante";
        return n;
    }

    // The order of these members matters: the server's database path comes from the directory, so
    // the directory is built first. Destruction runs in reverse, editor, server, directory, so the
    // file outlives its users.
    testsupport::TempDir dir;
    OnDemoServer s;
    std::unique_ptr<TfEditorPOD> w;
};

} // namespace

// The cut is scaled by the smaller of 480/width and 320/height, keeping its proportions. For 1600
// × 1200 that is 320/1200, giving 426.67 × 320, stored as 426 × 320. For 200 × 50 it is 480/200 =
// 2.4, giving 480 × 120. For 30 × 40 it is 320/40 = 8, giving 240 × 320, so small cuts grow.
TEST(TfEditorPODTest, AceptarStoresTheSelectionFittedInto480By320)
{
    struct Caso {
        const char* porque;
        QSize escaneo;
        QRect recibo;
        QPoint desde;
        QPoint hasta;
        bool arrastra;
        const char* identify;
    };
    const Caso casos[] = {
        {"accepted at once: the whole scan", {1600, 1200}, {0, 0, 1600, 1200}, {}, {}, false, "JPEG 426x320"},
        {"200 × 50: the width fills", {1600, 1200}, {100, 100, 200, 50}, {100, 100}, {300, 150}, true, "JPEG 480x120"},
        {"dragged from lower right to upper left", {1600, 1200}, {100, 100, 200, 50}, {300, 150}, {100, 100}, true, "JPEG 480x120"},
        {"a small cut is enlarged", {400, 300}, {50, 60, 30, 40}, {50, 60}, {80, 100}, true, "JPEG 240x320"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // A new fixture for each case, since accepting closes the dialog and leaves a stored image
        // and a logged call behind.
        TfEditorPODServidor f;
        EXPECT_FALSE(f.w->bAcepta->isEnabled());
        ASSERT_TRUE(f.w->CargaImagen(f.escaneo(c.escaneo, c.recibo)));
        EXPECT_EQ(f.w->imgSelector->size(), c.escaneo);
        if (c.arrastra)
            f.arrastra(c.desde, c.hasta);
        // The selection is normalised whatever the drag direction, and its size is the plain
        // difference of the end points: x from 100 to 300 is a width of 200.
        EXPECT_EQ(f.w->Seleccion(), c.recibo);
        ASSERT_TRUE(f.w->bAcepta->isEnabled());

        MessageBoxRecorder boxes;
        QTest::mouseClick(f.w->bAcepta, Qt::LeftButton);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title + u'|' + boxes.boxes()[0].text, u"Información|El comprobante digitalizado del envío ha sido grabado"_s);
        EXPECT_FALSE(f.w->isVisible());

        const QByteArray guardado = f.guardado();
        EXPECT_EQ(testsupport::identify(guardado), QString::fromLatin1(c.identify));
        // The cut is the receipt: red through, the border included (JPEG rings a little at its edges).
        const QImage imagen = QImage::fromData(guardado, "JPEG");
        // The probes are the centre and two opposite corners, two pixels in from the edge. A cut
        // that was shifted or too large would bring in the white of the scan at a corner.
        for (const QPoint p : {QPoint(2, 2), QPoint(imagen.width() / 2, imagen.height() / 2), QPoint(imagen.width() - 3, imagen.height() - 3)}) {
            const QColor color = imagen.pixelColor(p);
            EXPECT_TRUE(color.red() > 150 && color.green() < 80 && color.blue() < 80) << p.x() << "," << p.y() << " " << qPrintable(color.name());
        }
        bool usuario = false;
        for (const auto& e : f.s.server->callLog())
            usuario |= e.method == u"GrabaImgComprobante" && e.detail.startsWith(u"000001;000001;0000001003;DEMO;"_s);
        // The logged call has to carry the two agencies and the shipment number given to the
        // editor, followed by DEMO.
        EXPECT_TRUE(usuario);
    }
}

// Loading selects the whole scan, so each drag here replaces a valid selection. A difference of
// zero in either direction disables Accept; (70, 70) to (71, 71) is the smallest drag that enables
// it.
TEST(TfEditorPODTest, AceptarWaitsForASelectionOfAtLeastOneByOne)
{
    TfEditorPODServidor f;
    ASSERT_TRUE(f.w->CargaImagen(f.escaneo({400, 300}, {0, 0, 10, 10})));
    struct Caso {
        const char* porque;
        QPoint desde;
        QPoint hasta;
        bool acepta;
    };
    const Caso casos[] = {
        {"no width", {50, 20}, {50, 200}, false},
        {"no height", {20, 50}, {200, 50}, false},
        {"one point", {70, 70}, {70, 70}, false},
        {"1 × 1", {70, 70}, {71, 71}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        f.arrastra(c.desde, c.hasta);
        EXPECT_EQ(f.w->bAcepta->isEnabled(), c.acepta);
    }
    // The last case left Accept enabled, so an empty selection is made again. The click tests the
    // disabled button, and the direct accept() call tests that the dialog itself refuses as well.
    f.arrastra({50, 20}, {50, 200});
    MessageBoxRecorder boxes;
    QTest::mouseClick(f.w->bAcepta, Qt::LeftButton);
    f.w->accept();
    EXPECT_TRUE(f.w->isVisible());
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(f.llamadas(), 0);
}

TEST(TfEditorPODTest, ClosingOtherwiseAsksAndStoresNothing)
{
    TfEditorPODServidor f;
    ASSERT_TRUE(f.w->CargaImagen(f.escaneo({400, 300}, {0, 0, 400, 300})));
    // No is the answer to the first two attempts, by button and by Escape; the Yes queued later
    // lets the third one, close(), go through. All three must ask the same question.
    MessageBoxRecorder boxes(QMessageBox::No);
    QTest::mouseClick(f.w->bCancela, Qt::LeftButton);
    EXPECT_TRUE(f.w->isVisible());
    QTest::keyClick(f.w.get(), Qt::Key_Escape);
    EXPECT_TRUE(f.w->isVisible());
    boxes.queue(QMessageBox::Yes);
    f.w->close();
    EXPECT_FALSE(f.w->isVisible());
    ASSERT_EQ(boxes.boxes().size(), 3);
    for (const MessageBoxRecorder::Box& b : boxes.boxes()) {
        EXPECT_EQ(b.title + u'|' + b.text, u"Confirmación|Se van a cancelar los cambios realizados. ¿Desea continuar?"_s);
        EXPECT_EQ(b.buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
    }
    EXPECT_EQ(f.llamadas(), 0);
    EXPECT_TRUE(f.guardado().isEmpty());
}

TEST(TfEditorPODTest, ARefusedStoreIsReportedAndTheDialogCloses)
{
    // The server has no shipment with this number. The request is therefore sent and logged once,
    // but refused, and the dialog closes without a stored image.
    TfEditorPODServidor f(u"0000009999"_s);
    ASSERT_TRUE(f.w->CargaImagen(f.escaneo({400, 300}, {0, 0, 400, 300})));
    MessageBoxRecorder boxes;
    QTest::mouseClick(f.w->bAcepta, Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title + u'|' + boxes.boxes()[0].text,
              u"Información|El envío no existe, no se pudieron actualizar los datos sorter del envío"_s);
    EXPECT_FALSE(f.w->isVisible());
    EXPECT_EQ(f.llamadas(), 1);
    EXPECT_TRUE(f.guardado().isEmpty());
}

TEST(TfEditorPODTest, CargarImagenLoadsAJpegAndAnchorsItsLowerRightCorner)
{
    TfEditorPODServidor f;
    const QString grande = f.escaneo({400, 300}, {0, 0, 10, 10});
    const QString pequenna = f.escaneo({200, 100}, {0, 0, 10, 10});
    // The name has a valid extension but the content is text, so a check of the extension alone
    // would let it pass.
    const QString texto = f.dir.write(u"nota.jpg"_s, "no es una imagen");
    DialogAnswerer respuestas;
    struct Caso {
        const char* porque;
        QString fichero;
        QPoint arrastraHasta; // a drag from (10, 10) before the loading; (0, 0) none
        QRect seleccion;
        QString mensaje;
    };
    // The cases run in order on one dialog and build on each other: the last two expect the 200 ×
    // 100 selection left by the second.
    const Caso casos[] = {
        {"the first image is selected whole", grande, {}, {0, 0, 400, 300}, {}},
        {"a second image after a drag is selected whole", pequenna, {50, 40}, {0, 0, 200, 100}, {}},
        {"a cancelled dialog changes nothing", QString(), {}, {0, 0, 200, 100}, {}},
        {"not a JPEG: a message and no change", texto, {}, {0, 0, 200, 100}, u"Error|La imagen a cargar debe ser un archivo jpg"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // A default QPoint is (0, 0), for which isNull() is true, so cases without an end point
        // skip the drag.
        if (!c.arrastraHasta.isNull())
            f.arrastra({10, 10}, c.arrastraHasta);
        respuestas.queueFile(c.fichero);
        // The message count is taken before the load, so that mid() below returns only what this
        // load reported.
        const qsizetype mensajes = respuestas.boxTexts().size();
        f.w->bbtnCargarComp->trigger();
        // value() gives an empty string when no file dialog was recorded, so the comparison fails
        // instead of reading outside the list.
        EXPECT_EQ(respuestas.fileFilters().value(respuestas.fileFilters().size() - 1), u"JPEG (*.jpeg *.jpg)"_s);
        EXPECT_EQ(f.w->Seleccion(), c.seleccion);
        EXPECT_EQ(respuestas.boxTexts().mid(mensajes), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
    }
    EXPECT_EQ(f.w->imgSelector->size(), QSize(200, 100));
    EXPECT_TRUE(f.w->bAcepta->isEnabled());
}
