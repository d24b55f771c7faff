/*
 * Exercises the shipment header in a window of its own, with no shipment form around it. The
 * fixture binds the header to the local shipments table and shows the window at once, because the
 * isVisible checks mean nothing on a hidden window. The tests then open that table with one row or
 * with none, or call the header's methods directly. They look at the names and starting state of
 * the controls, at the key shown and read back, and at how cancelled shipments and short codes
 * change the display.
 */
#include "shipments/form/CabeceraEnvio.h"

#include "data/TableOperations.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/DataModulesSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The header alone in a window of its own, over the local shipments table.
struct CabeceraSola {
    CabeceraSola()
    {
        cabecera->Enlaza(dm.mantenimientos.tbEnvios);
        ventana.show();
    }
    // Replaces the table's content with at most one row. An empty list leaves the table open
    // without rows, which stands for no shipment; otherwise the values go in the order of the
    // field names given below: charge branch, origin branch, delivery note, associated pickup.
    void muestra(const QList<core::Variant>& clave)
    {
        MemTable& envios = dm.mantenimientos.tbEnvios;
        envios.close();
        DataModules::openLocal(envios);
        if (!clave.isEmpty())
            AnadeSinRegistrar(envios, {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"V_COD_REC_ASOC"_s}, clave);
        cabecera->MuestraCodigo(envios);
    }
    QStringList clave() const { return {cabecera->meCodAgeCargo->text(), cabecera->meCodAgeOri->text(), cabecera->meAlbaran->text()}; }

    // The order of these members matters: dm is built first and destroyed last, so the table
    // outlives the header bound to it. The window owns the header as its child, so the raw pointer
    // is not deleted here.
    DataModules dm;
    TfFormBase ventana;
    CabeceraEnvio* cabecera = new CabeceraEnvio(ventana, &ventana);
};

} // namespace

TEST(CabeceraEnvio, EveryControlCarriesItsSystemNameOnce)
{
    CabeceraSola c;
    const CabeceraEnvio& h = *c.cabecera;
    EXPECT_EQ(h.objectName(), u"pnEnvioCodigo"_s);
    const std::pair<QObject*, const char16_t*> controles[] = {
        {h.meCodAgeCargo, CabeceraEnvio::CodAgeCargo},    {h.meCodAgeOri, CabeceraEnvio::CodAgeOri},
        {h.meAlbaran, CabeceraEnvio::Albaran},            {h.bBuscarEnvio, CabeceraEnvio::BuscarEnvio},
        {h.bRefrescaTodo, CabeceraEnvio::RefrescaTodo},   {h.lbAlbaran, CabeceraEnvio::EtiquetaAlbaranNuevo},
        {h.medbAlbaran, CabeceraEnvio::AlbaranNuevo},     {h.lbEstadoActual, CabeceraEnvio::EstadoActual},
        {h.lbFecHorUltEst, CabeceraEnvio::FecHorUltEst},  {h.lbTipoAsoc, CabeceraEnvio::TipoAsoc},
        {h.lbEstadoEnvio, CabeceraEnvio::EstadoEnvio},    {h.lbModDestinatario, CabeceraEnvio::ModDestinatario},
        {h.lbFecEntrCli, CabeceraEnvio::FecEntrCli},      {h.lbVerDirecciones, CabeceraEnvio::EtiquetaVerDirecciones},
        {h.bVerDirecciones, CabeceraEnvio::VerDirecciones}, {h.cdbeCodRecAsoc, CabeceraEnvio::CodRecAsoc},
        {h.bRecAsoc, CabeceraEnvio::RecAsoc},             {h.lbAvisos, CabeceraEnvio::Avisos},
    };
    for (const auto& [control, nombre] : controles) {
        SCOPED_TRACE(QString::fromUtf16(nombre).toStdString());
        // Stops the test on a null control, since the next check dereferences it.
        ASSERT_TRUE(control);
        EXPECT_EQ(control->objectName(), QString::fromUtf16(nombre));
        // The search covers the whole window, so a second object with the same name is caught even
        // outside the header.
        EXPECT_EQ(c.ventana.findChildren<QObject*>(QString::fromUtf16(nombre)).size(), 1);
    }
    for (const char16_t* etiqueta : {CabeceraEnvio::EtiquetaCodigo, CabeceraEnvio::EtiquetaRecAsoc})
        EXPECT_TRUE(c.ventana.findChild<QLabel*>(QString::fromUtf16(etiqueta)));
    EXPECT_EQ(h.bBuscarEnvio->text(), u"Buscar envío"_s);
    EXPECT_EQ(h.bRecAsoc->text(), u"Ver recogida asociada"_s);
    EXPECT_FALSE(h.bRecAsoc->isEnabled());
    EXPECT_TRUE(h.cdbeCodRecAsoc->isReadOnly());
    EXPECT_FALSE(h.medbAlbaran->isVisible()) << "the new shipment's delivery note shows only while one is typed";
}

