// A pickup followed by staff of each kind of branch login, by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen, every step a key to the focused widget. A
// clerk of the second branch (not the central one) finds no "Marcar como solucionadas" on
// "&Incidencias" and, on a pickup of that branch's charge, records a state, an incident and an
// action on it; a clerk of the central branch selects an incident in the grid and marks its actions
// solved, with the answer shown; the central branch's administrator is refused "Marcar como
// realizada" on a pickup of no branch of its own; a Tralvo pickup, opened from its own main-menu
// entry, takes a state and an incident. Any message box the road does not expect and any English
// text shown fails it.

#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "pickups/form/PaginaEstados.h"
#include "pickups/form/PaginaIncidencias.h"
#include "pickups/form/PaginaRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/form/TfRecogidasInc.h"
#include "pickups/windows/TfRecogidasAct.h"
#include "platform/dataset/MemTable.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabWidget>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// How the road ends on the pickup, after its state, incident and action.
enum class FinSucursal {
    Nada,
    MarcaSolucionadas,  // an incident selected in the grid, its actions marked solved
    RealizadaRechazada, // "Marcar como realizada" refused: no branch of the pickup is the session's
};

struct CasoSucursal {
    const char* name;
    const char* usuario;
    const char* agencia; // the session's branch
    bool tralvo;         // opened from "Envíos", "Tralvo"
    const char* codigo;
    bool solucionadas;   // "Marcar como solucionadas" shows: the central branch's session
    const char* estado;  // the state recorded on "&Estados"; none when empty
    const char* incidencia;
    const char* actuacion; // on the incident recorded
    FinSucursal fin;
};

const QList<CasoSucursal> casosSucursal{
    {"AgenciaNoCentral", "NOR01", "000002", false, "731", false, "RRP", "DIR", "RLLA", FinSucursal::Nada},
    {"AgenciaCentralMarcaSolucionadas", "DEMO", "000001", false, "806", true, "", "", "", FinSucursal::MarcaSolucionadas},
    {"AdministradorDeOtraAgencia", "ADM01", "000001", false, "732", true, "", "", "", FinSucursal::RealizadaRechazada},
    {"Tralvo", "DEMO", "000001", true, "811", true, "RRP", "DIR", "", FinSucursal::Nada},
};

void PrintTo(const CasoSucursal& caso, std::ostream* os)
{
    *os << caso.name;
}

