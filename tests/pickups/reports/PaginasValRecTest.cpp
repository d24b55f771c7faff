// The filter pages of the pickup validation on their own: a plain window and the model as their
// context, the lookups as local tables, no server.

#include "pickups/reports/ConsultaInfRecCli.h"
#include "pickups/reports/ModeloInfRecCli.h"
#include "pickups/reports/PaginaCamposValRec.h"
#include "pickups/reports/PaginaClientesValRec.h"
#include "pickups/reports/PaginaFechasValRec.h"
#include "pickups/reports/PaginaIncidenciasValRec.h"
#include "pickups/reports/PaginaValRec.h"

#include "base/appGlobales.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RejillaCondiciones.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appTitulosCampos.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace recogidas;

namespace {

// The pages of the validation, each made on its own, in a page control of a plain window.
struct PaginasValRecPrueba {
    // The session and the lookup tables are filled before any page exists, so whatever a page
    // reads from them while it is made or shown is already there.
    explicit PaginasValRecPrueba(quint8 login)
    {
        SesionActiva.TipoLogin = login;
        // Customer and department logins share the user type "4"; TipoLogin alone tells them
        // apart.
        SesionActiva.TipoUsuario = login == LoginKind::Branch ? u"1"_s : u"4"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodCliente = u"C7"_s;
        SesionActiva.CodDepartamento = u"D2"_s;
        // The row order counts: a later case ticks item 1 of the origin list, the second row, and
        // expects code 'B'.
        DataModules::openLocal(d.consultas.tbConsAgencias,
                               {{{u"V_COD"_s, u"A"_s}, {u"V_NOM"_s, u"Alfa"_s}, {u"B_ACTIVA"_s, true}},
                                {{u"V_COD"_s, u"B"_s}, {u"V_NOM"_s, u"Beta"_s}, {u"B_ACTIVA"_s, true}}});
        DataModules::openLocal(d.consultas.tbConsTipoInc, {{{u"V_COD"_s, u"T1"_s}, {u"V_DES"_s, u"Ausente"_s}, {u"B_ACTIVA"_s, true}}});
        // Fields 2 to 4 are left without a name, and the last test expects the stock "Campo pers.
        // 2" to "Campo pers. 4" for them.
        DataModules::openLocal(d.mantenimientos.tbPrefRecogidas, {{{u"V_DES_CAMPO_1"_s, u"Pedido"_s}, {u"V_DES_CAMPO_5"_s, u"Urgente"_s}}});
        // Takes the preferences table as its source, so it runs after that table is open.
        CargaTitulosCamposRecogida(d.mantenimientos.tbPrefRecogidas);
        // The codes match the session's C7, D2 and 000001, which lets a department login find its
        // own name, "Compras".
        DataModules::openLocal(d.mantenimientos.tbCliDep,
                               {{{u"V_COD"_s, u"D2"_s}, {u"V_NOM"_s, u"Compras"_s}, {u"V_COD_CLI"_s, u"C7"_s}, {u"V_COD_AGE"_s, u"000001"_s}}});
        const ContextoPagina<ModeloInfRecCli> contexto{*ventana, modelo};
        const auto agencias = [this](PaginaListaConTodos<>& p) { p.Carga(d.consultas.tbConsAgencias, u"V_NOM"_s, QString(), false); };
        fechas = new PaginaFechasValRec(contexto);
        clientes = new PaginaClientesValRec(contexto);
        departamento = new PaginaDepartamentoValRec(contexto);
        origen = new PaginaListaValRec(kListaOrigenValRec, contexto, agencias);
        // The destinations have no table of their own: they copy the origin page, so origen must
        // be assigned before this loader can run.
        destino = new PaginaListaValRec(kListaDestinoValRec, contexto, [this](PaginaListaConTodos<>& p) { p.CopiaDe(*origen); });
        incidencias = new PaginaIncidenciasValRec(
            contexto, [this](PaginaListaConTodos<>& p) { p.Carga(d.consultas.tbConsTipoInc, u"V_DES"_s, QString(), false); });
        campos = new PaginaCamposValRec(contexto);
        // This order is the order of the tabs and also the order in which consulta() lets the
        // pages write. Origin stands before destination, as the latter copies it.
        paginas = {fechas, clientes, departamento, origen, destino, incidencias, campos};
        for (PaginaValRec* p : paginas) {
            p->Hoja().AnadeA(*pestanas);
            p->Hoja().Crea(comandos);
            p->PasoMostrar();
        }
        pestanas->show();
    }
    // What every page writes, and the fragment built from it.
    QueryFragment consulta()
    {
        // Starting from an empty filter keeps a second call from carrying over what an earlier one
        // wrote.
        modelo.Filtro() = {};
        for (PaginaValRec* p : paginas)
            p->Escribe();
        return ConsultaInfRecCli(modelo.Filtro());
    }
    // The cast only drops the parameter's const to reach Hoja(); the pages themselves are created
    // non-const.
    bool visible(const PaginaValRec* p) const { return const_cast<PaginaValRec*>(p)->Hoja().VisibleEnPaginas(); }

