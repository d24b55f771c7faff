/*
 * Exercises saving, editing, deleting and copying a pickup through GrabacionRecogida against the
 * demo server. A typical test opens the pickup form, fills its tables with nueva() or by editing
 * the shown pickup, runs one operation, and then compares the rows, the recorded message boxes and
 * the server's call log with what it expects. Where the stored result matters, the form is opened
 * again by code, so the values come from the server and not from the tables the save worked on.
 * The form has to be open before grabacion() or nueva() is called, because both go through
 * formulario(), and codigo has to hold the wanted code before a save reads it.
 */
#include "pickups/form/GrabacionRecogida.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/AppCom.h"
#include "framework/forms/ComandosFormulario.h"
#include "pickups/form/DireccionesRecogida.h"
#include "pickups/form/PaginaRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/widgets/DataLink.h"
#include "platform/widgets/Editor.h"
#include "service/IMantenimientosService.h"
#include "tests/pickups/RecogidasEnDemo.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using recogidas::GrabacionRecogida;

namespace {

using Modo = RecogidaMostrada::TModoDatosRecogidas;

// The demo's pickup form, and a save over its shown pickup whose refusals and panel moves are
// noted; the code edit's text is codigo.
struct GrabacionEnDemo : RecogidasEnDemo {
    // The general variables the post-login set-up loads ("EstAltaRec").
    GrabacionEnDemo() { s.d->consultas.tbConsVarGen.open(); }

    // A form opened again is another: the save follows it.
    TfRecogidas* abre(const QString& codigo, bool edicion)
    {
        // The save was built over the old form's Recogida(), so it is dropped before that form is
        // replaced; the next grabacion() builds one over the new form.
        m_grabacion.reset();
        return RecogidasEnDemo::abre(codigo, edicion);
    }

    // The form opened on that demo pickup, logged in; null when it did not open.
    RecogidaMostrada* muestra(const QString& codigo)
    {
        // A failed login skips abre() and gives null, so a test can stop at its first assertion.
        // The returned pointer belongs to the open form: after another abre() it must be fetched
        // again.
        TfRecogidas* form = s.loggedIn ? abre(codigo, false) : nullptr;
        return form ? &form->Recogida() : nullptr;
    }

    GrabacionRecogida& grabacion()
    {
        // Built on first use, and dropped by abre(). The context is filled by position, so the
        // order of its entries matters, and {} leaves a callback unset. The code lambda reads
        // codigo when it is called, which lets a test change the code between two saves without
        // building a new object. An error that concerns a destination is noted as "text #number",
        // a plain one as its text alone.
        if (!m_grabacion)
            m_grabacion = std::make_unique<GrabacionRecogida>(GrabacionRecogida::Contexto{
                formulario()->Recogida(), [this] { return codigo; }, {}, {}, [](bool e) { formulario()->HabilitaEdicion(e); }, {}, {},
                [this] { ++nuevos; }, {}, {}, {}, {}, {}, {},
                [this](int id) { seleccionados.append(id); }, [this](const QString& t) { errores.append(t); },
                [this](const QString& t, int n) { errores.append(u"%1 #%2"_s.arg(t).arg(n)); }, {}, {}, {}, {}, {}});
        return *m_grabacion;
    }

    // A code drawn from the server's counter, as New reserves it for the code edit.
    QString reserva()
    {
        TfClientDataModule& cliente = s.d->client;
        // The service may not exist yet at this point, so it is created on demand before the
        // counter is asked.
        if (!cliente.ServicioMantenimientos())
            cliente.CreaServicioMantenimientos(false, CanalPrincipal());
        qint64 valor = 0;
        cliente.ServicioMantenimientos()->ProxContador(u"RECOGIDAS"_s, valor);
        // Pads the counter with zeros to ten digits, the width of the demo's codes: 900 becomes
        // "0000000900".
        return u"%1"_s.arg(valor, 10, 10, QLatin1Char('0'));
    }

