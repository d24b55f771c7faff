// The line tabs of the services form alone on the host-less context: the grid's + and Supr press
// their buttons only in edit state with the right to write, the urban line editor and the
// delivery-note form are opened by class name (disabled while unregistered), F6 adds the customer's
// own address, and invoiced bridge lines are neither changed nor deleted.
#include "invoicing/services/PaginaLocales.h"
#include "invoicing/services/PaginaNacionales.h"
#include "invoicing/services/PaginaUnidades.h"

#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RegistroVentanas.h"
#include "invoicing/notes/routines/VentanaAlbaranes.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "tests/invoicing/services/ContextoServicioSinHost.h"
#include "tests/support/DialogoRegistrado.h"

#include <QtGui/QAction>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using facturacion::PaginaLineasServicio;
using facturacion::PaginaLocales;
using facturacion::PaginaNacionales;
using facturacion::ServicioMostrado;
using shipmentstest::DialogoRegistrado;

namespace {

// The delivery-note form as the bridge opens it: the modes it is given, closed at once.
class AlbaranDelPuente : public TfFormBase, public VentanaAlbaranes {
public:
    // Static because the page gets the form from the registry and the test never holds the object.
    static inline QList<facturacion::AlbaranMostrado::TModoDatos> modos;

    // Returns at once without an event loop, so the page sees a form that was opened and not
    // accepted.
    int exec() override { return QDialog::Rejected; }
    void setModoDatos(facturacion::AlbaranMostrado::TModoDatos modo) override { modos.append(modo); }
    void CancelaAlbaran() override {}
    void MuestraNumeroAlbaran(const QString&, const QString&) override {}
    void CierraAlbaran() override {}
    void MuestraAlbaranCargado() override {}
};

// Puts the three tabs on one model and replaces the question and notice dialogs with lists the
// tests can read. The count fechaEnfocada records how often the bridge tab asked to move the focus
// to the date.
struct PaginasServicioSolas : ContextoPaginaSinHost<ServicioMostrado> {
    PaginasServicioSolas()
    {
        // The dialog's records are static, so they are reset here and in the destructor to keep
        // one test's openings out of the next.
        DialogoRegistrado::limpia();
        // The answer is read when the question is put, so a test can change respuesta between two
        // key presses. Both functions capture this and are valid only while the fixture lives.
        const PaginaLineasServicio::Contexto propio{[this](const QString& titulo, const QString& texto) {
                                                        preguntas << titulo + u": "_s + texto;
                                                        return respuesta;
                                                    },
                                                    [this](const QString& titulo, const QString& texto) {
                                                        avisos << titulo + u": "_s + texto;
                                                    }};
        locales = crea<PaginaLocales>(propio);
        nacionales = crea<PaginaNacionales>(propio, [this] { ++fechaEnfocada; });
        unidades = crea<facturacion::PaginaUnidades>();
        // Service 0000042 belongs to customer 00001, whose row in the lookup holds the address
        // that F6 copies.
        FilaServicioSinHost(this->locales_().servicios, {{u"V_COD"_s, u"0000042"_s}, {u"V_COD_CLI"_s, u"00001"_s}});
        FilaServicioSinHost(this->locales_().consClientes, {{u"V_COD"_s, u"00001"_s}, {u"V_NOM"_s, u"Demo S.L."_s},
                                                            {u"V_POB"_s, u"Madrid"_s}, {u"V_DIR"_s, u"Calle Mayor 1"_s},
                                                            {u"V_TLF"_s, u"910000000"_s}, {u"V_CP"_s, u"28001"_s},
                                                            {u"V_COD_REP"_s, u"R01"_s}});
        // Only the two line tabs are attached; the units tab serves just for its caption and
        // columns.
        locales->Engancha();
        nacionales->Engancha();
    }
    ~PaginasServicioSolas() { DialogoRegistrado::limpia(); }
    // The member locales below is the page and hides the base's member of the same name, which
    // holds the tables. This is the way to reach the tables.
    TablasServicioSinHost& locales_() { return ModeloSinHost<ServicioMostrado>::locales; }
    // Edit state with or without the right to write.
    void edita(bool puede)
    {
        modelo.setPuedeEditar(puede);
        modelo.setEditando(true);
    }
    bool habilitado(PaginaLineasServicio& p, const char16_t* boton) { return p.Boton(QString::fromUtf16(boton))->isEnabled(); }

