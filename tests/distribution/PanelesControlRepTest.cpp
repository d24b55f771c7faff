// The courier monitor's shipments and pickups panes on local tables, their calls and boxes
// recorded by a fake context: the counters' states and titles, the fetch kept for the same
// counter, the assignments with a refusal among them, the rule and the three cases of "Generar
// envío", and the tables a refresh fetches again or closes.
#include "distribution/monitor/ModeloInfControlRep.h"
#include "distribution/monitor/PaginaEnviosControlRep.h"
#include "distribution/monitor/PaginaRecogidasControlRep.h"
#include "distribution/monitor/PanelesControlRep.h"
#include "base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "service/LoginCodes.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A fixed day, so no test depends on the clock. The tests that need another day move the model's
// date by one from here.
const QDate kDiaPaneles(2026, 12, 21);

// A shipment with the same branch as charge and origin. Its full code is charge, origin and number
// in a row: 000001, 000001 and 0000000002 make 0000010000010000000002, which is the form the
// messages use.
dataset::FieldValues envioPanel(const char* albaran, const char* estado)
{
    return {{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, QString::fromLatin1(albaran)},
            {u"V_COD_TIPO_EST"_s, QString::fromLatin1(estado)}, {u"I_BUL"_s, 2}, {u"F_REEMBOLSO"_s, 10.0}};
}

// A pickup whose state and origin branch are free, since those two decide whether a shipment can
// be generated from it. The charge branch is fixed.
dataset::FieldValues recogidaPanel(const char* codigo, const char* estado, const char* origen)
{
    return {{u"V_COD"_s, QString::fromLatin1(codigo)}, {u"V_COD_TIPO_EST"_s, QString::fromLatin1(estado)},
            {u"V_COD_AGE_ORI"_s, QString::fromLatin1(origen)}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"B_AUT_KM"_s, false}};
}