    using Campos = QList<std::pair<QString, core::Variant>>;
    // A new pickup, as New leaves it, with destinations at these postcodes (negative ids), each
    // with its changes.
    void nueva(const QList<QString>& destinos, const Campos& cambios = {}, const QList<Campos>& cambiosDestinos = {})
    {
        RecogidaMostrada& r = formulario()->Recogida();
        // Puts the form's data in insertion mode without running New itself. The tables are then
        // emptied and filled by hand, so whatever pickup was shown before leaves no rows behind in
        // them.
        r.setModoDatos(Modo::modRecInsercion);
        MemTable& rec = r.Recogidas();
        AbreTablaVacia(rec);
        rec.append();
        // A pickup the server accepts as it stands. Some values are there to be replaced by the
        // save: the code is a blank, the origin branch 000002 is not the one the town map gives,
        // and the creator OTRO is not the session's user.
        const QList<std::pair<QString, core::Variant>> campos{
            {u"V_COD"_s, u" "_s},          {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_SOL"_s, u"000001"_s},
            {u"V_COD_AGE_ORI"_s, u"000002"_s}, {u"V_COD_CLI"_s, u"00001"_s},      {u"V_NOM_ORI"_s, u"Remitente nuevo"_s},
            {u"V_CP_ORI"_s, u"28010"_s},    {u"V_POB_ORI"_s, u"Fuentelsol"_s},  {u"V_NOM_DES"_s, u"Destinatario nuevo"_s},
            {u"V_CP_DES"_s, u"28020"_s},    {u"V_POB_DES"_s, u"Monteviejo de Arriba"_s},
            {u"D_FEC_REC"_s, core::Variant(core::DateTime(46000))}, {u"I_BUL"_s, 2}, {u"F_BASE_IMP"_s, 10.0},
            {u"F_IMPUESTO"_s, 2.1}, {u"V_COD_USU_ALTA"_s, u"OTRO"_s}, {u"B_SABADO"_s, false}, {u"B_AUT_KM"_s, false},
            {u"B_MODIF_REC"_s, false}, {u"V_COD_TIPO_SERV"_s, u"24"_s}};
        for (const auto& [c, v] : campos)
            rec.setValue(c, v);
        // Written after the defaults and before the post, so a test's value replaces the default
        // for the same field.
        for (const auto& [c, v] : cambios)
            rec.setValue(c, v);
        rec.post();
        // Notices and references get one row each, with the same blank code as the pickup, so
        // their streams in the request are not empty.
        for (MemTable* t : {r.Tabla(FuenteRecogida::Avisos), r.Tabla(FuenteRecogida::Ref)}) {
            AbreTablaVacia(*t);
            t->append();
            t->setValue(u"V_COD_REC"_s, u" "_s);
            t->post();
        }
        MemTable& d = *r.Destinos();
        AbreTablaVacia(d);
        int id = 0;
        for (const QString& cp : destinos) {
            d.append();
            d.setValue(u"V_COD_REC"_s, u" "_s);
            // Unsaved destinations count down from -1: the first is -1, the second -2. A positive
            // id after a save therefore shows that the server assigned it.
            d.setValue(u"I_ID"_s, --id);
            d.setValue(u"V_CP"_s, cp);
            d.setValue(u"V_NOM"_s, u"Destino %1"_s.arg(-id));
            d.setValue(u"F_BASE_IMP"_s, 5.0);
            d.setValue(u"F_IMPUESTO"_s, 1.05);
            d.setValue(u"I_BUL"_s, 1);
            d.setValue(u"V_COD_TIPO_SERV"_s, u"24"_s);
            // Turns the negative id back into a list index: id -1 gives 0, id -2 gives 1.
            // QList::value returns an empty list past the end, so a test may pass fewer change
            // lists than destinations.
            for (const auto& [c, v] : cambiosDestinos.value(-id - 1))
                d.setValue(c, v);
            d.post();
        }
    }

    int llamadasGraba() const
    {
        // Counts over the server's whole call log, so a test that has made earlier saves must
        // compare with a count taken beforehand.
        int n = 0;
        for (const auto& e : s.server->callLog())
            n += e.method == u"GrabaRecogida" ? 1 : 0;
        return n;
    }

    // What the code lambda hands to the save. It starts as a stored demo pickup, so a test that
    // really stores a new one sets it to a reserved code first.
    QString codigo = u"0000000805"_s;
    // Counts the calls to the context's New callback, which does nothing else here.
    int nuevos = 0;
    // Destination ids the save asked to have shown, in order of the calls.
    QList<int> seleccionados;
    // Refusals in the order reported. A test that runs several cases on one fixture clears this
    // and seleccionados between them.
    QStringList errores;

private:
    std::unique_ptr<GrabacionRecogida> m_grabacion;
};

// The text of the form's line editor bound to that field of the table; none when no editor is.
std::optional<QString> textoEditor(const QWidget& form, const MemTable& tabla, const QString& campo)
{
    // Searches the whole widget tree and returns the first match. Line edits that are not
    // data-bound editors fail the cast and are passed over, as are editors without a link.
    for (const QLineEdit* line : form.findChildren<QLineEdit*>()) {
        const auto* editor = dynamic_cast<const widgets::Editor*>(line);
        const widgets::DataLink* link = editor ? editor->dataLink() : nullptr;
        if (link && link->table() == &tabla && link->fieldName() == campo)
            return line->text();
    }
    // Kept apart from an empty text, so a missing editor fails a comparison visibly instead of
    // looking like a blank field.
    return std::nullopt;
}

QList<int> ids(const MemTable& t)
{
    // Ids come out in row order, which lets callers match them by position with the rows they
    // appended.
    QList<int> out;
    for (int i = 0; i < t.recordCount(); ++i)
        out.append(t.valueAt(i, t.fieldIndex(u"I_ID"_s)).toInt());
    return out;
}

} // namespace

TEST(GrabacionRecogida, ANewPickupTakesTheServersCodeBranchesAmountsAndDestinationIdsAndIsStoredWithTheSessionsCreator)
{
    GrabacionEnDemo e;
    RecogidaMostrada* mostrada = e.muestra(u"0000000805"_s);
    ASSERT_TRUE(mostrada);
    RecogidaMostrada& r = *mostrada;
    TfRecogidas* form = e.formulario();
    // The code edit shows the code New reserved.
    const QString reservado = e.codigo = e.reserva();
    e.nueva({u"28010"_s, u"28020"_s});
    // The request is built once by itself, before anything is sent, so that its streams can be
    // opened and examined.
    const GrabacionRecogida::Peticion p = e.grabacion().ConstruyePeticion();
    EXPECT_EQ(p.strCodReservado, reservado);
    EXPECT_EQ(p.strTipoRecOld, QString()) << "only an edit sends the stored type";
    EXPECT_EQ(p.strLogicalNameRec, u"RECOGIDAS"_s);
    EXPECT_FALSE(p.boRegNoImp);
    EXPECT_FALSE(p.boModoVal);
    const QList<std::pair<const QByteArray*, QString>> flujos{
        {&p.bRecogida, u"RECOGIDAS"_s}, {&p.bRecAvisos, u"REC_AVISOS"_s}, {&p.bRecRef, u"REC_REF"_s}, {&*p.bRecDestinos, u"REC_DESTINOS"_s}};
    // Every stream must carry exactly one table under its own logical name. The two postcodes
    // passed to nueva() give two destination rows; the other three tables hold one row each.
    for (const auto& [bytes, nombre] : flujos) {
        SCOPED_TRACE(nombre.toStdString());
        const dataset::TableStream leido(*bytes);
        ASSERT_EQ(leido.names(), QStringList{nombre});
        MemTable t;
        leido.load(t, nombre);
        EXPECT_EQ(t.recordCount(), nombre == u"REC_DESTINOS" ? 2 : 1);
    }

    MessageBoxRecorder cajas;
    ASSERT_TRUE(e.grabacion().GrabaRecogidaActual());
    EXPECT_EQ(cajas.texts(), QStringList());
    MemTable& rec = r.Recogidas();
    const QString codigo = rec.value(u"V_COD"_s).toString();
    EXPECT_EQ(codigo, reservado);
    EXPECT_EQ(rec.value(u"V_COD_AGE_ORI"_s).toString(), u"000001"_s) << "from the town map, not the client's 000002";
    EXPECT_EQ(rec.value(u"V_COD_AGE_DES"_s).toString(), u"000002"_s);
    EXPECT_EQ(rec.value(u"V_COD_PRO_ORI"_s).toString(), u"28"_s);
    // Base plus tax of the new pickup: 10.0 + 2.1 = 12.1. The row was sent without this amount, so
    // it can only have come back with the save.
    EXPECT_NEAR(rec.value(u"F_PORTE_DEB"_s).toDouble(), 12.1, 1e-9);
    // The bound editors read the rows once the save is over: they show what the server wrote.
    EXPECT_EQ(textoEditor(*form, rec, u"V_COD_AGE_ORI"_s).value_or(u"(sin editor)"_s), u"000001"_s);
    EXPECT_EQ(textoEditor(*form, rec, u"V_COD_AGE_DES"_s).value_or(u"(sin editor)"_s), u"000002"_s);
    EXPECT_FALSE(rec.value(u"U_GUID"_s).toString().isEmpty());
    EXPECT_FALSE(rec.value(u"D_FEC_HORA_ALTA"_s).isEmpty());
    // Values written back by the save must not count as user edits, otherwise the freshly saved
    // form would look changed.
    for (MemTable* t : r.TablasEntrada()) {
        SCOPED_TRACE(t->objectName().toStdString());
        EXPECT_FALSE(HayCambios(t->changeLog()));
    }
    MemTable& d = *r.Destinos();
    const QList<int> guardados = ids(d);
    ASSERT_EQ(guardados.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The rows went out as -1 and -2; a positive id proves the server's ids were copied into
        // the same rows.
        EXPECT_GT(guardados[i], 0);
        EXPECT_EQ(d.valueAt(i, d.fieldIndex(u"V_COD_REC"_s)).toString(), codigo);
        // Base plus tax of one destination: 5.0 + 1.05 = 6.05.
        EXPECT_NEAR(d.valueAt(i, d.fieldIndex(u"F_PORTE_DEB"_s)).toDouble(), 6.05, 1e-9);
    }
    EXPECT_EQ(d.valueAt(1, d.fieldIndex(u"V_COD_AGE"_s)).toString(), u"000001"_s) << "28020 without a town: its first";

    // Stored as sent, the creator the session's whatever the row said.
    form = e.abre(codigo, false);
    ASSERT_TRUE(form && form->Recogida().Cargado());
    EXPECT_EQ(form->Recogida().Valor(u"V_COD_USU_ALTA"_s), u"DEMO"_s);
    EXPECT_EQ(form->Recogida().Valor(u"V_NOM_ORI"_s), u"Remitente nuevo"_s);
    // The ids read back from the server must equal those the save put in the tables, or a later
    // edit would refer to the wrong destinations.
    EXPECT_EQ(ids(*form->Recogida().Destinos()), guardados);
}

TEST(GrabacionRecogida, ASaveWhoseReplyIsLostSaysTheOutcomeIsUnknownAndSentAgainStoresThePickupOnce)
{
    GrabacionEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    ASSERT_TRUE(e.abre(u"0000000805"_s, false));
    const QString reservado = e.codigo = e.reserva();
    e.nueva({u"28010"_s});
    RecogidaMostrada& r = e.formulario()->Recogida();
    // Makes the server lose the reply to the next save after serving it, so the pickup may be
    // stored although the form has not heard of it.
    e.s.server->control(u"drop served 1"_s);
    {
        MessageBoxRecorder cajas;
        // The attempt reports failure with a single box, and that box must not claim that nothing
        // was stored.
        EXPECT_FALSE(e.grabacion().GrabaRecogidaActual());
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_TRUE(cajas.boxes()[0].text.contains(u"no se sabe si se ha grabado"_s));
    }
    EXPECT_EQ(e.llamadasGraba(), 1) << "not resent by the channel";
    EXPECT_EQ(r.Recogidas().state(), MemTable::State::Edit) << "the entries stay";
    MessageBoxRecorder cajas;
    // The second attempt goes out with the same reserved code, since codigo has not changed. That
    // is what lets it end as one stored pickup even though the first attempt had been served.
    ASSERT_TRUE(e.grabacion().GrabaRecogidaActual());
    EXPECT_EQ(cajas.texts(), QStringList());
    EXPECT_EQ(r.Clave(), reservado);
    // The destination still receives its server id on the repeated save, so the form ends up in
    // the same state as after an ordinary one.
    EXPECT_GT(ids(*r.Destinos()).value(0), 0);
    TfRecogidas* form = e.abre(reservado, false);
    ASSERT_TRUE(form && form->Recogida().Cargado());
    EXPECT_EQ(form->Recogida().Destinos()->recordCount(), 1) << "one pickup, one destination";
}

TEST(GrabacionRecogida, EditAndSaveOfAStoredPickupDeletesTheNotedDestinationOnceAndAddsTheNewOne)
{
    GrabacionEnDemo e;
    RecogidaMostrada* mostrada = e.muestra(u"0000000805"_s);
    ASSERT_TRUE(mostrada);
    RecogidaMostrada& r = *mostrada;
    TfRecogidas* form = e.formulario();
    MessageBoxRecorder cajas;
    e.grabacion().Edita();
    ASSERT_EQ(cajas.texts(), QStringList());
    ASSERT_TRUE(r.Editando());
    EXPECT_EQ(r.ModoDatos(), Modo::modRecEdicion);
    MemTable& d = *r.Destinos();
    // Ids before the edit. The first is deleted below, and the other two must survive the save
    // unchanged.
    const QList<int> antes = ids(d);
    ASSERT_EQ(antes.size(), 3);
    // The form notes a stored destination before its row goes.
    d.first();
    d.deleteRecord();
    d.append();
    d.setValue(u"V_COD_REC"_s, u"0000000805"_s);
    // A negative id marks the added row as not yet stored, in the same way as in nueva().
    d.setValue(u"I_ID"_s, -1);
    d.setValue(u"V_CP"_s, u"28010"_s);
    d.setValue(u"V_POB"_s, u"Arroyo Claro"_s);
    d.setValue(u"F_BASE_IMP"_s, 0.0);
    d.setValue(u"F_IMPUESTO"_s, 0.0);
    d.setValue(u"I_BUL"_s, 1);
    d.setValue(u"V_COD_TIPO_SERV"_s, u"24"_s);
    d.post();
    // No post follows in this test: the change must reach the request from a row that is still
    // being edited.
    r.Recogidas().setValue(u"I_BUL"_s, 9);
    e.codigo = u"0000000805"_s;
    // Holds the deleted stored id once. The new destination's -1 does not belong in this list.
    EXPECT_EQ(e.grabacion().ConstruyePeticion().arrBorrRecDestinos, QList<int>{antes[0]});

    // Saves through the form's own command instead of the fixture's object. The two work on the
    // same Recogida(), so the deletion noted above is still known here.
    ASSERT_TRUE(form->Comandos().pulsa(QString::fromUtf16(recogidas::PaginaRecogida::Grabar)));
    EXPECT_EQ(cajas.texts(), QStringList());
    EXPECT_FALSE(r.Editando());
    EXPECT_TRUE(r.DestinosBorrados().isEmpty());
    QString detalle;
    // Keeps the detail of the last matching call. Its final part is the list of deleted ids, which
    // shows that the deleted destination was sent one time only.
    for (const auto& c : e.s.server->callLog())
        if (c.method == u"GrabaRecogida")
            detalle = c.detail;
    EXPECT_EQ(detalle, u"0000000805;RECOGIDAS;3;%1"_s.arg(antes[0]));

    form = e.abre(u"0000000805"_s, false);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Recogida().Valor(u"I_BUL"_s), u"9"_s);
    const QList<int> despues = ids(*form->Recogida().Destinos());
    // Three destinations, less the deleted one, plus the new one: three again, so the count alone
    // would prove little and the ids are checked too.
    EXPECT_EQ(despues.size(), 3);
    EXPECT_FALSE(despues.contains(antes[0]));
    EXPECT_TRUE(despues.contains(antes[1]) && despues.contains(antes[2]));
}