    // Declared first, so it is built before the constructor's body touches SesionActiva and
    // destroyed after the other members.
    testsupport::SesionActivaGuard sesion;
    DataModules d;
    std::unique_ptr<TfFormBase> ventana{TfFormBase::Nuevo<TfFormBase>()};
    ModeloInfRecCli modelo;
    ComandosFormulario comandos;
    // Members are destroyed in reverse order, so the tab control goes before the commands, the
    // model, the window and the data modules declared above it.
    std::unique_ptr<QTabWidget> pestanas = std::make_unique<QTabWidget>();
    PaginaFechasValRec* fechas = nullptr;
    PaginaClientesValRec* clientes = nullptr;
    PaginaDepartamentoValRec* departamento = nullptr;
    PaginaListaValRec* origen = nullptr;
    PaginaListaValRec* destino = nullptr;
    PaginaIncidenciasValRec* incidencias = nullptr;
    PaginaCamposValRec* campos = nullptr;
    QList<PaginaValRec*> paginas;
};

QStringList mensajesValRec(const QueryFragment& consulta)
{
    QStringList out;
    for (const FilterMessage& m : consulta.messages())
        out.append(m.text);
    return out;
}

} // namespace

// Each case changes a few controls from their starting state, lets the pages write and looks at
// the fragment. All run as a branch user, whose starting state alone gives a valid query on
// today's pickups.
TEST(PaginasValRec, EachPageWritesItsControlsIntoTheModelAndTheFragmentIsBuiltFromIt)
{
    const struct {
        const char* nombre;
        std::function<void(PaginasValRecPrueba&)> prepara;
        QString contiene;     // a piece of the fragment; empty: refused
        QStringList mensajes; // the refusal's messages
    } casos[] = {
        {"today by pickup date", [](PaginasValRecPrueba&) {},
         u" where R.D_FEC_REC >= '%1' and R.D_FEC_REC <= '%1'"_s.arg(QDate::currentDate().toString(u"yyyyMMdd"_s)), {}},
        {"by request date, \"Hasta\" before \"Desde\": the bounds as typed",
         [](PaginasValRecPrueba& p) {
             // The request date compares D_FEC_HORA_ALTA and closes the range before the day after
             // "Hasta": 1 December 2026 becomes < '20261202'. The pickup date uses <= with the day
             // itself. The reversed bounds are neither swapped nor refused.
             p.fechas->rbSolicitud().setChecked(true);
             p.fechas->cdeDesde->setDate(core::DateTime::fromDate(QDate(2026, 12, 31)));
             p.fechas->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 12, 1)));
         },
         u" where R.D_FEC_HORA_ALTA >= '20261231' and R.D_FEC_HORA_ALTA < '20261202'"_s, {}},
        {"a branch user's customer range from its start alone",
         [](PaginasValRecPrueba& p) { p.clientes->Desde().codigo()->setText(u"C1"_s); }, u" and (R.V_COD_CLI >= 'C1')"_s, {}},
        {"one origin agency ticked",
         [](PaginasValRecPrueba& p) {
             // With "Todas" ticked the list's own ticks would not narrow anything, so it is
             // cleared first.
             p.origen->chbTodas()->setChecked(false);
             p.origen->chlbLista()->setItemChecked(1, true);
         },
         u" and (R.V_COD_AGE_ORI = 'B')"_s, {}},
        {"a condition by the grid's own button, its quote doubled, and field 5 \"No\"",
         [](PaginasValRecPrueba& p) {
             // If the command did not run there would be no row, and the assertion leaves the
             // lambda before item(0, 2) is dereferenced.
             ASSERT_TRUE(p.comandos.pulsa(u"grdFiltroDatosAnadir"_s));
             // Only the value in column 2 is typed. The field and the criterion stay as a new row
             // has them, the first field and "Contiene", hence V_CAMPO_1 like '%...%'.
             p.campos->grdFiltroDatos().Tabla()->item(0, 2)->setText(u"O'Brien"_s);
             p.campos->cbbCampo5().setCurrentText(u"No"_s);
         },
         u" and (R.V_CAMPO_1 like '%O''Brien%') and (R.B_CAMPO_5 = 0)"_s, {}},
        {"no dates, no destination and no incident type: every message, nothing sent",
         [](PaginasValRecPrueba& p) {
             p.fechas->cdeDesde->setDate(std::nullopt);
             // "Todas" off with nothing ticked is an empty choice, which is refused rather than
             // read as no restriction.
             p.destino->chbTodas()->setChecked(false);
             p.incidencias->SinResolver().setChecked(false);
             p.incidencias->chbTodas()->setChecked(false);
         },
         {},
         {u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos una incidencia"_s,
          u"Debe indicar al menos una agencia de destino"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh set of pages for each case, so no control keeps what the case before it set.
        PaginasValRecPrueba p(LoginKind::Branch);
        c.prepara(p);
        const QueryFragment consulta = p.consulta();
        // The whole list is compared, order included. The last case expects dates, incident,
        // destination although destino writes before incidencias, so the order comes from
        // ConsultaInfRecCli and not from the pages.
        EXPECT_EQ(mensajesValRec(consulta), c.mensajes);
        EXPECT_EQ(consulta.isValid(), !c.contiene.isEmpty());
        // Any string contains the empty one, so this check would prove nothing for a refused case.
        if (!c.contiene.isEmpty()) {
            EXPECT_TRUE(consulta.text().contains(c.contiene)) << consulta.text().toStdString();
        }
    }
}

