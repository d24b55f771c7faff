/*
 * Drives the parcel report windows on the demo server and checks their tabs, date kinds, linked
 * check lists, commands and messages. A helper prepares the session, creates a window for a given
 * user type and keeps all that it depends on alive; message boxes go to a recorder whose texts are
 * compared in order. The windows are handled through their common base and cast back where a test
 * needs members of one report. The last two tests need no window: they check how selected parcel
 * rows become a list of shipments to exclude or include.
 */
#include "reports/traceability/missing/TfInfFaltas.h"
#include "reports/traceability/surplus/TfInfSobras.h"

#include "base/appGlobales.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "reports/RegistraInformes.h"
#include "reports/traceability/parcels/ExclusionBultos.h"
#include "reports/traceability/parcels/PaginasBultos.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// Members are destroyed in reverse order of declaration: the window goes first, while the server,
// the registrations and the session are still there, and the session guard goes last.
struct VentanaBultos {
    VentanaBultos(const QString& tipo, const std::function<TfInfBultos*()>& crea) : s(QString(), true)
    {
        // Set after the demo server member is ready and before the window is created, because the
        // window chooses its tabs by this type.
        SesionActiva.TipoUsuario = tipo;
        w.reset(crea());
        w->show();
    }
    // Reads the visible tabs only. A tab that a user type may not use is hidden and not removed,
    // so the count of the tab widget would include it.
    QStringList pestanas() const
    {
        QStringList out;
        QTabWidget& t = w->pcRangoAgencias();
        for (int i = 0; i < t.count(); ++i)
            if (t.isTabVisible(i))
                out.append(t.tabText(i));
        return out;
    }

    testsupport::SesionActivaGuard guard;
    const core::Registrations registros = RegistraInformes();
    testsupport::OnDemoServer s;
    // Owns the window that the factory returns as a bare pointer.
    std::unique_ptr<TfInfBultos> w;
};

// Returns the base type, like the two below, so that the three functions fit the same
// std::function in the case table.
TfInfBultos* sobras()
{
    return TfFormBase::Nuevo<TfInfSobras>();
}
TfInfBultos* faltas()
{
    return TfFormBase::Nuevo<TfInfFaltas>();
}
TfInfBultos* faltasOri()
{
    return TfFormBase::Nuevo<TfInfFaltasOri>();
}

QStringList marcados(const widgets::CheckList& l)
{
    return l.checkedCodes();
}

} // namespace