TEST(GrabacionRecogida, RefusalsShowTheirTextsKeepTheRowsInEditAndStoreNothing)
{
    using Campos = GrabacionEnDemo::Campos;
    const Campos sabado{{u"B_SABADO"_s, true}};
    // DateTime counts in days, so 10.0 / 24 is 10:00 and 11.0 / 24 is 11:00: a window of one hour,
    // below the two hours required.
    const Campos ventanaCorta{{u"SD_HORA_CONC_INI"_s, core::Variant(core::DateTime(10.0 / 24))},
                              {u"SD_HORA_CONC_FIN"_s, core::Variant(core::DateTime(11.0 / 24))}};
    // Each case gives its changes, its destinations, and the refusals and selected ids it must
    // produce. A destination's number in a refusal is its position plus one: the second
    // destination, id -2, is reported as #3. When several destinations are wrong, just the first
    // is reported, so two bad postcodes give "1 #2" and select -1.
    const struct {
        const char* caso;
        Campos cambios;
        QList<QString> destinos;
        QStringList errores;
        QList<int> seleccionados;
        QList<Campos> cambiosDestinos = {};
    } casos[] = {
        {"an unknown charge branch", {{u"V_COD_AGE_CARGO"_s, u"999999"_s}}, {}, {u"10"_s}, {}},
        {"an origin postcode off the map", {{u"V_CP_ORI"_s, u"99999"_s}}, {}, {u"16"_s}, {}},
        {"the demo's holiday", {{u"D_FEC_REC"_s, core::Variant(core::DateTime::fromDate(QDate(2025, 1, 6)))}}, {}, {u"32"_s}, {}},
        {"a second destination off the map", {}, {u"28010"_s, u"99999"_s}, {u"1 #3"_s}, {-2}},
        {"both levels: one message each", {{u"V_CP_ORI"_s, u"99999"_s}}, {u"99999"_s, u"99999"_s}, {u"16"_s, u"1 #2"_s}, {-1}},
        {"the pickup under an admission rule", sabado, {}, {u"15 - 7"_s}, {}},
        {"a destination under it", {}, {u"28010"_s}, {u"3 - 7 #2"_s}, {-1}, {sabado}},
        {"a concerted window under two hours", {}, {u"28010"_s, u"28010"_s}, {u"12 #3"_s}, {-2}, {{}, ventanaCorta}},
    };
    GrabacionEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    ASSERT_TRUE(e.abre(u"0000000805"_s, false));
    RecogidaMostrada& r = e.formulario()->Recogida();
    // One reserved code serves all the cases, because none of them may store anything under it.
    const QString reservado = e.reserva();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        e.errores.clear();
        e.seleccionados.clear();
        e.codigo = reservado;
        // Rebuilds all the rows, so a case does not inherit the changes or the edit state of the
        // one before.
        e.nueva(c.destinos, c.cambios, c.cambiosDestinos);
        MessageBoxRecorder cajas;
        EXPECT_FALSE(e.grabacion().GrabaRecogidaActual());
        EXPECT_EQ(e.errores, c.errores);
        // As vectors: QList's == hands memcmp a null pointer for an empty list never allocated.
        EXPECT_EQ(std::vector<int>(e.seleccionados.begin(), e.seleccionados.end()), std::vector<int>(c.seleccionados.begin(), c.seleccionados.end()));
        // These refusals travel through the context's error callbacks, so no box may be raised by
        // the save itself.
        EXPECT_EQ(cajas.texts(), QStringList());
        EXPECT_EQ(r.Recogidas().state(), MemTable::State::Edit);
        EXPECT_EQ(r.Recogidas().value(u"V_COD"_s).toString(), u" "_s) << "nothing written back";
    }
    // Looks the reserved code up on the server, after all the cases: a single one that had been
    // stored would be found here.
    TfRecogidas* form = e.abre(reservado, false);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->Recogida().Cargado()) << "nothing stored";
}