QString sucursalNombre(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// The type codes of the pickup's states, the last one marked "*".
QStringList sucursalEstados(const TfRecogidas& f)
{
    const dataset::MemTable* t = f.Recogida().Tabla(FuenteRecogida::Estados);
    QStringList out;
    if (!t || !t->isActive())
        return out;
    const int tipo = t->fieldIndex(u"V_COD_TIPO_EST"_s);
    const int ultimo = t->fieldIndex(u"B_ULT"_s);
    for (int i = 0; i < t->recordCount(); ++i)
        out.append(t->valueAt(i, tipo).toString() + (t->valueAt(i, ultimo).toBool() ? u"*"_s : QString()));
    out.sort();
    return out;
}

class PickupFollowSucursales : public CaminoSesion<CasoSucursal> {
protected:
    int llamadas(const QString& metodo) const { return LlamadasAlServidor(*s_server, metodo); }
    int procedimientos(const QString& nombre) const
    {
        const QList<testsupport::VeldaServer::CallLogEntry> log = s_server->callLog();
        return int(std::ranges::count_if(log, [&nombre](const auto& e) { return e.detail.contains(nombre); }));
    }
    void sinProblemas()
    {
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    }

    // "Nuevo" of "&Estados", the type picked from the list.
    void nuevoEstado(TfRecogidas& f, const QString& tipo)
    {
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_E, Qt::AltModifier);
        ASSERT_EQ(f.Pestanas().currentWidget(), &f.Estados());
        ASSERT_TRUE(road::waitFor([&f] { return !sucursalEstados(f).isEmpty(); }));
        const QStringList antes = sucursalEstados(f);
        road::onNextModal([tipo](QWidget& lista) {
            EXPECT_EQ(lista.windowTitle(), u"Consulta de estados"_s);
            EligeEnLista(fcdmConsultas->tbConsTipoEstados, tipo);
        });
        ASSERT_TRUE(road::pressToolButton(sucursalNombre(recogidas::PaginaEstados::Nuevo))) << road::focusedName().toStdString();
        QStringList despues = antes;
        despues.replaceInStrings(u"*"_s, QString());
        despues.append(tipo + u'*');
        despues.sort();
        EXPECT_TRUE(road::waitFor([&] { return sucursalEstados(f) == despues; })) << sucursalEstados(f).join(u',').toStdString();
    }

    // "Nuevo" of the incidents: the type typed, the remarks below it, F12.
    void nuevaIncidencia(TfRecogidas& f, const QString& tipo)
    {
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_I, Qt::AltModifier);
        dataset::MemTable& inc = *f.Recogida().Tabla(FuenteRecogida::Incidencias);
        ASSERT_TRUE(road::waitFor([&inc] { return inc.isActive(); }));
        const int antes = inc.recordCount();
        road::onNextModal([tipo](QWidget& w) {
            ASSERT_NE(qobject_cast<TfRecogidasInc*>(&w), nullptr) << w.metaObject()->className();
            ASSERT_EQ(road::focusedName(), u"bedCodTipoInc"_s);
            road::type(tipo);
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mObs"_s, 10));
            road::type(u"Falta el número de la nave"_s);
            road::key(Qt::Key_F12);
        });
        ASSERT_TRUE(road::pressToolButton(sucursalNombre(recogidas::PaginaIncidencias::NuevaInc))) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return inc.recordCount() == antes + 1; })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(inc.value(u"V_COD_TIPO_INC"_s).toString(), tipo);
        EXPECT_GT(inc.value(u"I_ID"_s).toInt(), 0) << "numbered by the server";
    }

    // "Nuevo" of the actions on the incident shown: the type typed and left, the remarks, F12. The
    // action goes to the session's branch, which holds the pickup's charge.
    void nuevaActuacion(TfRecogidas& f, const QString& tipo, const QString& agencia)
    {
        ASSERT_TRUE(road::activate(f));
        dataset::MemTable& act = *f.Recogida().Tabla(FuenteRecogida::IncActuaciones);
        ASSERT_TRUE(act.isActive());
        const int antes = act.recordCount();
        const int grabadas = llamadas(u"GrabaActuacionRecogida"_s);
        road::onNextModal([tipo, agencia](QWidget& w) {
            auto* d = qobject_cast<TfRecogidasAct*>(&w);
            ASSERT_NE(d, nullptr) << w.metaObject()->className();
            EXPECT_EQ(d->FiltroAgencias(), u"V_COD = '%1' OR V_COD = '%1' OR V_COD = '%1' OR V_COD = '%1'"_s.arg(agencia));
            ASSERT_EQ(road::focusedName(), u"bebdCodTipoActu"_s);
            road::type(tipo);
            road::key(Qt::Key_Tab);
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mdbObs"_s, 8)) << road::focusedName().toStdString();
            road::type(u"Se avisa al remitente del número que falta"_s);
            road::key(Qt::Key_F12);
        });
        ASSERT_TRUE(road::pressToolButton(sucursalNombre(recogidas::PaginaIncidencias::NuevaAct))) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(llamadas(u"GrabaActuacionRecogida"_s), grabadas + 1);
        ASSERT_EQ(act.recordCount(), antes + 1) << "the action stored is in the grid";
        EXPECT_EQ(act.value(u"V_COD_TIPO_ACTU"_s).toString(), tipo);
        EXPECT_EQ(act.value(u"V_COD_AGE"_s).toString(), agencia);
    }

    // The last incident selected in the grid by the arrows, then "Marcar como solucionadas": the
    // answer shown, the pickup shown again with its actions solved by the session's user.
    void marcaSolucionadas(TfRecogidas& f)
    {
        ASSERT_TRUE(road::activate(f));
        dataset::MemTable& inc = *f.Recogida().Tabla(FuenteRecogida::Incidencias);
        ASSERT_GE(inc.recordCount(), 2);
        // The grid's view goes by "tv" and the grid's name after its "grd".
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"tv"_s + sucursalNombre(recogidas::PaginaIncidencias::Rejilla).mid(3), 20))
            << road::focusedName().toStdString();
        road::key(Qt::Key_Up);
        road::key(Qt::Key_Down);
        ASSERT_EQ(inc.recNo(), inc.recordCount()) << "the last incident";
        const int incidencia = inc.value(u"I_ID"_s).toInt();
        m_watch.expect(u"Actuaciones marcadas como solucionadas correctamente"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(sucursalNombre(recogidas::PaginaIncidencias::Solucionado))) << road::focusedName().toStdString();
        EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
        EXPECT_EQ(llamadas(u"MarcaActuacionesSolucionadasRecogida"_s), 1);
        // "Refrescar todo" shows the pickup again, on its last incident.
        dataset::MemTable& act = *f.Recogida().Tabla(FuenteRecogida::IncActuaciones);
        ASSERT_TRUE(road::waitFor([&] { return act.isActive() && inc.isActive() && inc.value(u"I_ID"_s).toInt() == incidencia; }));
        ASSERT_GT(act.recordCount(), 0);
        for (int i = 0; i < act.recordCount(); ++i) {
            EXPECT_TRUE(act.valueAt(i, act.fieldIndex(u"B_SOLUCIONADO"_s)).toBool()) << "action " << i;
            EXPECT_EQ(act.valueAt(i, act.fieldIndex(u"V_COD_USU_SOL"_s)).toString(), u"DEMO"_s);
        }
    }

    // "Marcar como realizada" from the pickup's toolbar: "Error", nothing recorded, no shipment asked.
    void realizadaRechazada(TfRecogidas& f)
    {
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_E, Qt::AltModifier);
        ASSERT_TRUE(road::waitFor([&f] { return !sucursalEstados(f).isEmpty(); }));
        const QStringList antes = sucursalEstados(f);
        EXPECT_TRUE(f.Estados().Boton(sucursalNombre(recogidas::PaginaEstados::Nuevo))->isEnabled()) << "an administrator adds states anywhere";
        road::key(Qt::Key_R, Qt::AltModifier);
        ASSERT_EQ(f.Pestanas().currentWidget(), &f.PestanaRecogida());
        const int estados = procedimientos(u"PA_GRABA_ESTADO_RECOGIDA"_s);
        m_watch.expect(u"El usuario no tiene suficientes permisos para realizar esta acción"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(sucursalNombre(recogidas::PaginaRecogida::MarcarRealizada))) << road::focusedName().toStdString();
        EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
        EXPECT_TRUE(m_watch.boxes().contains(u"Error|El usuario no tiene suficientes permisos para realizar esta acción"_s))
            << m_watch.boxes().join(u'\n').toStdString();
        EXPECT_EQ(procedimientos(u"PA_GRABA_ESTADO_RECOGIDA"_s), estados);
        road::key(Qt::Key_E, Qt::AltModifier);
        EXPECT_TRUE(road::waitFor([&] { return sucursalEstados(f) == antes; })) << sucursalEstados(f).join(u',').toStdString();
    }
};

} // namespace