TEST(PaginasValRec, ThePagesOwnTheirEnablingAndTheGridsButtonsAreCommands)
{
    PaginasValRecPrueba p(LoginKind::Branch);
    // The incident types only while incidents are asked for.
    for (QCheckBox* caja : {&p.incidencias->Resueltas(), &p.incidencias->SinResolver()})
        caja->setChecked(false);
    // With both boxes off, the list and its "Todas" are disabled together; ticking one box is
    // enough to bring the list back.
    EXPECT_FALSE(p.incidencias->chlbLista()->isEnabled());
    EXPECT_FALSE(p.incidencias->chbTodas()->isEnabled());
    p.incidencias->SinResolver().setChecked(true);
    EXPECT_TRUE(p.incidencias->chlbLista()->isEnabled());
    EXPECT_EQ(p.destino->Codigos(), (QStringList{u"A"_s, u"B"_s})) << "the destinations copy the origins";

    // "Borrar registro" only with a row; each button runs once through the commands.
    RejillaCondiciones& rejilla = p.campos->grdFiltroDatos();
    EXPECT_EQ(p.campos->BotonesReglas(), QStringList{u"grdFiltroDatosBorrar"_s});
    EXPECT_FALSE(rejilla.BotonBorrar()->isEnabled());
    // A command whose button is disabled does not run, and pulsa() reports that by returning
    // false.
    EXPECT_FALSE(p.comandos.pulsa(u"grdFiltroDatosBorrar"_s));
    rejilla.BotonAnadir()->click();
    // Exactly one row: a click handled both by the button and by the command would have added two.
    ASSERT_EQ(rejilla.NumFilas(), 1);
    EXPECT_EQ(rejilla.Filas().value(0).criterio, CriterioCondicion::Contiene);
    EXPECT_EQ(rejilla.Filas().value(0).conexion, Connector::And);
    EXPECT_TRUE(rejilla.BotonBorrar()->isEnabled());
    rejilla.BotonBorrar()->click();
    // Deleting the last row must also switch the button off again, which the next line checks.
    EXPECT_EQ(rejilla.NumFilas(), 0);
    EXPECT_FALSE(rejilla.BotonBorrar()->isEnabled());
}

// The same input is given under each login kind. A customer is held to its own code C7 and may
// choose a department; a department login is held to C7 and D2 and cannot edit the field.
TEST(PaginasValRec, TheLoginKindDecidesTheCustomerTabsAndADepartmentKeepsItsOwn)
{
    const struct {
        quint8 login;
        bool clientes, departamento, departamentoFijo;
        // In the customer's piece B_VALIDADA follows the customer code directly, which shows that
        // an empty department adds no condition.
        QString contiene;
    } casos[] = {
        {LoginKind::Branch, true, false, false, u" where R.D_FEC_REC"_s},
        {LoginKind::Customer, false, true, false, u" and R.V_COD_CLI = 'C7' and (R.B_VALIDADA = 0)"_s},
        {LoginKind::Department, false, true, true, u" and R.V_COD_CLI = 'C7' and R.V_COD_CLI_DEP = 'D2'"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.login));
        PaginasValRecPrueba p(c.login);
        // Typed even where the customers tab is hidden, so the last check of the loop can prove
        // that a hidden range stays out of the query.
        p.clientes->Desde().codigo()->setText(u"C1"_s);
        EXPECT_EQ(p.visible(p.clientes), c.clientes);
        EXPECT_EQ(p.visible(p.departamento), c.departamento);
        EXPECT_EQ(p.departamento->Departamento().codigo()->isEnabled(), !c.departamentoFijo);
        if (c.departamentoFijo) {
            EXPECT_EQ(p.departamento->Departamento().descripcion()->text(), u"Compras"_s);
        }
        const QueryFragment consulta = p.consulta();
        ASSERT_TRUE(consulta.isValid());
        EXPECT_TRUE(consulta.text().contains(c.contiene)) << consulta.text().toStdString();
        EXPECT_EQ(consulta.text().contains(u"R.V_COD_CLI >= "_s), c.login == LoginKind::Branch) << "a range only for a branch user";
    }
    PaginasValRecPrueba p(LoginKind::Branch);
    EXPECT_EQ(p.campos->lbCampo5().text(), u"Urgente"_s) << "the customer's name of field 5";
    // The grid offers fields 1 to 4 only; field 5 is a yes/no value with its own label and combo
    // box.
    EXPECT_EQ(p.campos->grdFiltroDatos().Campos(),
              (QStringList{u"Pedido"_s, u"Campo pers. 2"_s, u"Campo pers. 3"_s, u"Campo pers. 4"_s}));
}