    PaginaLocales* locales = nullptr;
    PaginaNacionales* nacionales = nullptr;
    facturacion::PaginaUnidades* unidades = nullptr;
    QStringList preguntas, avisos;
    bool respuesta = true;
    int fechaEnfocada = 0;
};

} // namespace

TEST(PaginasServicioTest, TheTabsCarryTheirCaptionsAndColumnsAndTheRealColumnsShowAmounts)
{
    PaginasServicioSolas p;
    EXPECT_EQ(p.locales->Caption(), u"&Locales"_s);
    EXPECT_EQ(p.nacionales->Caption(), u"&Nacionales e internacionales"_s);
    EXPECT_EQ(p.unidades->Caption(), u"&Unidades"_s);
    const std::tuple<widgets::GridTableView*, QString, QString> columnas[]{
        {p.locales->Vista(), u"F_KMS"_s, u"Kms."_s},
        {p.locales->Vista(), u"CV_ESTADO"_s, u"Estado"_s},
        {p.nacionales->Vista(), u"V_SUBALBARAN"_s, u"Subalbarán"_s},
        {p.nacionales->Vista(), u"LV_NOM_AGE_DES"_s, u"Nombre de agencia destino"_s},
        {p.unidades->Vista(), u"F_UNIDADES"_s, u"Unidades"_s}};
    for (const auto& [vista, campo, caption] : columnas) {
        SCOPED_TRACE(campo.toStdString());
        const widgets::GridColumn* c = vista->columnByField(campo);
        // Stops the test when a column is missing, since the checks below dereference it.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->caption(), caption);
        // The F_ prefix marks the real fields, here F_KMS and F_UNIDADES, and only their columns
        // are held to the tag 3.
        if (campo.startsWith(u"F_"_s)) {
            EXPECT_EQ(c->tag(), 3);
        }
    }
}

TEST(PaginasServicioTest, TheLinesButtonsFollowTheEditStateTheRightAndTheirWindows)
{
    struct Caso {
        bool edicion, puede, registrada;
        bool nuevo, borrar, refrescar;
    };
    // Browsing leaves only refresh, so that a reload cannot meet unsaved lines. Editing without
    // the right leaves nothing. Editing with it gives all but refresh, and without the registered
    // windows the buttons that open one go dark while delete, which needs none, stays enabled.
    const Caso casos[]{
        {false, true, true, false, false, true},
        {true, false, true, false, false, false},
        {true, true, true, true, true, false},
        {true, true, false, false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.edicion << c.puede << c.registrada);
        // Declared before the fixture, so they outlive its pages and end with the iteration; the
        // next case starts without them.
        std::optional<core::Registration> editor, albaran;
        if (c.registrada) {
            editor = DialogoRegistrado::registra(QString::fromUtf16(PaginaLocales::Edicion));
            albaran = DialogoRegistrado::registra(QString::fromUtf16(PaginaNacionales::Albaran));
        }
        PaginasServicioSolas p;
        p.modelo.setPuedeEditar(c.puede);
        p.modelo.setEditando(c.edicion);
        for (PaginaLineasServicio* pagina : {static_cast<PaginaLineasServicio*>(p.locales), static_cast<PaginaLineasServicio*>(p.nacionales)}) {
            SCOPED_TRACE(pagina->objectName().toStdString());
            // The list has a fixed order that the checks rely on: the first two buttons need a
            // window and share one expectation, the third deletes and the fourth refreshes.
            const QStringList b = pagina->BotonesReglas();
            EXPECT_EQ(pagina->Boton(b[0])->isEnabled(), c.nuevo);
            EXPECT_EQ(pagina->Boton(b[1])->isEnabled(), c.nuevo);
            EXPECT_EQ(pagina->Boton(b[2])->isEnabled(), c.borrar);
            EXPECT_EQ(pagina->Boton(b[3])->isEnabled(), c.refrescar);
        }
    }
}