// What the pickup's shipments need: a parcel and a service type on the pickup and on each
// destination; the first gap is refused as a required field by its label, its destination shown,
// nothing sent and the rows left in edit.
TEST(GrabacionRecogida, APickupOrDestinationWithoutParcelsOrServiceTypeIsRefusedByTheFieldsLabel)
{
    using Campos = GrabacionEnDemo::Campos;
    // The expected refusal names the table and the field as well as the message. A service type
    // holding a single blank must be treated like a null one. In the destination cases the
    // selected id says which row has the gap: -2 for the second, -1 for the first.
    const struct {
        const char* caso;
        Campos cambios;
        QList<Campos> cambiosDestinos;
        const char* mensaje;
        const char* tabla;
        const char* campo;
        QList<int> seleccionados;
    } casos[] = {
        {"no parcels", {{u"I_BUL"_s, 0}}, {}, "El campo 'Bultos' debe tener un valor", "tbRecogidas", "I_BUL", {}},
        {"no service type", {{u"V_COD_TIPO_SERV"_s, core::Variant::null()}}, {}, "El campo 'Tipo de servicio' debe tener un valor",
         "tbRecogidas", "V_COD_TIPO_SERV", {}},
        {"a blank service type", {{u"V_COD_TIPO_SERV"_s, u" "_s}}, {}, "El campo 'Tipo de servicio' debe tener un valor", "tbRecogidas",
         "V_COD_TIPO_SERV", {}},
        {"the second destination without parcels", {}, {{}, {{u"I_BUL"_s, 0}}}, "El campo 'Bultos' debe tener un valor", "tbRecDestinos",
         "I_BUL", {-2}},
        {"the first destination without a service type", {}, {{{u"V_COD_TIPO_SERV"_s, core::Variant::null()}}, {}},
         "El campo 'Tipo de servicio' debe tener un valor", "tbRecDestinos", "V_COD_TIPO_SERV", {-1}},
    };
    GrabacionEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    ASSERT_TRUE(e.abre(u"0000000805"_s, false));
    RecogidaMostrada& r = e.formulario()->Recogida();
    // Taken before the loop and compared after every case, so a single call sent by mistake fails
    // the case that made it.
    const int antes = e.llamadasGraba();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        e.seleccionados.clear();
        e.nueva({u"28010"_s, u"28010"_s}, c.cambios, c.cambiosDestinos);
        MessageBoxRecorder cajas;
        // A missing required value leaves the save as an exception, not as a false result. It is
        // copied out of the handler so that the checks can run afterwards; if nothing is thrown,
        // the optional stays empty and the assertion below fails.
        std::optional<EgoCampoRequerido> refusal;
        try {
            e.grabacion().GrabaRecogidaActual();
        } catch (const EgoCampoRequerido& ex) {
            refusal = ex;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message(), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(refusal->tabla(), QString::fromLatin1(c.tabla));
        EXPECT_EQ(refusal->campo(), QString::fromLatin1(c.campo));
        EXPECT_EQ(std::vector<int>(e.seleccionados.begin(), e.seleccionados.end()), std::vector<int>(c.seleccionados.begin(), c.seleccionados.end()));
        EXPECT_EQ(r.Recogidas().state(), MemTable::State::Edit);
        EXPECT_EQ(e.llamadasGraba(), antes) << "nothing sent";
    }
}