// The two panes in a page control over local tables; every call outside the window recorded.
struct PanelesSinVentana {
    // Session, date and couriers are set first, then the context is filled with callbacks, and
    // only then are the panes built from it. The body runs with all the members already
    // constructed, so the callbacks can use any of them.
    PanelesSinVentana()
    {
        // The session is global, so every fixture sets it afresh to a branch user of 000001. That
        // code is the one expected in the branch parameters of the fetches.
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodUsuario = u"DEMO"_s;
        SesionActiva.TipoUsuario = QString(contract::UserType::Branch);
        modelo.setFechaMonitor(kDiaPaneles);
        DataModules::openLocal(d.consultas.tbConsControlRep,
                               {{{u"V_COD"_s, u"REP01"_s}, {u"V_NOM"_s, u"Repartidor Uno"_s}}, {{u"V_COD"_s, u"REP02"_s}, {u"V_NOM"_s, u"Repartidor Dos"_s}}});
        ContextoPanelControlRep c(ventana, modelo,
                                  TablasPanelesControlRep{d.consultas.tbConsEnviosRep, d.consultas.tbConsEnviosRepNoAsig, d.consultas.tbConsRecogidasRep,
                                                          d.consultas.tbConsRecogidasRepNoAsig, d.consultas.tbConsRecAsignaEnv});
        // The callbacks capture this and read the members when called, not when set. A test can
        // therefore change the selection, the rows or the refusals after the panes exist; the
        // fixture itself must stay where it was built.
        c.repartidoresSeleccionados = [this] { return seleccion; };
        // Gives a name only if the current row of the couriers table is the courier asked for;
        // otherwise the name is empty.
        c.nombreRepartidor = [this](const QString& codigo) {
            dataset::MemTable& t = d.consultas.tbConsControlRep;
            return t.value(u"V_COD"_s).toString() == codigo ? t.value(u"V_NOM"_s).toString() : QString();
        };
        c.recargaRepartidores = [this] { llamadas.append(u"CargaRepartidores "_s + modelo.RepartidorActual()); };
        // Takes the place of the query. It writes down the table and its parameters, then opens
        // the table with the rows the test registered for it, or with none if there are none.
        c.abre = [this](dataset::MemTable& t) {
            QStringList p;
            // A fixed order of names, and only those the table has a value for, keeps the recorded
            // text the same from run to run.
            for (const char* n : {"V_COD_REP", "V_COD_TIPO_EST_1", "V_COD_TIPO_EST_2", "V_COD_TIPO_EST", "V_COD", "V_AGE_DES", "V_AGE_ORI", "V_COD_AGE"})
                if (const auto v = t.param(QString::fromLatin1(n)))
                    p.append(QString::fromLatin1(n) + u"='"_s + v->toString() + u"'"_s);
            llamadas.append(u"abre "_s + t.logicalName() + u' ' + p.join(u' '));
            DataModules::openLocal(t, filas.value(&t));
        };
        c.variable = [this](const QString& nombre) { return variables.value(nombre); };
        c.descripcionEstado = [this](const QString& estado) { return estados.value(estado); };
        c.mensaje = [this](const QString& texto, const QString& titulo) { cajas.append(titulo + u": "_s + texto); };
        // Notes the order of both tables at the moment of printing, which is the only way to see
        // an order that is put back afterwards.
        c.imprime = [this](const QString& informe) {
            llamadas.append(u"imprime "_s + informe + u" orden="_s + d.consultas.tbConsEnviosRep.indexFieldNames()
                            + d.consultas.tbConsRecogidasRep.indexFieldNames());
        };
        // Refuses the shipments whose number is in rechazados and returns an untouched result for
        // the others, so a single batch can mix both.
        c.asignaEnvio = [this](const QString& cargo, const QString& origen, const QString& albaran, const QString& repartidor) {
            llamadas.append(u"AsignaRepartidorEnvio "_s + cargo + origen + albaran + u' ' + repartidor);
            TResultadoAsignacion r;
            if (rechazados.contains(albaran))
                r.OpcionError = 1;
            return r;
        };
        // One call takes all the pickups, and the test decides the list of results returned for
        // them.
        c.generaEstadoRecogida = [this](const QStringList& codigos, const QString& estado, const QString& repartidor) {
            llamadas.append(u"GeneraEstadoRecogida "_s + codigos.join(u',') + u' ' + estado + u' ' + repartidor);
            return resultadosRecogida;
        };
        c.existeEnvio = [this](const QString& codigo) { return existentes.contains(codigo); };
        c.abreEnvio = [this](const QString& cargo, const QString& origen, const QString& albaran, TModoApertura modo) {
            llamadas.append(u"AbreEnvio "_s + cargo + u'/' + origen + u'/' + albaran + u' ' + NombresEnum<TModoApertura>::nombres.at(std::size_t(modo)).toString());
        };
        c.abreRecogida = [this](const QString& codigo) { llamadas.append(u"AbreRecogidas "_s + codigo); };
        c.abreEnvioRecogida = [this](const QString& codigo, const TStructRecAEnvio& r) {
            llamadas.append(u"AbreEnvioRecogida moaContRepRec "_s + codigo + u' ' + r.CodAgeOri + u' ' + r.NomOri);
        };
        // The page control is the parent of both panes. Each is added to it before Crea gives it
        // its toolbar and commands.
        envios = new distribucion::PaginaEnviosControlRep(c, &paginas);
        recogidas = new distribucion::PaginaRecogidasControlRep(c, &paginas);
        envios->AnadeA(paginas);
        recogidas->AnadeA(paginas);
        envios->Crea(comandos);
        recogidas->Crea(comandos);
        // State codes by variable name. Filling them after the panes are built is enough, because
        // they are looked up through the callback, and a test can remove one to see the effect of
        // a variable that is not set.
        variables = {{u"EstAsigRep"_s, u"REP"_s},  {u"EstEntrRep"_s, u"ENT"_s},     {u"EstEntrRepPar"_s, u"ENP"_s},
                     {u"EstCrearInci"_s, u"CRI"_s}, {u"EstReaRep"_s, u"RRP"_s},     {u"EstCrearInciR"_s, u"CIR"_s},
                     {u"EstLeidoRep"_s, u"LRP"_s},  {u"EstAsigRepR"_s, u"ASG"_s},   {u"EstRealizado"_s, u"REA"_s}};
        // Descriptions used in the titles. ASG and REA have none here, so asking for them gives an
        // empty text.
        estados = {{u"REP"_s, u"En reparto"_s},           {u"ENT"_s, u"Entregado"_s},  {u"ENP"_s, u"Entregado parcialmente"_s},
                   {u"CRI"_s, u"Crear incidencia"_s},     {u"RRP"_s, u"Realizada por el repartidor"_s},
                   {u"CIR"_s, u"Incidencia de recogida"_s}, {u"LRP"_s, u"Leída por el repartidor"_s}};
    }

