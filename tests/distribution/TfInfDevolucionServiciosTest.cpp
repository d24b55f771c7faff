/*
 * Drives the window of service returns against the demo server, typing shipment labels and
 * pressing Return as a label reader would. The list is fetched when the window shows, and its
 * selection token is sent back with each return. An accepted return fetches the list again under a
 * new token and prints a label, while a rejected one plays the error sound and leaves list and
 * token alone. The tests see this through the window's labels, the server's call log, the recorded
 * sounds and the printed PDF.
 */
#include "distribution/closing/TfInfDevolucionServicios.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmReports.h"
#include "base/appGlobales.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
#include "platform/os/TReproduccionSonidoWav.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/CupsPdfPrinter.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using testsupport::CupsPdfPrinter;

TEST(TfInfDevolucionServiciosTest, TitulosDeLaVentanaYDeSuRejilla)
{
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    ASSERT_TRUE(o.loggedIn);
    MessageBoxRecorder cajas;
    const std::unique_ptr<TfInfDevolucionServicios> w(TfFormBase::Nuevo<TfInfDevolucionServicios>());
    w->show();
    EXPECT_EQ(w->windowTitle(), u"Informe de devolución de servicios"_s);
    QStringList titulos;
    for (const widgets::GridColumn* c : w->grdInfBase()->columns())
        titulos << c->caption();
    EXPECT_EQ(titulos, (QStringList{u"Agencia cargo"_s, u"Agencia origen"_s, u"Albarán"_s, u"Código estado"_s, u"Descripción estado"_s,
                                    u"Código tipo actuación"_s, u"Tipo actuación"_s, u"Referencia"_s, u"Referencia 2"_s, u"Referencia 3"_s,
                                    u"Fecha estacionamiento"_s, u"Cód. agencia destino"_s, u"Nom. agencia destino"_s, u"Código cliente"_s,
                                    u"Cliente"_s, u"Destinatario"_s, u"Dirección destinatario"_s, u"Código postal destinatario"_s,
                                    u"Población destinatario"_s, u"Fecha/hora estado"_s}));
    // Nothing has been returned yet, so there is no label to print and the four texts start empty.
    EXPECT_FALSE(w->bImprimir->isVisible());
    for (const QLabel* l : {w->lbEnvioLeido, w->lbDevolucion, w->lbMensaje, w->lbMensajeError})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
}

namespace {

// The demo server with its lookups (the central branch's shipment to return, 0000000961), the
// report module, the window's write right and a recorder of the sounds; the window shown.
struct DevolucionEnServidor {
    DevolucionEnServidor()
    {
        // The global report module points to this fixture's own member, so it is valid only while
        // the fixture lives and the destructor sets it back to null.
        fcdmReports = &informes;
        SesionActiva.FicheroSonidoOk = directorio.filePath(u"Ok.wav"_s);
        SesionActiva.FicheroSonidoError = directorio.filePath(u"Error.wav"_s);
        // The two files hold different bytes, which is how a test knows which sound was played.
        // They need not be playable, since the registered sink receives the bytes.
        for (const auto& [fichero, bytes] : {std::pair{SesionActiva.FicheroSonidoOk, QByteArray("RIFF-ok")},
                                             std::pair{SesionActiva.FicheroSonidoError, QByteArray("RIFF-error")}}) {
            QFile f(fichero);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        // The right has to be in the profiles before the window is created, under the same menu
        // name that is given to it below.
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnInfDevolucionServicios"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        w.reset(TfFormBase::Nuevo<TfInfDevolucionServicios>());
        w->setNomMenu(u"bbtnInfDevolucionServicios"_s);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    ~DevolucionEnServidor()
    {
        // The window is destroyed while fcdmReports still points to a live module. Left to the
        // members' own destruction, it would go after the pointer had been set to null.
        w.reset();
        fcdmReports = nullptr;
    }
    void lee(const QString& etiqueta)
    {
        // The keys are sent to the edit itself and Return submits the label, the same path as a
        // reader that types and ends with Return.
        w->meEnvio->setFocus();
        QTest::keyClicks(w->meEnvio, etiqueta);
        QTest::keyClick(w->meEnvio, Qt::Key_Return);
    }
    static QStringList albaranes()
    {
        QStringList out;
        // A closed table and an open one without rows both give an empty list. Rows are read by
        // index, so the table's cursor does not move.
        const dataset::MemTable& t = fcdmConsultas->tbInfDevolucionServicios;
        for (int i = 0; t.isActive() && i < t.recordCount(); ++i)
            out.append(t.valueAt(i, t.fieldIndex(u"V_ALBARAN"_s)).toString());
        return out;
    }
    // What GeneraDevolucionServicio received: "cargo;ori;albaran;bulto;token".
    QStringList devoluciones() const
    {
        QStringList out;
        for (const auto& e : o.server->callLog())
            if (e.method == u"GeneraDevolucionServicio")
                out.append(e.detail);
        return out;
    }

    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o{QString(), true};
    TfcdmReports informes{o.d->client};
    QTemporaryDir directorio;
    QList<QByteArray> sonidos;
    // The sink appends to sonidos through this, so the registration is declared after the list: it
    // is destroyed first and cannot write to a list that is gone.
    core::Registration sumidero = core::registerOne(os::SoundSink{[this](const QByteArray& wav) { sonidos.append(wav); }});
    MessageBoxRecorder cajas;
    std::unique_ptr<TfInfDevolucionServicios> w;
};

} // namespace

TEST(TfInfDevolucionServiciosTest, UnaDevolucionSeGeneraConLaSeleccionDeLaListaYSeEtiquetaSinMas)
{
    if (const QString why = CupsPdfPrinter::ensure(); !why.isEmpty())
        GTEST_SKIP() << "no CUPS PDF printer: " << why.toStdString();
    DevolucionEnServidor f;
    ASSERT_TRUE(f.o.loggedIn);
    // Set after the fixture is built, so its session guard is already in place, and before the
    // first label is read, because an accepted return prints at once.
    SesionActiva.ImpresoraEtiquetas = CupsPdfPrinter::name();
    CupsPdfPrinter impresora;
    ASSERT_EQ(f.albaranes(), QStringList{u"0000000961"_s});
    // Kept before the read, since an accepted return replaces the token and the call must carry
    // the old one.
    const QString seleccion = f.w->Seleccion();
    ASSERT_FALSE(seleccion.isEmpty());
    ASSERT_TRUE(f.w->meEnvio->isEnabled());

    f.lee(u"000001000000096100100001"_s);
    // The selection sent is the one of the fetch when the window showed.
    ASSERT_EQ(f.devoluciones().size(), 1);
    // Label 000001000000096100100001 starts with the charged branch 000001 and the shipment
    // 0000000961. The server receives them as separate fields, with an empty origin, package 001
    // and then the token.
    EXPECT_TRUE(f.devoluciones().front().startsWith(u"000001;;0000000961;001;"_s + seleccion)) << f.devoluciones().front().toStdString();
    const QString devolucion = f.w->lbDevolucion->text();
    EXPECT_TRUE(devolucion.startsWith(u"DEVOLUCIÓN: 000001"_s)) << devolucion.toStdString();
    // After the prefix come 16 characters: the branch 000001 and a number of ten digits, the one
    // taken with right(10) for the file name below.
    EXPECT_EQ(devolucion.size(), QString(u"DEVOLUCIÓN: "_s).size() + 16);
    EXPECT_EQ(f.w->lbMensaje->text(), u"Envío Original: 0000010000000961"_s);
    EXPECT_TRUE(f.w->lbMensajeError->text().isEmpty());
    EXPECT_TRUE(f.w->bImprimir->isVisible());
    EXPECT_TRUE(f.w->meEnvio->text().isEmpty());
    EXPECT_TRUE(f.sonidos.isEmpty()) << "a return plays no sound";
    EXPECT_TRUE(f.cajas.texts().isEmpty()) << f.cajas.texts().join(u'|').toStdString();
    // The list is fetched again: the shipment returned leaves it, under a new selection.
    EXPECT_TRUE(f.albaranes().isEmpty());
    EXPECT_NE(f.w->Seleccion(), seleccion);
    // The return's one label printed at once, named after the return.
    const QList<int> trabajos = impresora.waitForJobs(1);
    ASSERT_EQ(trabajos.size(), 1);
    const QString pdf = impresora.pdfOfJob(trabajos.front());
    EXPECT_EQ(CupsPdfPrinter::pageCount(pdf), 1);
    const QString clave = u"000001000001"_s + devolucion.right(10);
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(clave)) << pdf.toStdString();