TEST(GrabacionRecogida, AStateErrorSavesAndIsShown)
{
    GrabacionEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    ASSERT_TRUE(e.abre(u"0000000805"_s, false));
    const QString reservado = e.codigo = e.reserva();
    e.nueva({});
    // Asks the demo server to report a state error along with a save that otherwise succeeds.
    e.s.server->control(u"pickup-state-error 4"_s);
    MessageBoxRecorder cajas;
    // The result is true in spite of the box: the error is shown but the pickup counts as saved,
    // and its key is the reserved code.
    EXPECT_TRUE(e.grabacion().GrabaRecogidaActual());
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(e.formulario()->Recogida().Clave(), reservado);
}

TEST(GrabacionRecogida, DeleteNeedsTheRightAndNoReadStateAndTheStandInDeletesThePickup)
{
    GrabacionEnDemo e;
    RecogidaMostrada* mostrada = e.muestra(u"0000000803"_s);
    ASSERT_TRUE(mostrada);
    RecogidaMostrada& r = *mostrada;
    TfRecogidas* form = e.formulario();
    {
        MessageBoxRecorder cajas;
        e.grabacion().Borra();
        EXPECT_EQ(cajas.texts(), QStringList{u"El usuario no tiene permiso para borrar esta recogida"_s}) << "no BorraRecogida";
        EXPECT_TRUE(r.Cargado());
    }
    // Grants the rights so that what blocks the deletions below is the read state and not the
    // missing permission tested above.
    r.setPermisos(true, true);
    // A read state blocks the right: each general variable names one.
    MemTable& estados = *r.Tabla(FuenteRecogida::Estados);
    // The states table may not be open yet. It takes its parameters from the shown pickup, so they
    // are assigned before it is refreshed.
    if (!estados.isActive()) {
        r.AsignaParametros(estados);
        RefrescaTabla(estados);
    }
    // The lookup is read-only to the forms; the test plants its rows.
    MemTable& variables = e.s.d->consultas.tbConsVarGen;
    variables.setReadOnly(false);
    estados.setReadOnly(false);
    // Each turn plants a general variable naming a state type and a state row of that type, then
    // tries to delete. With "EstLeido" set to "LEI", a state "LEI" on the pickup must give the
    // same refusal as a missing right.
    for (const auto& [variable, estado] : {std::pair{u"EstLeido"_s, u"LEI"_s}, std::pair{u"EstLeidoRep"_s, u"LRP"_s}}) {
        SCOPED_TRACE(variable.toStdString());
        AnadeSinRegistrar(variables, {u"V_NOM"_s, u"V_VALOR"_s}, {core::Variant(variable), core::Variant(estado)});
        AnadeSinRegistrar(estados, {u"I_ID"_s, u"V_COD_TIPO_EST"_s}, {core::Variant(99), core::Variant(estado)});
        MessageBoxRecorder cajas;
        e.grabacion().Borra();
        EXPECT_EQ(cajas.texts(), QStringList{u"El usuario no tiene permiso para borrar esta recogida"_s});
        // Removes the planted state so that the next turn is blocked by its own pair alone, and so
        // that no read state is left for the deletions after the loop.
        BorraFilaSinRegistrar(estados);
    }
    variables.setReadOnly(true);
    estados.setReadOnly(true);
    {
        // The recorder answers each box with the given button. No must leave the pickup loaded.
        MessageBoxRecorder cajas(QMessageBox::No);
        e.grabacion().Borra();
        EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea eliminar el registro activo?"_s});
        EXPECT_TRUE(r.Cargado());
    }
    MessageBoxRecorder cajas(QMessageBox::Yes);
    e.grabacion().Borra();
    EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea eliminar el registro activo?"_s});
    form = e.abre(u"0000000803"_s, false);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->Recogida().Cargado()) << "gone from the server";
}