    // First of the members so that it is destroyed last: the model and the panes work on its
    // tables.
    DataModules d;
    ModeloInfControlRep modelo{d.consultas.tbConsControlRep, d.consultas.tbConsRepMensajes};
    TfFormBase ventana;
    QTabWidget paginas;
    ComandosFormulario comandos;
    distribucion::PaginaEnviosControlRep* envios = nullptr;
    distribucion::PaginaRecogidasControlRep* recogidas = nullptr;
    QStringList seleccion{u"REP01"_s};
    QHash<QString, QString> variables;
    QHash<QString, QString> estados;
    // Rows by table address, for abre to load. A table that is not here opens empty.
    QHash<const dataset::MemTable*, QList<dataset::FieldValues>> filas;
    QStringList rechazados;
    QList<int> resultadosRecogida;
    QStringList existentes;
    QStringList llamadas;
    QStringList cajas;
};

} // namespace

// Each counter is loaded in a fresh fixture and checked by the parameters of its fetch and by the
// title of the pane.
TEST(PanelesControlRep, TheShipmentCountersGiveTheirStatesAndTitles)
{
    // The query takes two states. A counter with one state passes it twice, the total passes a
    // blank twice, and the delivered counter passes ENT and ENP. Without the variable for partial
    // delivery it falls back to ENT twice, and the title names one state.
    const struct {
        const char* campo;
        bool sinParcial;
        const char* llamada;
        const char* titulo;
    } casos[] = {
        {"I_ENV_REP", false, "V_COD_TIPO_EST_1='REP' V_COD_TIPO_EST_2='REP'", "Envíos (Repartidor: REP01 Repartidor Uno - Estado: En reparto)"},
        {"I_ENV_REA", false, "V_COD_TIPO_EST_1='ENT' V_COD_TIPO_EST_2='ENP'",
         "Envíos (Repartidor: REP01 Repartidor Uno - Estado: Entregado y Entregado parcialmente)"},
        {"I_ENV_REA", true, "V_COD_TIPO_EST_1='ENT' V_COD_TIPO_EST_2='ENT'", "Envíos (Repartidor: REP01 Repartidor Uno - Estado: Entregado)"},
        {"I_ENV_INC", false, "V_COD_TIPO_EST_1='CRI' V_COD_TIPO_EST_2='CRI'",
         "Envíos (Repartidor: REP01 Repartidor Uno - Estado: Crear incidencia)"},
        {"I_TOTAL_ENV", false, "V_COD_TIPO_EST_1=' ' V_COD_TIPO_EST_2=' '", "Envíos (Repartidor: REP01 Repartidor Uno - Estado: Todos)"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.campo);
        PanelesSinVentana p;
        if (k.sinParcial)
            p.variables.remove(u"EstEntrRepPar"_s);
        // Starts from the other tab, so the check on the current widget shows that loading the
        // counter brings its own pane forward.
        p.paginas.setCurrentWidget(p.recogidas);
        p.envios->CargaEnviosRep(QString::fromLatin1(k.campo));
        ASSERT_EQ(p.llamadas.size(), 1);
        EXPECT_EQ(p.llamadas.first(), u"abre CONS_ENVIOS_REP V_COD_REP='REP01' "_s + QString::fromUtf8(k.llamada) + u" V_AGE_DES='000001'"_s);
        EXPECT_EQ(p.envios->Titulo(), QString::fromUtf8(k.titulo));
        EXPECT_EQ(p.paginas.currentWidget(), p.envios);
        EXPECT_TRUE(p.cajas.isEmpty());
    }
}