    // The same label again: the return exists (7), shown and printed alike, the list not fetched.
    const QString actual = f.w->Seleccion();
    f.lee(u"000001000000096100100001"_s);
    EXPECT_EQ(f.w->lbDevolucion->text(), devolucion);
    EXPECT_EQ(f.w->Seleccion(), actual);
    // The recorder counts from its creation, so the label of the first read and that of the second
    // make 2.
    EXPECT_EQ(impresora.waitForJobs(2).size(), 2);
}

TEST(TfInfDevolucionServiciosTest, UnaDevolucionRechazadaSuenaYMuestraSuTextoSinRefrescar)
{
    DevolucionEnServidor f;
    ASSERT_TRUE(f.o.loggedIn);
    const QString seleccion = f.w->Seleccion();
    // The first two labels show only an error text. The third also fills the return label with
    // "ESTACIONAR", so a rejection may still tell the clerk what to do with the parcel.
    const struct {
        const char16_t* etiqueta;
        const char16_t* error;
        const char16_t* tipo;
    } casos[] = {
        {u"000001000000091100100001", u"No es para devolver", u""},
        {u"000001000000099900100001", u"El envío no existe", u""},
        {u"000001000000095400100001", u"No es para devolver", u"ESTACIONAR"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.etiqueta).toStdString());
        // Cleared for each label, so the comparison below demands exactly one error sound per
        // rejection.
        f.sonidos.clear();
        f.lee(QString::fromUtf16(c.etiqueta));
        EXPECT_EQ(f.w->lbMensajeError->text(), QString::fromUtf16(c.error));
        EXPECT_EQ(f.w->lbDevolucion->text(), QString::fromUtf16(c.tipo));
        EXPECT_FALSE(f.w->bImprimir->isVisible());
        EXPECT_EQ(f.sonidos, QList<QByteArray>{QByteArray("RIFF-error")});
        EXPECT_TRUE(f.w->meEnvio->text().isEmpty());
    }
    // A label of 20 characters reaches no server and stays in the edit.
    f.sonidos.clear();
    f.lee(u"00000100000009610010"_s);
    EXPECT_EQ(f.sonidos, QList<QByteArray>{QByteArray("RIFF-error")});
    EXPECT_EQ(f.w->meEnvio->text(), u"00000100000009610010"_s);
    // One call for each of the three rejected labels. The short one, of 20 characters against
    // their 24, added none.
    EXPECT_EQ(f.devoluciones().size(), 3);
    // An unchanged token shows that the list was not fetched again; equal rows alone would not
    // prove it, as a new fetch could return the same shipment.
    EXPECT_EQ(f.w->Seleccion(), seleccion);
    EXPECT_EQ(f.albaranes(), QStringList{u"0000000961"_s});
    EXPECT_TRUE(f.cajas.texts().isEmpty()) << f.cajas.texts().join(u'|').toStdString();
}