TEST(TfInfBultos, EachWindowShowsItsTabsByUserType)
{
    // The captions carry the "&" of their shortcut, which tabText returns as well, and the order
    // is that of the tabs.
    const QStringList sobrasTodas{u"&Cargo"_s, u"&Origen"_s,     u"&Destino"_s,    u"&Lectura"_s,
                                  u"&Tipo de servicio"_s, u"&Estados"_s, u"&Último estado"_s, u"&Incidencias"_s};
    const QStringList faltasTodas{u"&Cargo"_s,  u"&Origen"_s, u"&Destino"_s, u"&Lectura"_s,    u"&Último estado"_s,
                                  u"&Estado"_s, u"&Tipo de servicio"_s,     u"&Faltas"_s, u"&Incidencias"_s};
    const QStringList oriTodas{u"&Cargo"_s, u"&Origen"_s, u"&Destino"_s, u"&Último estado"_s, u"&Estado"_s, u"&Tipo de servicio"_s};
    // Takes the list by value, so the full lists stay intact for the administrator cases.
    const auto sin = [](QStringList l, const QString& t) {
        l.removeAll(t);
        return l;
    };
    struct Caso {
        const char* nombre;
        std::function<TfInfBultos*()> crea;
        QString tipo, titulo;
        QStringList pestanas, fechas;
    };
    const QStringList cuatro{u"Tránsito"_s, u"Entrega"_s, u"Lectura"_s, u"Alta últ. estado"_s};
    // A branch user loses the tab of the branch that the query fixes to the own one: reading for
    // surplus, destination for missing, origin for not read at origin. Types 2 and 3 keep the full
    // set in the cases below.
    const Caso casos[] = {
        {"surplus, branch user: no reading branch", sobras, u"1"_s, u"Informe de sobras"_s, sin(sobrasTodas, u"&Lectura"_s), cuatro},
        {"surplus, administrator", sobras, u"3"_s, u"Informe de sobras"_s, sobrasTodas, cuatro},
        {"missing, branch user: no destination", faltas, u"1"_s, u"Informe de faltas"_s, sin(faltasTodas, u"&Destino"_s), cuatro},
        {"missing, regional administrator", faltas, u"2"_s, u"Informe de faltas"_s, faltasTodas, cuatro},
        {"origin, branch user: no origin", faltasOri, u"1"_s, u"Envíos no leídos en origen"_s, sin(oriTodas, u"&Origen"_s),
         QStringList{u"Documentación"_s} + cuatro},
        {"origin, administrator", faltasOri, u"3"_s, u"Envíos no leídos en origen"_s, oriTodas, QStringList{u"Documentación"_s} + cuatro},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Created before the window, so that a message shown while the window opens is caught too.
        MessageBoxRecorder cajas;
        VentanaBultos v(c.tipo, c.crea);
        ASSERT_TRUE(v.s.loggedIn);
        EXPECT_EQ(v.w->windowTitle(), c.titulo);
        EXPECT_EQ(v.pestanas(), c.pestanas);
        EXPECT_EQ(v.w->pcRangoAgencias().currentIndex(), 0);
        QStringList fechas;
        for (int i = 0; i < v.w->Fechas().cbbFechas->count(); ++i)
            fechas.append(v.w->Fechas().cbbFechas->itemText(i));
        EXPECT_EQ(fechas, c.fechas);
        // Transit is preselected even in the origin window, where documentation stands before it
        // in the box.
        EXPECT_EQ(v.w->Fechas().cbbFechas->currentText(), u"Tránsito"_s);
        EXPECT_EQ(cajas.texts(), QStringList());
    }
}

TEST(TfInfBultos, AGroupChecksItsPointsAndTheGroupsBoxLeavesUngroupedPoints)
{
    VentanaBultos v(u"3"_s, faltas);
    ASSERT_TRUE(v.s.loggedIn);
    // The cast holds because the window was created by faltas.
    auto& f = static_cast<TfInfFaltas&>(*v.w);
    const ListaConTodos& grupos = f.Puntos().Grupos();
    const ListaConTodos& puntos = f.Puntos().Puntos();
    // The codes used below must be in the demo's lists; a negative index means that one is not
    // there.
    ASSERT_GE(grupos.lista->indexOfCode(u"MUE"_s), 0);
    ASSERT_GE(puntos.lista->indexOfCode(u"PL0001"_s), 0);
    const QStringList todos = puntos.lista->codes();
    EXPECT_EQ(marcados(*puntos.lista), todos);

    // Unchecks the groups' box, which takes the points of the groups with it. The points' own box
    // goes off as well, since not all points are checked any more.
    grupos.todos->click();
    EXPECT_FALSE(puntos.todos->isChecked());
    // The demo's groups: MUE holds PL0001, PL0002 and PL0008, CLA holds PL0003.
    const auto sin = [&todos](const QStringList& quitados) {
        QStringList out = todos;
        for (const QString& q : quitados)
            out.removeAll(q);
        return out;
    };
    // What must be left: the points that belong to no group.
    const QStringList sinGrupo = sin({u"PL0001"_s, u"PL0002"_s, u"PL0003"_s, u"PL0008"_s});
    EXPECT_EQ(marcados(*puntos.lista), sinGrupo) << "the ungrouped points stay as they were";

    grupos.lista->setItemChecked(grupos.lista->indexOfCode(u"MUE"_s), true);
    // MUE brings back its PL0001, PL0002 and PL0008; only PL0003, which belongs to CLA, is still
    // off.
    EXPECT_EQ(marcados(*puntos.lista), sin({u"PL0003"_s}));
    EXPECT_FALSE(puntos.todos->isChecked()) << "checking a group never checks the points' box";
    EXPECT_FALSE(grupos.todos->isChecked());

    grupos.lista->setItemChecked(grupos.lista->indexOfCode(u"CLA"_s), true);
    EXPECT_EQ(marcados(*puntos.lista), todos);
    grupos.lista->setItemChecked(grupos.lista->indexOfCode(u"MUE"_s), false);
    // Unchecking a group takes away its own points and no others, so PL0003 stays with CLA.
    EXPECT_EQ(marcados(*puntos.lista), sin({u"PL0001"_s, u"PL0002"_s, u"PL0008"_s}));

    // The groups' box checked again checks every grouped point; an ungrouped one unchecked by hand stays so.
    const QString suelto = sinGrupo.value(0);
    ASSERT_FALSE(suelto.isEmpty());
    puntos.lista->setItemChecked(puntos.lista->indexOfCode(suelto), false);
    // MUE is still off here, so this click has to bring back its three points, while the ungrouped
    // one unchecked above must remain the only point missing.
    grupos.todos->click();
    EXPECT_EQ(marcados(*puntos.lista), sin({suelto}));
}