TEST(GrabacionRecogida, ARefusalForTodayOffersTheNextWorkingDayYesSavesForItNoKeepsTheEntry)
{
    GrabacionEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    ASSERT_TRUE(e.abre(u"0000000805"_s, false));
    RecogidaMostrada& r = e.formulario()->Recogida();
    // Today, past a cut-off of midnight; the next working day is the next weekday (the demo's one
    // holiday is in 2025).
    e.s.server->control(u"pickup-cutoff 00:00"_s);
    const QDate hoy = QDate::currentDate();
    QDate siguiente = hoy.addDays(1);
    // Qt numbers Saturday 6 and Sunday 7, so both are skipped: from a Friday, the day after is 6,
    // then 7, and the loop stops on Monday.
    while (siguiente.dayOfWeek() > 5)
        siguiente = siguiente.addDays(1);
    const QString pregunta =
        u"Recogida no permitida para hoy. ¿Quieres grabarla para el próximo \"%1\"?"_s.arg(siguiente.toString(u"dd/MM/yy"_s));
    // One code for each answer, so that both outcomes can be looked up on the server at the end.
    const QString conSi = e.reserva();
    const QString conNo = e.reserva();
    for (const QMessageBox::StandardButton respuesta : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(int(respuesta));
        e.codigo = respuesta == QMessageBox::Yes ? conSi : conNo;
        e.nueva({}, {{u"D_FEC_REC"_s, core::Variant(core::DateTime::fromDate(hoy))}});
        MessageBoxRecorder cajas(respuesta);
        // False is expected for Yes as well. The accepted save is a second one run from inside
        // this call, so success has to be read from the key and the date, not from the result.
        EXPECT_FALSE(e.grabacion().GrabaRecogidaActual()) << "the outer save does nothing more";
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Confirmación"_s);
        EXPECT_EQ(cajas.boxes()[0].text, pregunta);
        // With No the entry stays open with today's date, so the user can change it and try again.
        if (respuesta == QMessageBox::No) {
            EXPECT_EQ(r.Recogidas().state(), MemTable::State::Edit);
            EXPECT_EQ(r.Recogidas().value(u"D_FEC_REC"_s).toDateTime().date(), hoy);
        } else {
            // The key is the code reserved for Yes, which shows that the inner save completed and
            // wrote back the new date.
            EXPECT_EQ(r.Clave(), conSi);
            EXPECT_EQ(r.Recogidas().value(u"D_FEC_REC"_s).toDateTime().date(), siguiente);
        }
    }
    TfRecogidas* form = e.abre(conNo, false);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->Recogida().Cargado()) << "No stores nothing";
    form = e.abre(conSi, false);
    ASSERT_TRUE(form && form->Recogida().Cargado());
    EXPECT_EQ(form->Recogida().Recogidas().value(u"D_FEC_REC"_s).toDateTime().date(), siguiente);
}

TEST(GrabacionRecogida, CopyRunsNewInTheCopyModeOnlyForAPickupOfTheSessionsChargeBranch)
{
    GrabacionEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    for (const auto& [cargo, copia] : {std::pair{u"000001"_s, true}, std::pair{u"000002"_s, false}}) {
        SCOPED_TRACE(cargo.toStdString());
        // Opened afresh on each turn, so the opening mode set by the first copy cannot decide the
        // second result.
        TfRecogidas* form = e.abre(u"0000000805"_s, false);
        ASSERT_TRUE(form);
        e.nuevos = 0;
        // Changes the charge branch in the shown row alone; the stored pickup stays as it was.
        // Here 000001 is the session's branch and 000002 is another.
        EscribeSinRegistrar(form->Recogida().Recogidas(), {u"V_COD_AGE_CARGO"_s}, {core::Variant(cargo)});
        MessageBoxRecorder cajas;
        e.grabacion().Copia();
        // A refused copy must leave two traces unchanged: New is not called, and the opening mode
        // remains the ordinary one.
        EXPECT_EQ(e.nuevos, copia ? 1 : 0);
        EXPECT_EQ(form->Recogida().ModoApertura(), copia ? moaRecCopia : moaRecRecogida);
        EXPECT_EQ(cajas.texts(), QStringList()) << "nothing shown";
    }
}