// The pane remembers what it last fetched; the test changes one part of that at a time and counts
// the fetches.
TEST(PanelesControlRep, TheSameCounterTwiceFetchesOnceAnotherFetchesAgain)
{
    PanelesSinVentana p;
    p.envios->CargaEnviosRep(u"I_TOTAL_ENV"_s);
    p.envios->CargaEnviosRep(u"I_TOTAL_ENV"_s);
    EXPECT_EQ(p.llamadas.size(), 1);
    // Another courier, another counter or another day fetch again; a column that is no counter nothing.
    p.d.consultas.tbConsControlRep.last();
    p.envios->CargaEnviosRep(u"I_TOTAL_ENV"_s);
    p.envios->CargaEnviosRep(u"I_ENV_REP"_s);
    p.modelo.setFechaMonitor(kDiaPaneles.addDays(1));
    p.envios->CargaEnviosRep(u"I_ENV_REP"_s);
    p.envios->CargaEnviosRep(u"V_NOM"_s);
    p.envios->CargaEnviosRep(u"I_REC_REA"_s);
    // One fetch for the two equal calls, then one each for the courier, the counter and the day:
    // 4. The name column and the pickups counter add none and leave the last title in place.
    EXPECT_EQ(p.llamadas.size(), 4);
    EXPECT_EQ(p.envios->Titulo(), u"Envíos (Repartidor: REP02 Repartidor Dos - Estado: En reparto)"_s);
}

// The pickups pane keeps no earlier fetch: the same counter asked for twice records the same call
// twice.
TEST(PanelesControlRep, ThePickupCountersPassReadAndNotReadAndAlwaysFetch)
{
    // The read and not read counters pass RL and RNL, which are not among the variables. The title
    // for read pickups still uses the description of LRP, while "No leído" has no entry in the
    // descriptions.
    const struct {
        const char* campo;
        const char* estado;
        const char* titulo;
    } casos[] = {
        {"I_REC_REA", "RRP", "Realizada por el repartidor"}, {"I_REC_INC", "CIR", "Incidencia de recogida"},
        {"I_REC_LEI", "RL", "Leída por el repartidor"},      {"I_REC_NO_LEI", "RNL", "No leído"},
        {"I_TOTAL_REC", " ", "Todos"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.campo);
        PanelesSinVentana p;
        p.recogidas->CargaRecogidasRep(QString::fromLatin1(k.campo));
        p.recogidas->CargaRecogidasRep(QString::fromLatin1(k.campo));
        const QString llamada = u"abre CONS_RECOGIDAS_REP V_COD_REP='REP01' V_COD_TIPO_EST='"_s + QString::fromLatin1(k.estado) + u"' V_AGE_ORI='000001'"_s;
        EXPECT_EQ(p.llamadas, QStringList({llamada, llamada}));
        EXPECT_EQ(p.recogidas->Titulo(), u"Recogidas (Repartidor: REP01 Repartidor Uno - Estado: "_s + QString::fromUtf8(k.titulo) + u")"_s);
        EXPECT_EQ(p.paginas.currentWidget(), p.recogidas);
    }
    // The unassigned list has no state: the title is the caption alone.
    PanelesSinVentana p;
    p.recogidas->CargaRecogidasRep(u"I_TOTAL_REC"_s);
    p.recogidas->CargaRecogidasNoAsig();
    EXPECT_EQ(p.recogidas->Titulo(), u"Recogidas"_s);
    EXPECT_TRUE(p.recogidas->MuestraNoAsignadas());
    EXPECT_EQ(p.llamadas.last(), u"abre CONS_RECOGIDAS_REP_NO_ASIG V_COD_AGE='000001'"_s);
}