TEST(CabeceraEnvio, ShowsTheShownShipmentsKeyAndTheFocusedEditsTextBecomesTheWindowsContent)
{
    CabeceraSola c;
    struct Caso {
        const char* name;
        QList<core::Variant> fila; // none: no shipment
        QStringList clave;
        QString recogida;
    };
    // The cases run on one header, so the empty one must clear what the first left, and the third
    // must empty the pickup through a null value.
    const Caso casos[] = {
        {"a shipment", {u"000001"_s, u"000002"_s, u"0000000007"_s, u"R000000001"_s},
         {u"000001"_s, u"000002"_s, u"0000000007"_s}, u"R000000001"_s},
        {"none empties the edits", {}, {QString(), QString(), QString()}, QString()},
        {"another shipment", {u"000009"_s, u"000008"_s, u"0000000001"_s, core::Variant()}, {u"000009"_s, u"000008"_s, u"0000000001"_s},
         QString()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.name);
        // A text that no case expects: it would still be there if the edit were not refreshed.
        c.cabecera->meAlbaran->setText(u"999"_s);
        c.muestra(caso.fila);
        EXPECT_EQ(c.clave(), caso.clave);
        EXPECT_EQ(c.cabecera->cdbeCodRecAsoc->text(), caso.recogida) << "bound to the shipment row";
    }

    // A widget gets the keyboard focus only in an active window, so this has to come before the
    // setFocus calls.
    c.ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c.ventana));
    c.cabecera->bBuscarEnvio->setFocus();
    EXPECT_FALSE(c.cabecera->ClaveConFoco());
    c.cabecera->meAlbaran->setFocus();
    ASSERT_TRUE(c.cabecera->ClaveConFoco());
    // Starts from a different text, so the check below proves that showing the shipment replaced
    // it with the focused edit's new text.
    c.ventana.setStrContenido(u"otro"_s);
    c.muestra({u"000001"_s, u"000002"_s, u"0000000123"_s, core::Variant()});
    EXPECT_EQ(c.ventana.strContenido(), u"0000000123"_s) << "leaving the edit is then no change of the key";

    // The spaces around the codes must not reach the key: " 000001 " is read back as 000001.
    c.cabecera->meCodAgeCargo->setText(u" 000001 "_s);
    c.cabecera->meCodAgeOri->setText(u"000002"_s);
    c.cabecera->meAlbaran->setText(u"0000000007  "_s);
    const TClaveEnvio clave = c.cabecera->Clave();
    EXPECT_EQ(QStringList({clave.AgeCargo, clave.AgeOri, clave.Albaran}), QStringList({u"000001"_s, u"000002"_s, u"0000000007"_s}));
    c.cabecera->LimpiaCodigo();
    EXPECT_EQ(c.clave(), QStringList({QString(), QString(), QString()}));
}

TEST(CabeceraEnvio, ACancelledShipmentsKeyIsRedWithItsLabelAndTheShortCodeHidesTheOriginBranch)
{
    CabeceraSola c;
    // The label keeps its other texts ("Pend. de validar") while the shipment is not cancelled.
    c.cabecera->MarcaAnulado(false);
    EXPECT_EQ(c.cabecera->lbEstadoEnvio->text(), u"Pend. de validar"_s);
    // The false between two trues proves that the red and the label go away again and can return.
    for (const bool anulado : {true, false, true}) {
        SCOPED_TRACE(anulado);
        c.cabecera->MarcaAnulado(anulado);
        for (widgets::TextEdit* e : {c.cabecera->meCodAgeCargo, c.cabecera->meCodAgeOri, c.cabecera->meAlbaran})
            EXPECT_EQ(e->styleSheet().contains(u"#c00000"_s), anulado) << e->objectName().toStdString();
        EXPECT_EQ(c.cabecera->lbEstadoEnvio->isVisible(), anulado);
        if (anulado) {
            EXPECT_EQ(c.cabecera->lbEstadoEnvio->text(), u"Anulado"_s);
        }
    }
    // SesionActiva is shared by the whole process; ending on false leaves the short code switched
    // off.
    for (const bool corto : {true, false}) {
        SCOPED_TRACE(corto);
        SesionActiva.UsaCodigoCorto = corto;
        c.cabecera->AjustaCodigoCorto();
        EXPECT_EQ(c.cabecera->meCodAgeOri->isVisible(), !corto);
        EXPECT_TRUE(c.cabecera->meCodAgeCargo->isVisible());
    }
}