TEST(GrabacionRecogida, ADeletedStoredDestinationStaysNotedAfterARefusedSaveAndCancelForgetsIt)
{
    GrabacionEnDemo e;
    RecogidaMostrada* mostrada = e.muestra(u"0000000805"_s);
    ASSERT_TRUE(mostrada);
    RecogidaMostrada& r = *mostrada;
    TfRecogidas* form = e.formulario();
    MessageBoxRecorder cajas;
    e.grabacion().Edita();
    ASSERT_TRUE(r.Editando());
    MemTable& d = *r.Destinos();
    d.first();
    const int borrado = d.value(u"I_ID"_s).toInt();
    d.deleteRecord();
    // An origin postcode off the map makes the coming save fail after the destination has already
    // been deleted in the form.
    r.Recogidas().setValue(u"V_CP_ORI"_s, u"99999"_s);
    EXPECT_FALSE(e.grabacion().GrabaRecogidaActual());
    EXPECT_EQ(e.errores, QStringList{u"16"_s});
    // If the refused save had cleared the list, a later successful one would leave the destination
    // stored although its row is gone from the form.
    EXPECT_EQ(r.DestinosBorrados(), QList<int>{borrado}) << "kept for the next attempt";
    EXPECT_EQ(e.grabacion().ConstruyePeticion().arrBorrRecDestinos, QList<int>{borrado}) << "sent once";
    ASSERT_TRUE(form->Comandos().pulsa(QString::fromUtf16(recogidas::PaginaRecogida::Cancelar)));
    // Cancel must empty the list, or the next save of this form would delete a destination the
    // user had decided to keep.
    EXPECT_TRUE(r.DestinosBorrados().isEmpty());
    EXPECT_FALSE(r.Editando());
    EXPECT_EQ(cajas.texts(), QStringList());
    form = e.abre(u"0000000805"_s, false);
    ASSERT_TRUE(form);
    EXPECT_TRUE(ids(*form->Recogida().Destinos()).contains(borrado)) << "nothing was deleted";
}

TEST(GrabacionRecogida, DeleteOfANewPickupDropsItsInsertionAndSendsNothing)
{
    GrabacionEnDemo e;
    ASSERT_TRUE(e.muestra(u"0000000805"_s));
    RecogidaMostrada& r = e.formulario()->Recogida();
    r.setPermisos(true, true);
    e.nueva({});
    // The size of the whole log, not a count of deletions: dropping an unsaved pickup must cause
    // no call of any kind.
    const qsizetype llamadas = e.s.server->callLog().size();
    MessageBoxRecorder cajas(QMessageBox::Yes);
    e.grabacion().Borra();
    EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea eliminar el registro activo?"_s});
    // The form shows no pickup afterwards, since the inserted row was all there was.
    EXPECT_FALSE(r.Cargado());
    EXPECT_EQ(e.s.server->callLog().size(), llamadas) << "nothing sent";
}

TEST(GrabacionRecogida, ANewPickupOnceSavedIsDeletedOnTheServerAndGetsItsCreationState)
{
    // The data mode stays that of the New after the save: the row is stored all the same.
    GrabacionEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    ASSERT_TRUE(e.abre(u"0000000805"_s, false));
    const QString reservado = e.codigo = e.reserva();
    e.nueva({});
    {
        MessageBoxRecorder cajas;
        ASSERT_TRUE(e.grabacion().GrabaRecogidaActual());
        EXPECT_EQ(cajas.texts(), QStringList());
    }
    // Opening the form again also discards the save object, so the deletion below runs on one
    // built over the reloaded pickup.
    TfRecogidas* guardada = e.abre(reservado, false);
    ASSERT_TRUE(guardada);
    RecogidaMostrada& r = guardada->Recogida();
    MemTable* estados = r.Tabla(FuenteRecogida::Estados);
    ASSERT_TRUE(estados);
    r.AsignaParametros(*estados);
    RefrescaTabla(*estados);
    // The test added no state itself, so the single row comes from the save. It must be the
    // current state and carry the session's user.
    ASSERT_EQ(estados->recordCount(), 1) << "the creation state";
    EXPECT_EQ(estados->value(u"V_COD_TIPO_EST"_s).toString(), u"ALR"_s);
    EXPECT_TRUE(estados->value(u"B_ULT"_s).toBool());
    EXPECT_EQ(estados->value(u"V_COD_USU_ALTA"_s).toString(), u"DEMO"_s);

    // The reloaded form has its own data mode, so the insertion mode is set again to reproduce a
    // form still in the mode of its New. The deletion must go by whether the row is stored: in
    // this same mode an unsaved pickup is dropped without a call, while this one has to be deleted
    // on the server.
    r.setModoDatos(RecogidaMostrada::TModoDatosRecogidas::modRecInsercion);
    r.setPermisos(true, true);
    MessageBoxRecorder cajas(QMessageBox::Yes);
    e.grabacion().Borra();
    EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea eliminar el registro activo?"_s});
    EXPECT_FALSE(r.Cargado());
    TfRecogidas* borrada = e.abre(reservado, false);
    ASSERT_TRUE(borrada);
    // Clearing the form would not be enough; the reserved code must no longer load.
    EXPECT_FALSE(borrada->Recogida().Cargado()) << "deleted on the server";
}