// The first three cases stop before any assignment, so no call is recorded. The last goes through
// the whole batch and then refreshes.
TEST(PanelesControlRep, AssigningShipmentsChecksTheCouriersAndReportsEachRefusal)
{
    const struct {
        const char* que;
        QStringList seleccion;
        QList<int> filas;
        QStringList rechazados;
        QStringList llamadas;
        QStringList cajas;
    } casos[] = {
        {"no courier", {}, {0}, {}, {}, {u"Error: Debe seleccionar al menos un repartidor"_s}},
        {"two couriers", {u"REP01"_s, u"REP02"_s}, {0}, {}, {}, {u"Error: Debe seleccionar un solo repartidor"_s}},
        {"no shipment listed", {u"REP01"_s}, {}, {}, {}, {u"Información: Debe seleccionar al menos un envío"_s}},
        {"three, the second refused: one message, the first and third assigned",
         {u"REP01"_s},
         {0, 1, 2},
         {u"0000000002"_s},
         {u"AsignaRepartidorEnvio 0000010000010000000001 REP01"_s, u"AsignaRepartidorEnvio 0000010000010000000002 REP01"_s,
          u"AsignaRepartidorEnvio 0000010000010000000003 REP01"_s, u"abre CONS_ENVIOS_REP_NO_ASIG V_COD_AGE='000001'"_s,
          u"CargaRepartidores REP01"_s},
         {u"Error: Envío: 0000010000010000000002.\nError: "_s}},
    };
    // In the last case the refusal of the second shipment does not stop the third. After the batch
    // the unassigned list is fetched once and the couriers are reloaded once, which gives five
    // calls for three shipments.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        PanelesSinVentana p;
        p.seleccion = k.seleccion;
        p.rechazados = k.rechazados;
        // The case's filas are row positions to select, while the fixture's are the rows a table
        // opens with. With nothing to select, the list is left empty.
        if (!k.filas.isEmpty())
            p.filas[&p.d.consultas.tbConsEnviosRepNoAsig] = {envioPanel("0000000001", "RCD"), envioPanel("0000000002", "RCD"),
                                                              envioPanel("0000000003", "RCD")};
        p.envios->CargaEnviosNoAsig();
        // Loading the list records a fetch of its own; it is cleared so that the calls compared
        // are those of the assignment.
        p.llamadas.clear();
        p.envios->Vista()->selectRows(k.filas);
        p.envios->AsignaRepartidor();
        EXPECT_EQ(p.llamadas, k.llamadas);
        // The sizes must match before the loop, which indexes both lists.
        ASSERT_EQ(p.cajas.size(), k.cajas.size()) << p.cajas.join(u'|').toStdString();
        // Only the start of each message is compared, so the text that follows "Error: " for a
        // refused shipment is left open.
        for (qsizetype i = 0; i < k.cajas.size(); ++i)
            EXPECT_TRUE(p.cajas.at(i).startsWith(k.cajas.at(i))) << p.cajas.at(i).toStdString();
    }
}

// Unlike shipments, pickups go in one call for the whole selection, and the refusals come back as
// a list to be turned into a single message.
TEST(PanelesControlRep, AssigningPickupsReportsTheRefusalsOfTheCall)
{
    PanelesSinVentana p;
    p.filas[&p.d.consultas.tbConsRecogidasRepNoAsig] = {recogidaPanel("0000000001", "ALR", "000001"), recogidaPanel("0000000002", "ALR", "000001"),
                                                         recogidaPanel("0000000003", "ALR", "000001")};
    p.recogidas->CargaRecogidasNoAsig();
    p.llamadas.clear();
    p.recogidas->Vista()->selectRows({0, 1, 2});
    // Results go by position: 0 for the first pickup gives no line, 1 for the second says that
    // neither the courier nor the state was recorded, and 2 for the third that only the courier
    // was.
    p.resultadosRecogida = {0, 1, 2};
    ASSERT_TRUE(p.comandos.pulsa(QString::fromLatin1(distribucion::PaginaRecogidasControlRep::AsignaRep)));
    EXPECT_EQ(p.llamadas, QStringList({u"GeneraEstadoRecogida 0000000001,0000000002,0000000003 ASG REP01"_s,
                                       u"abre CONS_RECOGIDAS_REP_NO_ASIG V_COD_AGE='000001'"_s, u"CargaRepartidores REP01"_s}));
    EXPECT_EQ(p.cajas, QStringList({u"Error: 0000000002: No se ha asignado el repartidor ni grabado el estado de la recogida\n"
                                    "0000000003: Se ha asignado el repartidor, pero no se ha grabado el estado de la recogida"_s}));
    // All recorded: no message.
    p.cajas.clear();
    // The list was fetched again after the assignment, so a row has to be selected anew.
    p.recogidas->Vista()->selectRows({0});
    p.resultadosRecogida = {0};
    ASSERT_TRUE(p.comandos.pulsa(QString::fromLatin1(distribucion::PaginaRecogidasControlRep::AsignaRep)));
    EXPECT_TRUE(p.cajas.isEmpty());
    // None listed: the button is off and the command says so.
    p.filas.clear();
    p.recogidas->CargaRecogidasNoAsig();
    EXPECT_FALSE(p.recogidas->Boton(QString::fromLatin1(distribucion::PaginaRecogidasControlRep::AsignaRep))->isEnabled());
    // With the button off the method is called directly, to show that it checks for itself and
    // does not rely on the button.
    p.recogidas->AsignaRepartidor();
    EXPECT_EQ(p.cajas, QStringList({u"Información: Debe seleccionar al menos una recogida"_s}));
}