TEST(TfInfBultos, ChecksAndCommandsTellTheirMessagesInOrder)
{
    MessageBoxRecorder cajas;
    VentanaBultos v(u"3"_s, sobras);
    ASSERT_TRUE(v.s.loggedIn);
    auto& s = static_cast<TfInfSobras&>(*v.w);
    // The page is found by its object name, so renaming it in the window breaks this test.
    PaginaParBultos* estados = s.findChild<PaginaParBultos*>(u"tsEstados"_s);
    ASSERT_NE(estados, nullptr);
    // The list can be used only once one of the two boxes is on. They rule each other out:
    // checking the second clears the first, and the list stays enabled because one is still on.
    EXPECT_FALSE(estados->chlbLista->isEnabled());
    estados->chbSea->click();
    EXPECT_TRUE(estados->chlbLista->isEnabled());
    estados->chbNoSea->click();
    EXPECT_FALSE(estados->chbSea->isChecked());
    EXPECT_TRUE(estados->chlbLista->isEnabled());
    QCheckBox* ultimo = s.findChild<QCheckBox*>(u"chbEstadoUlt"_s);
    ASSERT_NE(ultimo, nullptr);
    // Takes the "all" box of the last state off with no state chosen, a second reason for refusal
    // besides the empty list of passed states.
    ultimo->click();
    // Drops whatever was recorded so far, so that only the messages of the filter run are
    // compared.
    cajas.clear();
    s.bbtnAplicarFiltroClick();
    // The same sentence twice, once for the last state and once for the passed states, as in the
    // query's own messages.
    EXPECT_EQ(cajas.texts(), (QStringList{u"Debe indicar al menos un estado"_s, u"Debe indicar al menos un estado"_s}));

    // Nothing selected: the message and no call.
    for (const QString& boton : {u"bbtnExcluirSobra"_s, u"bbtnIncluirSobra"_s}) {
        SCOPED_TRACE(boton.toStdString());
        ASSERT_NE(s.Otros().action(boton), nullptr);
        cajas.clear();
        // Calls the command's method directly, with true for the exclude button and false for the
        // include one. The filter was refused above, so there are no rows to select.
        s.Excluye(boton == u"bbtnExcluirSobra");
        EXPECT_EQ(cajas.texts(), QStringList{u"Debe seleccionar al menos un registro"_s});
    }
    EXPECT_EQ(s.Otros().action(u"bbtnExcluirSobra"_s)->text(), u"Excluir sobra"_s);
    EXPECT_EQ(s.Otros().action(u"bbtnIncluirSobra"_s)->text(), u"Incluir sobra"_s);
    QStringList mostrar;
    for (int i = 0; i < s.Mostrar().cbbMostrarExcl->count(); ++i)
        mostrar.append(s.Mostrar().cbbMostrarExcl->itemText(i));
    EXPECT_EQ(mostrar, (QStringList{u"Sí"_s, u"No"_s, u"Todos"_s}));
    // Matches the filter's default, which leaves excluded rows out.
    EXPECT_EQ(s.Mostrar().cbbMostrarExcl->currentText(), u"No"_s);
}

