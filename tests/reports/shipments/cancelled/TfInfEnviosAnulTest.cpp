// The cancelled shipments report: its fragment byte for byte, and the window on the demo over
// HTTP, its rights and its texts.
#include "reports/shipments/cancelled/TfInfEnviosAnul.h"

#include "base/appGlobales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/shipments/cancelled/PaginasInfEnviosAnul.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QUuid>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// Gives the day that many days from today as the builder writes it in a condition: 0 is today, 1
// tomorrow and -7 the same weekday last week.
QString dia(int desdeHoy)
{
    return QDate::currentDate().addDays(desdeHoy).toString(u"yyyyMMdd"_s);
}

// The starting filter of the cases: both bounds today and the rest at its defaults. It is returned
// by value, so what one case changes does not reach the next.
FiltroInfEnviosAnul hoy()
{
    FiltroInfEnviosAnul f;
    f.desde = f.hasta = QDate::currentDate();
    return f;
}

// The range of today's transit, as every case below begins.
QString rangoHoy(const QString& columna = u"E.D_FECHA"_s)
{
    // The upper bound is tomorrow with "<", so a column that also holds a time keeps the whole of
    // today. %1 appears twice, so one argument names the column on both sides.
    return u" where %1 >= '%2' and %1 < '%3'"_s.arg(columna, dia(0), dia(1));
}

// Ties an incident to its shipment by the three columns of the key. These constants are built from
// top to bottom, so each join text has to stand before the ones that use it.
const QString kJuntaIncidencias = u" where I.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and I.V_COD_AGE_ORI = E.V_COD_AGE_ORI and I.V_ALBARAN = E.V_ALBARAN"_s;
// The parenthesis is left open on purpose: a case closes it at once, or first adds a condition on
// B_RESUELTA. The negated text below is already closed because it takes no such condition.
const QString kIncidencias = u"exists (select I.B_RESUELTA from ENV_INCIDENCIAS I"_s + kJuntaIncidencias;
const QString kSinIncidencias = u"not exists (select I.B_RESUELTA from ENV_INCIDENCIAS I"_s + kJuntaIncidencias + u')';
const QString kJuntaSeguimiento = u" where S.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and S.V_COD_AGE_ORI = E.V_COD_AGE_ORI and S.V_ALBARAN = E.V_ALBARAN"_s;
// Open at the end like the incidents text, so that a case can add the condition on B_GRAVE before
// closing it.
const QString kSeguimiento = u"exists (select S.B_GRAVE from ENV_SEGUIMIENTO S"_s + kJuntaSeguimiento;
const QString kSinSeguimiento = u"not exists (select S.B_GRAVE from ENV_SEGUIMIENTO S"_s + kJuntaSeguimiento + u')';
// Charges point to their shipment through a single code, the two branches and the albarán joined
// together, so this text needs no three-column join and is complete as it stands.
const QString kCargos = u"exists (select C.V_COD from CARGOS C where C.V_COD_ENVIO = E.V_COD_AGE_CARGO + E.V_COD_AGE_ORI + E.V_ALBARAN)"_s;

} // namespace