TEST(PaginasServicioTest, PlusOnTheUrbanGridOpensTheEditorOnANewLineWhichIsDroppedUnlessSaved)
{
    const core::Registration editor = DialogoRegistrado::registra(QString::fromUtf16(PaginaLocales::Edicion));
    PaginasServicioSolas p;
    MemTable& urb = p.locales_().servUrb;
    // The window is registered but the form is only browsing, so the key must do nothing, not even
    // append a line.
    QTest::keyClick(p.locales->Vista()->site(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(DialogoRegistrado::vistas.isEmpty()) << "browse state";

    p.edita(true);
    // With no action set the dialog does not accept, so the line appended for it has to be
    // cancelled: the table is back in Browse with no rows. That line had already taken the id -1.
    QTest::keyClick(p.locales->Vista()->site(), Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_EQ(DialogoRegistrado::vistas.size(), 1);
    const DialogoRegistrado::Vista& v = DialogoRegistrado::vistas[0];
    EXPECT_EQ(v.clase, u"TfEdDetServUrb"_s);
    EXPECT_EQ(v.tabla, &urb);
    EXPECT_EQ(v.modo, TModoDatos::moInsercion);
    EXPECT_EQ(urb.state(), MemTable::State::Browse);
    EXPECT_EQ(urb.recordCount(), 0);

    // Plays the user inside the open dialog. The line must hold its service number by then, and it
    // is the dialog that posts it; accepting afterwards tells the page to keep it.
    DialogoRegistrado::accion = [&urb](DialogoRegistrado&) {
        EXPECT_EQ(urb.value(u"V_COD_SERV"_s).toString(), u"0000042"_s);
        urb.post();
        return int(QDialog::Accepted);
    };
    QTest::keyClick(p.locales->Vista()->site(), Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_EQ(urb.recordCount(), 1);
    // The dropped line used -1, so the first one kept is -2.
    EXPECT_EQ(urb.value(u"I_ID"_s).toInt(), -2) << "ids are never reused";
}

TEST(PaginasServicioTest, SuprAsksThenListsOnlySavedUrbanLines)
{
    PaginasServicioSolas p;
    MemTable& urb = p.locales_().servUrb;
    // The explicit 31 makes this a line the server knows; the next row keeps the negative id it is
    // given and counts as new.
    FilaServicioSinHost(urb, {{u"I_ID"_s, 31}, {u"V_EMPRESA"_s, u"Guardada"_s}});
    FilaServicioSinHost(urb, {{u"V_EMPRESA"_s, u"Nueva"_s}});
    p.edita(true);
    // Refusing the question must leave both rows in place.
    p.respuesta = false;
    QTest::keyClick(p.locales->Vista()->site(), Qt::Key_Delete);
    EXPECT_EQ(p.preguntas, QStringList{u"Confirmación: ¿Desea eliminar el registro activo?"_s});
    EXPECT_EQ(urb.recordCount(), 2);

    p.respuesta = true;
    for (const QString& empresa : {u"Nueva"_s, u"Guardada"_s}) {
        // Supr acts on the current row, so a failed search has to stop the test before the wrong
        // line is deleted.
        ASSERT_TRUE(urb.locate(u"V_EMPRESA"_s, core::Variant(empresa)));
        QTest::keyClick(p.locales->Vista()->site(), Qt::Key_Delete);
    }
    EXPECT_EQ(urb.recordCount(), 0);
    // Both rows are gone but only 31 is listed for the server, which has never heard of the new
    // line.
    ASSERT_EQ(p.modelo.ListaBorrServUrb().Count(), 1);
    EXPECT_EQ(p.modelo.ListaBorrServUrb().ItemAt(0), 31);
}

TEST(PaginasServicioTest, F6AddsTheCustomersAddressAtOnceOnlyWhileNewIsEnabled)
{
    // Needed although F6 opens no editor: without this window the New button is disabled, and F6
    // depends on that button.
    const core::Registration editor = DialogoRegistrado::registra(QString::fromUtf16(PaginaLocales::Edicion));
    PaginasServicioSolas p;
    MemTable& urb = p.locales_().servUrb;
    EXPECT_FALSE(p.locales->AnadeServUrbCliente()) << "browse state";
    p.edita(false);
    EXPECT_FALSE(p.locales->AnadeServUrbCliente()) << "no right to write";
    p.edita(true);
    ASSERT_TRUE(p.locales->AnadeServUrbCliente());
    EXPECT_TRUE(DialogoRegistrado::vistas.isEmpty()) << "no editor for F6";
    ASSERT_EQ(urb.recordCount(), 1);
    EXPECT_EQ(urb.state(), MemTable::State::Browse);
    // Most fields keep their name on the way from the customer to the line. The exceptions are
    // V_EMPRESA, which takes the customer's V_NOM, and V_COD_SERV, which comes from the service
    // header.
    const std::pair<QString, QString> esperados[]{{u"V_COD_SERV"_s, u"0000042"_s}, {u"V_EMPRESA"_s, u"Demo S.L."_s},
                                                  {u"V_POB"_s, u"Madrid"_s},       {u"V_DIR"_s, u"Calle Mayor 1"_s},
                                                  {u"V_TLF"_s, u"910000000"_s},    {u"V_CP"_s, u"28001"_s},
                                                  {u"V_COD_REP"_s, u"R01"_s}};
    for (const auto& [campo, valor] : esperados)
        EXPECT_EQ(urb.value(campo).toString(), valor) << campo.toStdString();

    // The form is still in edit state with the right to write, so the missing customer is the only
    // reason left to refuse, and no half-empty line may stay behind.
    EscribeSinRegistrar(p.locales_().servicios, {u"V_COD_CLI"_s}, {core::Variant(QString())});
    EXPECT_FALSE(p.locales->AnadeServUrbCliente()) << "a service without customer";
    EXPECT_EQ(urb.recordCount(), 1);
}

TEST(PaginasServicioTest, AnInvoicedBridgeLineIsNeitherChangedNorDeletedAndANewOneIsNotReported)
{
    AlbaranDelPuente::modos.clear();
    const core::Registration albaran = RegistroVentanas::global().registra(QString::fromUtf16(PaginaNacionales::Albaran), [] { return new AlbaranDelPuente; });
    PaginasServicioSolas p;
    MemTable& puente = p.locales_().servPuente;
    // Invoiced by its series alone, with number 0, and marked as not new. The second line keeps
    // the default B_NUEVO and has no invoice data.
    FilaServicioSinHost(puente, {{u"V_SUBALBARAN"_s, u"001"_s}, {u"B_NUEVO"_s, false}, {u"I_NUM_FACT"_s, 0}, {u"V_SERIE_FACT"_s, u"A"_s}});
    FilaServicioSinHost(puente, {{u"V_SUBALBARAN"_s, u"002"_s}});
    p.edita(true);
    // Both commands work on the current row, here the invoiced one. One arrives by key and the
    // other through its button's command, and each must be refused with its own notice.
    puente.first();
    QTest::keyClick(p.nacionales->Vista()->site(), Qt::Key_Delete);
    p.comandos.pulsa(QString::fromUtf16(PaginaNacionales::EditarServPuente));
    EXPECT_EQ(p.avisos, (QStringList{u"Información: No se puede borrar este servicio envío porque está facturado"_s,
                                     u"Información: No se puede modificar este servicio envío porque está facturado"_s}));
    // Each refusal sends the focus to the date once, and the delivery-note form was not opened for
    // the edit.
    EXPECT_EQ(p.fechaEnfocada, 2);
    EXPECT_TRUE(AlbaranDelPuente::modos.isEmpty());
    // The second line is not invoiced, so with the answer still set to yes it is deleted. As it
    // was never saved, nothing is listed for the server to delete.
    puente.last();
    QTest::keyClick(p.nacionales->Vista()->site(), Qt::Key_Delete);
    EXPECT_EQ(puente.recordCount(), 1);
    EXPECT_EQ(p.modelo.ListaBorrServPuente().Count(), 0);

    // Only 001 is left, so the last number is computed as 1 and the new line takes 2. The form
    // then returns Rejected and the line is dropped, but the counter stays at 2: a number once
    // given is not handed back.
    p.modelo.CalculaUltimoSubalbaran();
    QTest::keyClick(p.nacionales->Vista()->site(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(AlbaranDelPuente::modos, QList{facturacion::AlbaranMostrado::TModoDatos::modInsercion});
    EXPECT_EQ(puente.recordCount(), 1) << "the line is dropped unless accepted";
    EXPECT_EQ(p.modelo.UltimoSubalbaran(), 2);
}