TEST(TfInfBultos, ExcludingSendsEachShipmentOnceInTheOrderOfItsFirstRow)
{
    // Two parcels of the same shipment give equal rows. The next two rows repeat the note number
    // but change the origin or the charge branch, so a key that left out either branch would merge
    // different shipments.
    const FilaBulto a1{u"000001"_s, u"000001"_s, u"0000000001"_s, false};
    const FilaBulto a2{u"000001"_s, u"000001"_s, u"0000000001"_s, false};
    const FilaBulto b{u"000001"_s, u"000002"_s, u"0000000001"_s, true};
    const FilaBulto c{u"000002"_s, u"000001"_s, u"0000000001"_s, false};
    const auto albaranes = [](const QList<FilaBulto>& l) {
        QStringList out;
        for (const FilaBulto& f : l)
            out.append(f.codAgeCargo + u'/' + f.codAgeOri + u'/' + f.albaran);
        return out;
    };
    struct Caso {
        const char* nombre;
        QList<FilaBulto> filas;
        // With soloCambian, only rows whose flag would change are kept: excluding {b, a1} drops b,
        // which is excluded already, and including {b, a1, c} keeps b alone. Without it the flag
        // is ignored and only repeats are removed.
        bool excluir, soloCambian;
        QStringList esperado;
    };
    const QString ka = u"000001/000001/0000000001"_s, kb = u"000001/000002/0000000001"_s, kc = u"000002/000001/0000000001"_s;
    const Caso casos[] = {
        {"three parcels of one shipment: one key", {a1, a2, a1}, true, false, {ka}},
        {"two shipments in selection order", {c, a1, a2}, true, false, {kc, ka}},
        {"surplus: rows already excluded are sent too", {b, a1}, true, false, {kb, ka}},
        {"missing: rows already excluded stay out", {b, a1}, true, true, {ka}},
        {"missing: including keeps the excluded ones only", {b, a1, c}, false, true, {kb}},
        {"missing: every row already included", {a1, c}, false, true, {}},
        {"same branches, other note: two keys", {a1, {u"000001"_s, u"000001"_s, u"0000000002"_s, false}}, true, true,
         {ka, u"000001/000001/0000000002"_s}},
    };
    // Compares keys and their order: {c, a1, a2} must give c first and then one entry for a1 and
    // a2.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(albaranes(EnviosAExcluir(c.filas, c.excluir, c.soloCambian)), c.esperado);
    }
}

// A whole report selected: every shipment's second parcel far from its first, still one key each,
// in the order of the first rows.
TEST(TfInfBultos, ExcludingAWholeReportSendsEachShipmentOnce)
{
    // With two rows per shipment the selection has 60000 rows, large enough for a search through
    // the whole list at each row to be felt.
    constexpr int kEnvios = 30000;
    QList<FilaBulto> filas;
    // Two full laps from 30000 down to 1 put the second row of a shipment 30000 places after its
    // first, so comparing neighbouring rows would not find the repeat. The note is "8" plus nine
    // digits: 30000 gives 8000030000. Counting down also tells the order of first rows from a
    // sorted one, which would start at 8000000001.
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (int i = kEnvios; i > 0; --i)
            filas.append({u"000001"_s, u"000002"_s, u"8%1"_s.arg(i, 9, 10, QChar(u'0')), false});
    // None of the rows is excluded yet, so excluding changes them all and both modes must give the
    // same list.
    for (const bool soloCambian : {false, true}) {
        const QList<FilaBulto> envios = EnviosAExcluir(filas, true, soloCambian);
        ASSERT_EQ(envios.size(), kEnvios);
        EXPECT_EQ(envios.first().albaran, u"8000030000"_s);
        EXPECT_EQ(envios.last().albaran, u"8000000001"_s);
        // The rows went in with the flag off and come out with it on: the result carries the new
        // value, not the one read from the selection.
        EXPECT_TRUE(envios[kEnvios / 2].excluido);
    }
}