// A save that ends the entry by closing the form (a refused import row completed) closes it
// without asking whether to drop changes it has just stored.
TEST(GrabacionRecogida, ASaveThatClosesTheFormAsksNothingMore)
{
    GrabacionEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    TfRecogidas* form = e.abre(u"0000000805"_s, false);
    ASSERT_TRUE(form);
    RecogidaMostrada& r = form->Recogida();
    r.setModoApertura(moaRecRegNoImp);
    e.codigo = e.reserva();
    e.nueva({});
    // nueva() fills the tables but does not switch the form to editing, and without that the form
    // would have no unsaved entry to ask about when it closes.
    form->HabilitaEdicion(true);
    ASSERT_TRUE(r.Editando());
    // Becomes null if closing destroys the form, so the checks at the end do not touch a deleted
    // object.
    QPointer<TfRecogidas> abierta(form);
    int cierres = 0;
    const auto cierra = [&] {
        ++cierres;
        if (abierta)
            abierta->close();
    };
    // A separate object, because the fixture's context leaves the close callback unset.
    GrabacionRecogida grabacion(
        GrabacionRecogida::Contexto{r, [&e] { return e.codigo; }, {}, {}, {}, {}, {}, {}, {}, {}, {}, cierra, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
    // Any question would be answered No and its text recorded, so a closing prompt would fail the
    // check on the texts.
    MessageBoxRecorder cajas(QMessageBox::No);
    ASSERT_TRUE(grabacion.Graba());
    EXPECT_EQ(cajas.texts(), QStringList());
    EXPECT_EQ(cierres, 1);
    // Closing may destroy the form or just hide it; either one counts as closed.
    EXPECT_TRUE(!abierta || !abierta->isVisible()) << "closed";
}

// Edit keeps the channelling kilometres shown when it began and Cancel puts them back; in
// moaRecDestinoNoImp it adds the not-imported destination being completed as a new destination.
TEST(GrabacionRecogida, EditKeepsTheKilometresForCancelAndAddsTheNotImportedDestination)
{
    GrabacionEnDemo e;
    ASSERT_TRUE(e.s.loggedIn);
    TfRecogidas* form = e.abre(u"0000000805"_s, false);
    ASSERT_TRUE(form && form->Recogida().Cargado());
    auto* kms = form->findChild<QLineEdit*>(QString::fromUtf16(recogidas::DireccionesRecogida::KmsOrigen));
    ASSERT_TRUE(kms);
    // Set before Edit is pressed: 12 is the value to keep, 30 is typed during the edit, and Cancel
    // must bring back 12.
    kms->setText(u"12"_s);
    MessageBoxRecorder cajas;
    ASSERT_TRUE(form->Comandos().pulsa(QString::fromUtf16(recogidas::PaginaRecogida::Editar)));
    ASSERT_TRUE(form->Recogida().Editando());
    kms->setText(u"30"_s);
    ASSERT_TRUE(form->Comandos().pulsa(QString::fromUtf16(recogidas::PaginaRecogida::Cancelar)));
    EXPECT_FALSE(form->Recogida().Editando());
    EXPECT_EQ(kms->text(), u"12"_s) << "the kilometres the edit began with";

    // The row being completed is read from this shared table, so it has to be posted there before
    // Edit is pressed.
    MemTable& noImp = fcdmMantenimientos->tbRecDestinosNoImp;
    AbreTablaVacia(noImp);
    noImp.append();
    // The row's required amounts and switches, as an import row holds them.
    for (const char* campo : {"F_PESO", "F_REEMBOLSO", "F_VALOR", "F_COB_CLI", "F_PORTE_DEB", "F_BASE_IMP", "F_IMPUESTO"})
        noImp.setValue(QString::fromLatin1(campo), 0.0);
    for (const char* campo : {"I_COD_ERROR", "I_ID_NO_ADM"})
        noImp.setValue(QString::fromLatin1(campo), 0);
    // Finds the switches by their B_ prefix, so the loop covers whichever ones the table has
    // without naming them.
    for (const dataset::Field& campo : noImp.fields())
        if (campo.name().startsWith(u"B_"_s))
            noImp.setValue(campo.name(), false);
    for (const auto& [campo, valor] : {std::pair{u"V_COD_REC"_s, core::Variant(u"0000000805"_s)}, {u"I_ID"_s, core::Variant(1)},
                                       {u"V_NOM"_s, core::Variant(u"Destino sin importar"_s)}, {u"V_CP"_s, core::Variant(u"28010"_s)},
                                       {u"I_BUL"_s, core::Variant(4)}, {u"V_COD_TIPO_SERV"_s, core::Variant(u"24"_s)}})
        noImp.setValue(campo, valor);
    noImp.post();
    const int antes = form->Recogida().Destinos()->recordCount();
    // The opening mode must be set before Edit, which looks at it to decide whether to add the
    // destination.
    form->Recogida().setModoApertura(moaRecDestinoNoImp);
    ASSERT_TRUE(form->Comandos().pulsa(QString::fromUtf16(recogidas::PaginaRecogida::Editar)));
    MemTable& destinos = *form->Recogida().Destinos();
    // The copied destination is left open for the user to finish. It is a pending insertion until
    // it is posted, which the test does itself before counting the rows.
    EXPECT_EQ(destinos.state(), MemTable::State::Insert);
    EXPECT_EQ(destinos.value(u"V_NOM"_s).toString(), u"Destino sin importar"_s);
    EXPECT_EQ(destinos.value(u"V_CP"_s).toString(), u"28010"_s);
    EXPECT_EQ(destinos.value(u"I_BUL"_s).toInt(), 4);
    EXPECT_EQ(destinos.value(u"V_COD_TIPO_SERV"_s).toString(), u"24"_s);
    destinos.post();
    EXPECT_EQ(destinos.recordCount(), antes + 1);
    EXPECT_EQ(cajas.texts(), QStringList());
    form->Recogida().setModoApertura(moaRecRecogida);
    ASSERT_TRUE(form->Comandos().pulsa(QString::fromUtf16(recogidas::PaginaRecogida::Cancelar)));
}