TEST_P(PickupFollowSucursales, StaffOfEachBranchFollowAPickupByKeys)
{
    const CasoSucursal& caso = GetParam();
    TfMainClient* principal = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(principal, nullptr);
    ASSERT_EQ(SesionActiva.CodAgencia, QString::fromLatin1(caso.agencia));
    s_server->clearCallLog();
    TfRecogidas* abierto = AbreRecogidaPorCodigo(*principal, QString::fromLatin1(caso.codigo), m_watch, caso.tralvo);
    ASSERT_NE(abierto, nullptr);
    TfRecogidas& f = *abierto;
    EXPECT_EQ(f.Recogida().Tralvo(), caso.tralvo);
    EXPECT_EQ(f.windowTitle(), caso.tralvo ? u"Tralvo"_s : u"Mantenimientos de recogidas"_s);

    // "Marcar como solucionadas" shows for the central branch's sessions alone.
    road::key(Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(f.Pestanas().currentWidget(), &f.Incidencias());
    ASSERT_TRUE(road::waitFor([&f] { return f.Recogida().Tabla(FuenteRecogida::Incidencias)->isActive(); }));
    for (const char16_t* b : {recogidas::PaginaIncidencias::Solucionado, recogidas::PaginaIncidencias::SepSolucionado})
        EXPECT_EQ(f.Incidencias().Boton(sucursalNombre(b))->isVisible(), caso.solucionadas) << sucursalNombre(b).toStdString();

    if (*caso.estado)
        nuevoEstado(f, QString::fromLatin1(caso.estado));
    if (*caso.incidencia)
        nuevaIncidencia(f, QString::fromLatin1(caso.incidencia));
    if (*caso.actuacion)
        nuevaActuacion(f, QString::fromLatin1(caso.actuacion), QString::fromLatin1(caso.agencia));
    switch (caso.fin) {
    case FinSucursal::MarcaSolucionadas: marcaSolucionadas(f); break;
    case FinSucursal::RealizadaRechazada: realizadaRechazada(f); break;
    case FinSucursal::Nada: break;
    }
    CierraRecogidaPorEsc(f);
    sinProblemas();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupFollowSucursales, ::testing::ValuesIn(casosSucursal),
                         [](const ::testing::TestParamInfo<CasoSucursal>& info) { return std::string(info.param.name); });