// Each date kind's column, the next day as the "<" bound, every date as 'yyyymmdd'; a missing
// bound and empty lists each leave their message, in the builders' order.
TEST(ConsultaInfEnviosAnul, TheDatesTheListsAndTheirMessages)
{
    // Each case changes the starting filter through prepara and then names either the exact
    // fragment or the messages it expects.
    const struct {
        const char* que;
        std::function<void(FiltroInfEnviosAnul&)> prepara;
        QString fragmento;
        QStringList mensajes;
    } casos[] = {
        {"transit today", [](FiltroInfEnviosAnul&) {}, rangoHoy(), {}},
        {"documentation", [](FiltroInfEnviosAnul& f) { f.fecha = FechaEnviosAnul::Documentacion; }, rangoHoy(u"E.D_FEC_HORA_ALTA"_s), {}},
        {"delivery over a week",
         [](FiltroInfEnviosAnul& f) {
             f.fecha = FechaEnviosAnul::Entrega;
             // The upper bound stays at today, so the fragment runs from dia(-7) up to but not
             // including dia(1), eight calendar days in all.
             f.desde = QDate::currentDate().addDays(-7);
         },
         u" where E.D_FEC_ENTR >= '%1' and E.D_FEC_ENTR < '%2'"_s.arg(dia(-7), dia(1)),
         {}},
        {"two origins, one destination, a service",
         [](FiltroInfEnviosAnul& f) {
             // The false says that not all branches are wanted, so the codes beside it count. Two
             // codes become one bracketed "or" group, and each list adds its own group with "and".
             f.ageOri = {false, {u"000001"_s, u"000002"_s}};
             f.ageDes = {false, {u"000002"_s}};
             f.tipoServ = {false, {u"24"_s}};
         },
         rangoHoy() + u" and (E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_ORI = '000002') and (E.V_COD_AGE_DES = '000002')"
                      " and (E.V_COD_TIPO_SERV = '24')"_s,
         {}},
        {"a quote in a code", [](FiltroInfEnviosAnul& f) { f.ageCargo = {false, {u"0'1"_s}}; },
         rangoHoy() + u" and (E.V_COD_AGE_CARGO = '0''1')"_s, {}},
        {"no from, every list empty",
         [](FiltroInfEnviosAnul& f) {
             // One missing bound is enough for the date message, as "hasta" is still today. A list
             // marked as not all and without codes is refused too, so this single filter collects
             // five messages.
             f.desde.reset();
             f.ageCargo = f.ageOri = f.ageDes = f.tipoServ = {false, {}};
         },
         QString(),
         {u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos una agencia de cargo"_s, u"Debe indicar al menos una agencia de origen"_s,
          u"Debe indicar al menos una agencia de destino"_s, u"Debe indicar al menos un tipo de servicio"_s}},
        {"the visibility last", [](FiltroInfEnviosAnul& f) { f.visibilidad = u" and (E.V_COD_AGE_CARGO = '000001')"_s; f.campo5 = ThreeWay::No; },
         rangoHoy() + u" and E.B_CAMPO_5 = 0 and (E.V_COD_AGE_CARGO = '000001')"_s, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        FiltroInfEnviosAnul f = hoy();
        c.prepara(f);
        const QueryFragment q = ConsultaInfEnviosAnul(f);
        QStringList mensajes;
        for (const FilterMessage& m : q.messages())
            mensajes << m.text;
        EXPECT_EQ(mensajes, c.mensajes);
        // A filter that leaves messages has no fragment worth comparing, so the text is checked
        // just for the accepted ones.
        if (c.mensajes.isEmpty()) {
            EXPECT_EQ(q.text(), c.fragmento);
        }
    }
}

// Two custom-field rows make one bracketed group joined by the first row's connector, the last
// row's dropped, a quote doubled.
TEST(ConsultaInfEnviosAnul, TheCustomFieldsMakeOneGroup)
{
    FiltroInfEnviosAnul f = hoy();
    // The third row has no value and drops out, so the second becomes the last and its "And" goes
    // unused. The first row's "Or" is what joins V_CAMPO_1 and V_CAMPO_2. Their brackets keep that
    // "or" from reaching the date range.
    f.campos = {{0, CriterioCondicion::Contiene, u"O'Neill"_s, Connector::Or}, {1, CriterioCondicion::EsIgual, u"X"_s, Connector::And},
                {2, CriterioCondicion::ComienzaPor, QString(), Connector::And}};
    EXPECT_EQ(ConsultaInfEnviosAnul(f).text(), rangoHoy() + u" and (E.V_CAMPO_1 like '%O''Neill%' or E.V_CAMPO_2 = 'X')"_s);
}

// "Otras &tablas": each table's exists / not exists; "Incidencias" and "Seguimiento" with their
// states, "Todos" with a state the rows in that state or none at all.
TEST(ConsultaInfEnviosAnul, TheRelatedTablesExistOrNot)
{
    using T = ThreeWay;
    // Builds the inner select for the tables tied by the same three-column key. With
    // P.V_COD_AGE_CARGO, ENV_POD and P it gives "select P.V_COD_AGE_CARGO from ENV_POD P where
    // P.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and ...", without the brackets of the exists.
    const auto tabla = [](const QString& seleccion, const QString& nombre, const QString& alias) -> QString {
        return u"select "_s + seleccion + u" from "_s + nombre + u' ' + alias + u" where "_s + alias + u".V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and "_s
               + alias + u".V_COD_AGE_ORI = E.V_COD_AGE_ORI and "_s + alias + u".V_ALBARAN = E.V_ALBARAN"_s;
    };
    const struct {
        const char* que;
        std::function<void(FiltroInfEnviosAnul&)> prepara;
        QString condicion;
    } casos[] = {
        {"every combo Todos", [](FiltroInfEnviosAnul&) {}, QString()},
        {"with charges", [](FiltroInfEnviosAnul& f) { f.cargos = T::Yes; }, kCargos},
        {"without charges", [](FiltroInfEnviosAnul& f) { f.cargos = T::No; }, u"not "_s + kCargos},
        {"with POD", [](FiltroInfEnviosAnul& f) { f.pod = T::Yes; }, u"exists ("_s + tabla(u"P.V_COD_AGE_CARGO"_s, u"ENV_POD"_s, u"P"_s) + u')'},
        {"without traceability", [](FiltroInfEnviosAnul& f) { f.trazabilidad = T::No; },
         u"not exists ("_s + tabla(u"T.V_COD_AGE_CARGO"_s, u"ENV_TRAZ"_s, u"T"_s) + u')'},
        {"with courier traceability", [](FiltroInfEnviosAnul& f) { f.trazabilidadRep = T::Yes; },
         u"exists ("_s + tabla(u"TR.V_COD_AGE_CARGO"_s, u"ENV_TRAZ_REP"_s, u"TR"_s) + u')'},
        {"with incidents", [](FiltroInfEnviosAnul& f) { f.incidencias = T::Yes; }, kIncidencias + u')'},
        {"with solved incidents", [](FiltroInfEnviosAnul& f) { f.incidencias = T::Yes; f.resuelta = T::Yes; },
         kIncidencias + u" and I.B_RESUELTA = 1)"_s},
        {"without incidents, whatever Resuelta", [](FiltroInfEnviosAnul& f) { f.incidencias = T::No; f.resuelta = T::Yes; }, kSinIncidencias},
        {"unsolved incidents or none", [](FiltroInfEnviosAnul& f) { f.resuelta = T::No; },
         u"("_s + kIncidencias + u" and I.B_RESUELTA = 0) or "_s + kSinIncidencias + u')'},
        {"serious follow-ups", [](FiltroInfEnviosAnul& f) { f.seguimiento = T::Yes; f.grave = T::Yes; }, kSeguimiento + u" and S.B_GRAVE = 1)"_s},
        {"no follow-ups", [](FiltroInfEnviosAnul& f) { f.seguimiento = T::No; }, kSinSeguimiento},
        {"charges and serious follow-ups or none", [](FiltroInfEnviosAnul& f) { f.cargos = T::Yes; f.grave = T::Yes; },
         kCargos + u" and ("_s + kSeguimiento + u" and S.B_GRAVE = 1) or "_s + kSinSeguimiento + u')'},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        FiltroInfEnviosAnul f = hoy();
        c.prepara(f);
        // The date range comes first in each fragment, so an empty condition means the range alone
        // and any other follows it after " and ".
        EXPECT_EQ(ConsultaInfEnviosAnul(f).text(), c.condicion.isEmpty() ? rangoHoy() : rangoHoy() + u" and "_s + c.condicion);
    }
}

namespace {

// The window logged in on the demo, the profile giving its entry the right given.
struct VentanaEnviosAnul {
    // Logs in by hand so that a case can choose the user, the branch, the kind of login and the
    // right. The session and the profile are filled before the window is created, as it is built
    // and shown on top of them.
    VentanaEnviosAnul(const char* usuario, const char* agencia, const QString& derecho, quint8 tipo = LoginKind::Branch)
        : o(QString(), true)
    {
        // These receive what Login() hands back. Just the error text is used afterwards, to
        // explain a failed login.
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipoUsu, v, url, e;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        o.d->client.Message->setClientId(QUuid::createUuid());
        EXPECT_TRUE(o.d->client.ServicioLogin()->Login(QString::fromLatin1(usuario), u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s,
                                                       u"127.0.0.1"_s, false, QString(), perfil, cod, nom, age, cr, tipoUsu, multi, v, url,
                                                       dias, duracion, demo, e))
            << usuario << ": " << e.toStdString();
        // The session globals are filled in here from the arguments, not from the login's answer,
        // which lets a test present the demo user as a customer.
        SesionActiva.CodUsuario = QString::fromLatin1(usuario);
        SesionActiva.CodAgencia = QString::fromLatin1(agencia);
        SesionActiva.TipoUsuario = u"1"_s;
        SesionActiva.TipoLogin = tipo;
        // The local profile table gets a single row, so this menu entry is the one that has a
        // right, "LE" or "SL" in the tests below.
        DataModules::openLocal(o.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnInfEnviosAnul"_s}, {u"V_TIPO"_s, derecho}}});
        form.reset(TfFormBase::Nuevo<TfInfEnviosAnul>());
        // This must be the same name as in the profile row above, since the window's right is
        // given under its menu name.
        form->setNomMenu(u"bbtnInfEnviosAnul"_s);
        form->setCaptionMenu(u"Anulados"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Reads the texts the grid shows rather than the table behind it, and sorts them so that tests
    // do not depend on the order of the rows. A grid without rows gives an empty list.
    QStringList albaranes() const
    {
        widgets::GridTableView* vista = form->grdInfBase();
        const widgets::GridColumn* albaran = vista->columnByField(u"V_ALBARAN"_s);
        QStringList out;
        for (int i = 0; i < vista->rowCount(); ++i)
            out << vista->cellText(i, albaran);
        out.sort();
        return out;
    }
    QComboBox* combo(const char* nombre) const { return form->OtrasTablas().Combo(QString::fromUtf8(nombre)); }

    // The guard comes first and the window last, so on destruction the window goes before the
    // server it talks to, and the session guard goes at the end.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfInfEnviosAnul> form;
};

} // namespace

// Today's cancelled shipments of the demo branch, narrowed by the pages; an empty list refuses the
// run and keeps the rows; "Borrar" enabled only with "LE".
TEST(TfInfEnviosAnul, TheBranchListsItsCancelledShipmentsByThePages)
{
    VentanaEnviosAnul v("DEMO", "000001", u"LE"_s);
    EXPECT_EQ(v.form->windowTitle(), u"Informe de envíos anulados"_s);
    EXPECT_FALSE(v.form->grdInfBase()->table()->isActive()) << "it opens empty";
    EXPECT_TRUE(v.form->pcFiltros().isTabVisible(v.form->pcFiltros().indexOf(&v.form->Cargo())));
    // Here the transit date is index 1 of the group, and the window starts on it.
    EXPECT_EQ(v.form->Fechas().rgBusqFecha->itemIndex(), 1) << "Tránsito";
    v.form->bbtnAplicarFiltroClick();
    EXPECT_EQ(v.albaranes(), (QStringList{u"0000001031"_s, u"0000001032"_s, u"0000001033"_s}));
    // In this report the date kind is the third printing text, at index 2.
    EXPECT_EQ(v.form->TextosImpresion().value(2), u"Fecha tránsito"_s);

    v.combo("cbbCargos")->setCurrentIndex(1);
    v.form->bbtnAplicarFiltroClick();
    EXPECT_EQ(v.albaranes(), QStringList{u"0000001031"_s}) << "with a charge";
    v.combo("cbbCargos")->setCurrentIndex(2);
    v.form->bbtnAplicarFiltroClick();
    EXPECT_EQ(v.albaranes(), (QStringList{u"0000001032"_s, u"0000001033"_s})) << "without";

    v.combo("cbbInci")->setCurrentIndex(2);
    EXPECT_FALSE(v.combo("cbbResuelta")->isEnabled()) << "no incidents, no resolution";
    v.combo("cbbInci")->setCurrentIndex(0);
    EXPECT_TRUE(v.combo("cbbResuelta")->isEnabled());

    MessageBoxRecorder cajas;
    // Unticking "Todas" leaves no service type chosen, so the run is refused before it fetches.
    // The charges combo is still at "without", which is why the rows kept are the two of that run.
    v.form->TipoServicio().chbTodas()->setChecked(false);
    v.form->bbtnAplicarFiltroClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar al menos un tipo de servicio"_s});
    EXPECT_EQ(v.albaranes(), (QStringList{u"0000001032"_s, u"0000001033"_s})) << "the rows of the last run stay";

    EXPECT_TRUE(v.form->Otros().action(u"bbtnBorrar"_s)->isEnabled());
    // The second window starts its own server and overwrites the session globals while the first
    // is still open, so it comes last and nothing is read from the first one after it.
    VentanaEnviosAnul soloLectura("DEMO", "000001", u"SL"_s);
    EXPECT_FALSE(soloLectura.form->Otros().action(u"bbtnBorrar"_s)->isEnabled()) << "read only";
}

// A customer login sees no charge-branch page and lists only its own cancelled shipments.
TEST(TfInfEnviosAnul, ACustomerHasNoChargePage)
{
    VentanaEnviosAnul v("DEMO", "000001", u"LE"_s, LoginKind::Customer);
    EXPECT_FALSE(v.form->pcFiltros().isTabVisible(v.form->pcFiltros().indexOf(&v.form->Cargo())));
    // With the first page hidden, the window has to open on the next one, the origin.
    EXPECT_EQ(v.form->pcFiltros().currentWidget(), &v.form->Origen());
    // The hidden page keeps everything ticked. Otherwise it would add a condition, or a message
    // about an empty list that the customer has no way to correct.
    EXPECT_TRUE(v.form->Cargo().chbTodas()->isChecked());
    FiltroInfEnviosAnul f = v.form->Filtro();
    EXPECT_FALSE(f.visibilidad.isEmpty()) << "the customer's own";
    // The visibility is checked just for being present and then removed, so the rest of the
    // window's filter can be compared exactly: today's range and nothing more.
    f.visibilidad.clear();
    EXPECT_EQ(ConsultaInfEnviosAnul(f).text(), rangoHoy()) << "no charge-branch condition";
}

// The captions and key help the window shows are the system's own.
TEST(TfInfEnviosAnul, TheTextsAreTheSystemsOwn)
{
    VentanaEnviosAnul v("DEMO", "000001", u"LE"_s);
    QTabWidget& paginas = v.form->pcFiltros();
    QStringList titulos;
    // The titles are read by index, hidden pages included, so both the wording and the order of
    // the pages are checked.
    for (int i = 0; i < paginas.count(); ++i)
        titulos << paginas.tabText(i);
    EXPECT_EQ(titulos, (QStringList{u"Agencia &cargo"_s, u"Agencia &origen"_s, u"Agencia &destino"_s, u"Tipo &servicio"_s,
                                    u"Campos &personalizados"_s, u"Otras &tablas"_s}));
    widgets::GridTableView* vista = v.form->grdInfBase();
    const QString filtro = u"[F9] Ir a envío asociado, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // The texts are read from the window while the table is being built. Columns count from 0, so
    // column(4) is the fifth, and that case fixes the column's position as well as its caption.
    const struct {
        const char* que;
        QString texto, esperado;
    } casos[] = {
        {"D_FEC_HORA_ALTA fifth", vista->column(4)->caption(), u"Fecha documentación"_s},
        {"V_COD_AGE_DES", vista->columnByField(u"V_COD_AGE_DES"_s)->caption(), u"Agencia destino"_s},
        {"V_POB_DES", vista->columnByField(u"V_POB_DES"_s)->caption(), u"Población destino"_s},
        {"V_DIR_DES", vista->columnByField(u"V_DIR_DES"_s)->caption(), u"Dirección destino"_s},
        {"Borrar", v.form->Otros().action(u"bbtnBorrar"_s)->text(), u"Borrar"_s},
        {"Ir a envío", v.form->Otros().action(u"bbtnEnvios"_s)->text(), u"Ir a envío"_s},
        {"POD", v.form->findChild<QLabel*>(u"lbPOD"_s)->text(), u"POD"_s},
        {"Trazabilidad rep.", v.form->findChild<QLabel*>(u"lbTrazabilidadRep"_s)->text(), u"Trazabilidad rep."_s},
        {"date's help", v.form->AyudaTeclado(v.form->Fechas().cdeDesde), u"[F3] Buscar fecha, "_s + filtro},
        {"list's help", v.form->AyudaTeclado(v.form->Origen().chlbLista()),
         u"[Espacio] Marcar/Desmarcar, [F9] Ir a envío asociado, [F5] Aplicar filtro, [Esc] Cerrar"_s},
        {"a combo's help", v.form->AyudaTeclado(v.combo("cbbGrave")), filtro},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(c.texto, c.esperado);
    }
}

// "Borrar" over three selected rows: declined, nothing goes; accepted, the three go in one call
// and the list is the server's again, the unselected ones untouched.
TEST(TfInfEnviosAnul, DeletingTheSelectedRowsAsksFirstAndFetchesTheListAgain)
{
    VentanaEnviosAnul v("DEMO", "000001", u"LE"_s);
    v.form->bbtnAplicarFiltroClick();
    // The test stops here unless all three rows are listed, because the selection below addresses
    // them by position.
    ASSERT_EQ(v.albaranes().size(), 3);
    v.form->grdInfBase()->selectRows({0, 1, 2});
    {
        // The recorder answers "No" to the question. The block ends its life before the one
        // answering "Yes" is made, so the two do not overlap.
        MessageBoxRecorder cajas(QMessageBox::No);
        v.form->bbtnBorrarClick();
        // Three rows are selected and a single question comes, so it is asked once for the whole
        // selection.
        EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea eliminar el registro activo?"_s});
        EXPECT_EQ(cajas.boxes().value(0).title, u"Confirmación"_s);
    }
    // Fetching again asks the server, so the three rows prove that nothing was deleted there, not
    // merely that the grid was left as it was.
    v.form->bbtnAplicarFiltroClick();
    EXPECT_EQ(v.albaranes().size(), 3) << "declined, nothing deleted";
    // The rows were fetched anew, so the selection is made again and does not rely on the earlier
    // one surviving.
    v.form->grdInfBase()->selectRows({0, 1, 2});
    {
        MessageBoxRecorder cajas(QMessageBox::Yes);
        v.form->bbtnBorrarClick();
        EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea eliminar el registro activo?"_s});
    }
    // No filter click comes between the deletion and this check, so the window itself must have
    // refreshed the list.
    EXPECT_TRUE(v.albaranes().isEmpty()) << "the list fetched again";
    // Moving the lower bound back five years brings in the cancelled shipments of other days. The
    // two found show that the deletion kept to the selected rows, and today's three are missing
    // from the wider range too.
    v.form->Fechas().cdeDesde->setDate(core::DateTime::fromDate(QDate::currentDate().addYears(-5)));
    v.form->bbtnAplicarFiltroClick();
    EXPECT_EQ(v.albaranes(), (QStringList{u"0000001009"_s, u"0000001019"_s})) << "the other days' stay";
}