// The button has to follow the state of the pickup, its origin branch and the type of user. Both
// the button and the command behind it are checked.
TEST(PanelesControlRep, GenerarEnvioIsForADonePickupOfTheBranchOrAnAdministrator)
{
    const struct {
        const char* que;
        const char* estado;
        const char* origen;
        QLatin1StringView tipo;
        bool habilitado;
    } casos[] = {
        {"done by the courier, own branch", "RRP", "000001", contract::UserType::Branch, true},
        {"done at the counter, own branch", "REA", "000001", contract::UserType::Branch, true},
        {"not done", "ALR", "000001", contract::UserType::Branch, false},
        {"another branch's pickup", "RRP", "000002", contract::UserType::Branch, false},
        {"another branch's pickup, administrator", "RRP", "000002", contract::UserType::Admin, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        PanelesSinVentana p;
        // Replaces the branch user set by the fixture, and has to come before the load, which is
        // when the button is worked out.
        SesionActiva.TipoUsuario = QString(k.tipo);
        const QAction* boton = p.recogidas->Boton(QString::fromLatin1(distribucion::PaginaRecogidasControlRep::GenerarEnvio));
        EXPECT_FALSE(boton->isEnabled());
        p.filas[&p.d.consultas.tbConsRecogidasRep] = {recogidaPanel("0000000001", k.estado, k.origen)};
        p.recogidas->CargaRecogidasRep(u"I_TOTAL_REC"_s);
        EXPECT_EQ(boton->isEnabled(), k.habilitado);
        p.llamadas.clear();
        // The data the command asks for when it goes ahead. It is registered in every case, so the
        // absence of calls can only come from the rule.
        p.filas[&p.d.consultas.tbConsRecAsignaEnv] = {{{u"V_COD_AGE_ORI"_s, QString::fromLatin1(k.origen)}, {u"V_NOM_ORI"_s, u"Remitente"_s}}};
        // The result is not asserted, because the command may be off; whether it did anything is
        // seen in the calls.
        p.comandos.pulsa(QString::fromLatin1(distribucion::PaginaRecogidasControlRep::GenerarEnvio));
        EXPECT_EQ(!p.llamadas.isEmpty(), k.habilitado);
    }
}

// The press always queries the pickup's data first; what opens next depends on the shipment code
// found there, on whether that shipment exists, and on whether there are several destinations.
TEST(PanelesControlRep, GenerarEnvioOpensTheExistingShipmentOrANewOne)
{
    // Charge branch, origin branch and number in 6, 6 and 10 digits. The expected call shows it
    // taken apart: 000001/000001/0000000972.
    const QString existente = u"0000010000010000000972"_s;
    const struct {
        const char* que;
        QString envio;
        bool destinos;
        QStringList llamadas;
        QStringList cajas;
    } casos[] = {
        {"its shipment exists: opened in moaRecEnvioAsoc", existente, false,
         {u"abre CONS_REC_ASIGNA_ENV V_COD='0000000761'"_s, u"AbreEnvio 000001/000001/0000000972 moaRecEnvioAsoc"_s},
         {u"Información: Esta recogida ya tiene el siguiente envío generado..."_s}},
        {"no shipment: a new one", QString(), false,
         {u"abre CONS_REC_ASIGNA_ENV V_COD='0000000761'"_s, u"AbreEnvioRecogida moaContRepRec 0000000761 000001 Droguería Alba"_s}, {}},
        {"a shipment that no longer exists: a new one", u"0000010000010000000999"_s, false,
         {u"abre CONS_REC_ASIGNA_ENV V_COD='0000000761'"_s, u"AbreEnvioRecogida moaContRepRec 0000000761 000001 Droguería Alba"_s}, {}},
        {"several destinations: always a new one", existente, true,
         {u"abre CONS_REC_ASIGNA_ENV V_COD='0000000761'"_s, u"AbreEnvioRecogida moaContRepRec 0000000761 000001 Droguería Alba"_s}, {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        PanelesSinVentana p;
        // Only the shipment ending in 972 exists. The one ending in 999 is named by its pickup but
        // not found, so a new one is opened without any message.
        p.existentes = {existente};
        p.filas[&p.d.consultas.tbConsRecogidasRep] = {recogidaPanel("0000000761", "RRP", "000001")};
        // With B_REC_DESTINOS set, the shipment code is filled in and exists, and still a new
        // shipment is opened: several destinations take priority over it.
        p.filas[&p.d.consultas.tbConsRecAsignaEnv] = {{{u"V_COD_AGE_CARGO"_s, u"000001"_s},
                                                       {u"V_COD_AGE_ORI"_s, u"000001"_s},
                                                       {u"V_NOM_ORI"_s, u"Droguería Alba"_s},
                                                       {u"V_COD_ENV"_s, k.envio},
                                                       {u"B_REC_DESTINOS"_s, k.destinos}}};
        p.recogidas->CargaRecogidasRep(u"I_REC_REA"_s);
        p.llamadas.clear();
        ASSERT_TRUE(p.comandos.pulsa(QString::fromLatin1(distribucion::PaginaRecogidasControlRep::GenerarEnvio)));
        EXPECT_EQ(p.llamadas, k.llamadas);
        EXPECT_EQ(p.cajas, k.cajas);
    }
}

// The report needs the rows by state, while the grid has an order of its own that must survive the
// printing.
TEST(PanelesControlRep, PrintingOrdersTheCouriersListByStateAndRestoresItsOrder)
{
    PanelesSinVentana p;
    p.filas[&p.d.consultas.tbConsEnviosRep] = {envioPanel("0000000002", "REP"), envioPanel("0000000001", "ENT")};
    p.envios->CargaEnviosRep(u"I_TOTAL_ENV"_s);
    // An order other than the report's, so that putting it back can be told apart from leaving it
    // as it was.
    p.d.consultas.tbConsEnviosRep.setIndexFieldNames(u"V_ALBARAN"_s);
    p.llamadas.clear();
    ASSERT_TRUE(p.comandos.pulsa(QString::fromLatin1(distribucion::PaginaEnviosControlRep::Imprimir)));
    p.envios->CargaEnviosNoAsig();
    ASSERT_TRUE(p.comandos.pulsa(QString::fromLatin1(distribucion::PaginaEnviosControlRep::Imprimir)));
    // The first print sees the state order. The second is for the unassigned list and already
    // finds V_ALBARAN back in the couriers' table. The pickups table has no order set, so it adds
    // nothing to the text.
    EXPECT_EQ(p.llamadas, QStringList({u"imprime ConsEnvRep orden=V_COD_TIPO_EST"_s, u"abre CONS_ENVIOS_REP_NO_ASIG V_COD_AGE='000001'"_s,
                                       u"imprime ConsEnvNoAsig orden=V_ALBARAN"_s}));
    EXPECT_EQ(p.d.consultas.tbConsEnviosRep.indexFieldNames(), u"V_ALBARAN"_s);
}

// A table is kept for the refresh only if it is open and was fetched for the date given; an open
// one of another date is closed.
TEST(PanelesControlRep, ARefreshKeepsThePanesOfTheMonitorDateAndClosesTheOthers)
{
    PanelesSinVentana p;
    p.envios->CargaEnviosRep(u"I_TOTAL_ENV"_s);
    p.recogidas->CargaRecogidasNoAsig();
    // The date changes between the loads, so the courier's pickups belong to the day before and
    // the two earlier tables to the monitor's day.
    p.modelo.setFechaMonitor(kDiaPaneles.addDays(-1));
    p.recogidas->CargaRecogidasRep(u"I_TOTAL_REC"_s);
    dataset::MemTable& envios = p.d.consultas.tbConsEnviosRep;
    dataset::MemTable& recogidas = p.d.consultas.tbConsRecogidasRep;
    dataset::MemTable& noAsig = p.d.consultas.tbConsRecogidasRepNoAsig;
    // The unassigned shipments were never opened, so they are not in the result either. The two
    // kept come back in the order in which they were passed.
    const QList<dataset::MemTable*> abiertas = PanelesAbiertosControlRep({&envios, &p.d.consultas.tbConsEnviosRepNoAsig, &recogidas, &noAsig}, kDiaPaneles);
    EXPECT_EQ(abiertas, (QList<dataset::MemTable*>{&envios, &noAsig}));
    EXPECT_FALSE(recogidas.isActive());
    EXPECT_TRUE(envios.isActive());
    // The pickups grid back on the courier's pickups.
    p.recogidas->CargaRecogidasNoAsig();
    // The grid goes back to the courier's table even though the refresh has just closed it; no new
    // load is needed for that.
    p.recogidas->VuelveARecogidasRep();
    EXPECT_EQ(p.recogidas->Vista()->table(), &recogidas);
    EXPECT_FALSE(p.recogidas->MuestraNoAsignadas());
}

// Compares names, captions and button order as whole lists, so a button added, removed or moved
// has to be changed here too.
TEST(PanelesControlRep, ThePanesSheetsAndToolbarsCarryTheSystemsCaptionsInOrder)
{
    PanelesSinVentana p;
    const struct {
        PaginaFormulario* pagina;
        const char* barra;
        const char* hoja;
        const char* caption;
        QStringList botones;
    } casos[] = {
        {p.envios, "tbEnvios", "tsEnvios", "&Envíos",
         {u"Imprimir envíos"_s, u"Filtro avanzado"_s, u"Eliminar filtros"_s, u"Ir al primer registro"_s, u"Ir al registro anterior"_s,
          u"Ir al registro siguiente"_s, u"Ir al último registro"_s, u"Ir a envío"_s, u"Asignar repartidor"_s, u"Envíos no asignados"_s}},
        {p.recogidas, "tbRecogidas", "tsRecogidas", "&Recogidas",
         {u"Imprimir recogidas"_s, u"Filtro avanzado"_s, u"Eliminar filtros"_s, u"Ir al primer registro"_s, u"Ir al registro anterior"_s,
          u"Ir al registro siguiente"_s, u"Ir al último registro"_s, u"Ir a recogida"_s, u"Asignar repartidor"_s,
          u"Recogidas no asignadas"_s, u"Generar envío"_s}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.hoja);
        EXPECT_EQ(k.pagina->objectName(), QString::fromLatin1(k.hoja));
        EXPECT_EQ(p.paginas.tabText(p.paginas.indexOf(k.pagina)), QString::fromUtf8(k.caption));
        const QToolBar* barra = k.pagina->findChild<QToolBar*>(QString::fromLatin1(k.barra));
        ASSERT_NE(barra, nullptr);
        QStringList textos;
        // Separators do not count, and a button without text is known by its tooltip.
        for (const QAction* a : barra->actions())
            if (!a->isSeparator())
                textos.append(a->text().isEmpty() ? a->toolTip() : a->text());
        EXPECT_EQ(textos, k.botones);
        // Every button has its command; those the rules own are off while nothing is listed.
        for (const QString& nombre : k.pagina->BotonesPagina().keys()) {
            if (!k.pagina->Boton(nombre)->isSeparator()) {
                EXPECT_TRUE(p.comandos.existe(nombre)) << nombre.toStdString();
            }
        }
        for (const QString& nombre : k.pagina->BotonesReglas())
            EXPECT_FALSE(k.pagina->Boton(nombre)->isEnabled()) << nombre.toStdString();
    }
    // The grids' footers and a column caption of each.
    EXPECT_EQ(p.envios->Vista()->columnByField(u"F_COB_CLI"_s)->caption(), u"Cobro cta. cliente"_s);
    EXPECT_EQ(p.recogidas->Vista()->columnByField(u"V_COD_ENV"_s)->caption(), u"Envío relacionado"_s);
    p.envios->CargaEnviosNoAsig();
    // No rows were registered for the unassigned shipments, so the footer has to show a total of
    // zero and not an empty text.
    EXPECT_EQ(p.envios->Vista()->footerSummaryText(p.envios->Vista()->columnByField(u"V_COD_AGE_CARGO"_s)), u"Total: 0 envío/s"_s);
}
