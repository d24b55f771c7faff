// The actions on a pickup's incidents as a branch clerk records them by keyboard alone: the real
// program against velda-server --demo --demo-lookups, offscreen, every step a key to the focused
// widget. A demo pickup with open incidents opens from the main menu by its code; on "&Incidencias"
// the actions' "Nuevo" opens "Edición de actuaciones", the type and remarks are typed and F12
// saves; the action is in the actions grid, and again when the pickup opens again; "Marcar como
// leída" marks it read. The clerk is the pickup's charge branch (a call on three lines, an
// appointment, a second address, a corrected origin), its origin branch (the next working day,
// locked) and its destination branch (the detail of an action addressed to it, then read), each
// offered the branches and types of that role; and over the bad inputs: a corrected origin in
// another branch's area, Esc halfway (the base question), 2,000 characters of remarks. Any message
// box the road does not expect and any English text shown fails it.
#include "data/TfcdmMantenimientos.h"
#include "pickups/windows/TfEdNuevaDireccionOrigen.h"
#include "pickups/windows/TfEdSegDir.h"
#include "pickups/windows/TfRecogidasAct.h"
#include "pickups/form/PaginaIncidencias.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoActu {
    Llamada,           // a call, its remarks on three lines
    Cita,              // an appointment: the agreed date proposed, editable
    SegundaDireccion,  // a call with a second address from the bar's "Segundas direcciones"
    OrigenCorregido,   // the corrected origin's street, in the branch's own area
    OrigenAjeno,       // a corrected origin in another branch's area: refused, nothing sent
    EscAMitad,         // Esc halfway: the base question, nothing sent
    ObsLarga,          // 2,000 characters of remarks, stored whole
    DiaSiguiente,      // the origin branch: the next working day, locked
    DetalleDestino,    // the destination branch: the detail of the action addressed to it, then read
};

struct CasoActu {
    const char* name;
    const char* codigo;
    PasoActu paso;
    const char* tipo;
    QString agencias; // the addressee's filter
    QString tipos;    // the role's condition after the base filter
};

const QString kActuAgenciasPropias = u"V_COD = '000001' OR V_COD = '000001' OR V_COD = '000001' OR V_COD = '000001'"_s;

const QList<CasoActu> casosActu{
    {"LlamadaEnTresLineas", "806", PasoActu::Llamada, "RLLA", kActuAgenciasPropias, {}},
    {"CitaConcertada", "806", PasoActu::Cita, "RCIT", kActuAgenciasPropias, {}},
    {"SegundaDireccion", "806", PasoActu::SegundaDireccion, "RLLA", kActuAgenciasPropias, {}},
    {"OrigenCorregido", "806", PasoActu::OrigenCorregido, "RDIR", kActuAgenciasPropias, {}},
    {"OrigenDeOtraAgencia", "806", PasoActu::OrigenAjeno, "RDIR", kActuAgenciasPropias, {}},
    {"EscAMitad", "806", PasoActu::EscAMitad, "RLLA", kActuAgenciasPropias, {}},
    {"DosMilCaracteres", "806", PasoActu::ObsLarga, "RLLA", kActuAgenciasPropias, {}},
    {"AgenciaDeOrigen", "722", PasoActu::DiaSiguiente, "RMAN",
     u"V_COD = '000002' OR V_COD = '000001' OR V_COD = '000002' OR V_COD = '000002'"_s,
     u" and (V_PERM_MET_ACTU = 'A' or V_PERM_MET_ACTU = 'D')"_s},
    {"AgenciaDeDestino", "721", PasoActu::DetalleDestino, "",
     u"V_COD = '000002' OR V_COD = '000002' OR V_COD = '000001' OR V_COD = '000002'"_s,
     u" and (V_PERM_MET_ACTU = 'A' or V_PERM_MET_ACTU = 'O')"_s},
};

void PrintTo(const CasoActu& caso, std::ostream* os)
{
    *os << caso.name;
}

const QString kActuBase = u"B_ACTIVA <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'R')"_s;
const QString kActuCancelar = u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s;

class PickupFollowActuaciones : public CaminoSesion<CasoActu> {
protected:
    // The pickup opened from the main menu by its code, then its incidents by Alt+I.
    TfRecogidas* abre(TfMainClient& w, const QString& codigo)
    {
        return AbreRecogidaEnPestana(w, codigo, m_watch, Qt::Key_I, [](TfRecogidas& f) { return &f.Incidencias(); });
    }
    void cierra(TfRecogidas& f) { CierraRecogidaPorEsc(f); }
    int llamadas(const QString& metodo) const
    {
        int n = 0;
        for (const auto& e : s_server->callLog())
            n += e.method == metodo ? 1 : 0;
        return n;
    }
    QString ultimaLlamada(const QString& metodo) const
    {
        QString out;
        for (const auto& e : s_server->callLog())
            if (e.method == metodo)
                out = e.detail;
        return out;
    }
};

// As road::onNextModal, for the next modal window of that class.
template <class Ventana>
void actuEnModal(std::function<void(Ventana&)> paso)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, paso = std::move(paso)] {
        auto* modal = qobject_cast<Ventana*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible() || QApplication::activeWindow() != modal)
            return;
        poll->stop();
        poll->deleteLater();
        paso(*modal);
    });
    poll->start(0);
}

// The type typed and left, then Tab on to the remarks.
void actuTipoYObservaciones(const QString& tipo)
{
    road::type(tipo);
    road::key(Qt::Key_Tab);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mdbObs"_s, 8)) << road::focusedName().toStdString();
}

// The checks of the dialog as it opens: the role's branches and types, the addressee locked.
void actuComprueba(TfRecogidasAct& d, const CasoActu& caso)
{
    EXPECT_EQ(d.windowTitle(), u"Edición de actuaciones"_s);
    EXPECT_EQ(d.FiltroAgencias(), caso.agencias);
    EXPECT_EQ(d.FiltroTiposActuacion(), kActuBase + caso.tipos);
    EXPECT_FALSE(d.bebdCodAge->isEnabled());
}

} // namespace

TEST_P(PickupFollowActuaciones, AClerkRecordsAnActionOnAPickupsIncidentAndReadsItBack)
{
    const CasoActu& caso = GetParam();
    TfMainClient* principal = arrancaPorTeclado();
    ASSERT_NE(principal, nullptr);
    TfMainClient& w = *principal;
    TfRecogidas* abierto = abre(w, QString::fromLatin1(caso.codigo));
    ASSERT_NE(abierto, nullptr);
    TfRecogidas& f = *abierto;
    dataset::MemTable& act = *f.Recogida().Tabla(FuenteRecogida::IncActuaciones);
    ASSERT_TRUE(road::waitFor([&act] { return act.isActive(); }));
    const int antes = act.recordCount();
    const int grabadas = llamadas(u"GrabaActuacionRecogida"_s);
    const QString tipo = QString::fromLatin1(caso.tipo);
    const QString larga = QString(2000, u'x');

    if (caso.paso == PasoActu::DetalleDestino) {
        EXPECT_EQ(f.Incidencias().Regla(QString::fromUtf16(recogidas::PaginaIncidencias::NuevaAct)), false)
            << "the destination branch adds no action";
        road::onNextModal([&caso](QWidget& modal) {
            auto* d = qobject_cast<TfRecogidasAct*>(&modal);
            ASSERT_NE(d, nullptr);
            actuComprueba(*d, caso);
            EXPECT_EQ(d->cdbeDesTipoActu->text(), u"Llamada al remitente"_s);
            road::key(Qt::Key_Escape);
        });
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaIncidencias::EditarAct))) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaIncidencias::Leida)));
        EXPECT_TRUE(road::waitFor([&act] { return act.value(u"B_LEIDA"_s).toBool(); }));
        EXPECT_EQ(act.value(u"V_COD_USU_LEIDA"_s).toString(), u"DEMO"_s);
        cierra(f);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    road::onNextModal([&](QWidget& modal) {
        auto* d = qobject_cast<TfRecogidasAct*>(&modal);
        ASSERT_NE(d, nullptr);
        actuComprueba(*d, caso);
        ASSERT_EQ(road::focusedName(), u"bebdCodTipoActu"_s);
        actuTipoYObservaciones(tipo);
        switch (caso.paso) {
        case PasoActu::Llamada:
            road::type(u"No contesta"_s);
            road::key(Qt::Key_Return);
            road::type(u"volver a llamar"_s);
            road::key(Qt::Key_Return);
            road::type(u"a las cinco"_s);
            break;
        case PasoActu::Cita:
            EXPECT_TRUE(d->cdbdeFecHoraConcertada->isEnabled());
            EXPECT_TRUE(d->cdbdeFecHoraConcertada->date());
            road::type(u"Cita con el remitente"_s);
            break;
        case PasoActu::DiaSiguiente:
            EXPECT_FALSE(d->cdbdeFecHoraConcertada->isEnabled()) << "the next working day is locked";
            ASSERT_TRUE(d->cdbdeFecHoraConcertada->date());
            EXPECT_GT(d->cdbdeFecHoraConcertada->date()->date(), QDate::currentDate());
            break;
        case PasoActu::SegundaDireccion:
            road::type(u"Recoger en el almacén"_s);
            actuEnModal<TfEdSegDir>([](TfEdSegDir&) {
                ASSERT_EQ(road::focusedName(), u"edDireccion"_s);
                road::type(u"Calle del Almacén"_s);
                road::key(Qt::Key_Return);
                road::type(u"CL"_s);
                road::key(Qt::Key_Return);
                road::type(u"3"_s);
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meCP"_s, 4));
                road::type(u"28001"_s);
                road::key(Qt::Key_F12);
            });
            ASSERT_TRUE(road::pressToolButton(u"bbtnAniadirSegDir"_s)) << road::focusedName().toStdString();
            ASSERT_TRUE(road::waitFor([d] { return QApplication::activeModalWidget() == d; }));
            ASSERT_TRUE(road::activate(*d));
            break;
        case PasoActu::OrigenCorregido:
        case PasoActu::OrigenAjeno: {
            const bool ajeno = caso.paso == PasoActu::OrigenAjeno;
            actuEnModal<TfEdNuevaDireccionOrigen>([ajeno](TfEdNuevaDireccionOrigen& origen) {
                EXPECT_EQ(origen.windowTitle(), u"Nueva dirección origen"_s);
                if (ajeno) {
                    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCPOri"_s, 10));
                    road::typeOver(u"28020"_s);
                    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bePobOri"_s, 4));
                    road::typeOver(u"Monteviejo de Arriba"_s);
                } else {
                    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beDirOri"_s, 10));
                    road::typeOver(u"Calle Real"_s);
                }
                road::key(Qt::Key_F12);
            });
            if (ajeno) {
                m_watch.expect(u"No es posible grabar la actuación porque la agencia de origen es distinta, debe generar un recanalizado"_s,
                               QMessageBox::Ok);
                m_watch.expect(kActuCancelar, QMessageBox::Yes);
            }
            road::type(u"Dirección de origen corregida por el remitente"_s);
            road::key(Qt::Key_F12);
            if (ajeno) {
                EXPECT_TRUE(d->isVisible()) << "the refusal keeps the action open";
                ASSERT_TRUE(road::activate(*d));
                road::key(Qt::Key_Escape);
            }
            return;
        }
        case PasoActu::EscAMitad:
            road::type(u"A medio escribir"_s);
            m_watch.expect(kActuCancelar, QMessageBox::Yes);
            road::key(Qt::Key_Escape);
            return;
        case PasoActu::ObsLarga:
            road::type(larga);
            break;
        case PasoActu::DetalleDestino:
            break;
        }
        road::key(Qt::Key_F12);
    });
    ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaIncidencias::NuevaAct))) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();

    if (caso.paso == PasoActu::OrigenAjeno || caso.paso == PasoActu::EscAMitad) {
        EXPECT_EQ(llamadas(u"GrabaActuacionRecogida"_s), grabadas) << "nothing sent";
        EXPECT_EQ(act.recordCount(), antes);
        cierra(f);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    ASSERT_EQ(llamadas(u"GrabaActuacionRecogida"_s), grabadas + 1) << m_watch.problems().join(u'\n').toStdString();
    const QString llamada = ultimaLlamada(u"GrabaActuacionRecogida"_s);
    EXPECT_TRUE(llamada.contains(u";strCodTipoActu=String:"_s + tipo + u';')) << llamada.toStdString();
    ASSERT_EQ(act.recordCount(), antes + 1) << "the action stored is in the grid";
    EXPECT_EQ(act.value(u"V_COD_TIPO_ACTU"_s).toString(), tipo);
    const int id = act.value(u"I_ID"_s).toInt();
    EXPECT_GT(id, 0);
    switch (caso.paso) {
    case PasoActu::Llamada:
        EXPECT_TRUE(llamada.contains(u";strObs=String:No contesta volver a llamar a las cinco;"_s)
                    || llamada.contains(u";strObs=String:No contesta  volver a llamar  a las cinco;"_s))
            << llamada.toStdString();
        break;
    case PasoActu::SegundaDireccion:
        EXPECT_TRUE(llamada.contains(u";boAddSegDir=Boolean:True;vDirSegDir=String:Calle del Almacén;"_s)) << llamada.toStdString();
        EXPECT_TRUE(f.Recogida().Tablas().tbConsSegDirRec->locate(u"B_ULT"_s, core::Variant(true)));
        EXPECT_EQ(f.Recogida().Tablas().tbConsSegDirRec->value(u"V_DIR"_s).toString(), u"Calle del Almacén"_s);
        break;
    case PasoActu::OrigenCorregido:
        EXPECT_TRUE(llamada.contains(u";boNuevaDireccionOrigen=Boolean:True;"_s)) << llamada.toStdString();
        EXPECT_EQ(f.Recogida().Recogidas().value(u"V_DIR_ORI"_s).toString(), u"Calle Real"_s);
        break;
    case PasoActu::ObsLarga:
        EXPECT_EQ(act.value(u"T_OBS"_s).toString(), larga);
        break;
    case PasoActu::Cita:
    case PasoActu::DiaSiguiente:
        EXPECT_GT(act.value(u"D_FEC_HORA_CONCERTADA"_s).toDateTime().date(), QDate::currentDate());
        break;
    default:
        break;
    }
    const bool leible = act.value(u"V_COD_AGE"_s).toString() == u"000001";
    cierra(f);

    // Opened again, the action is read back from the server, then marked read when addressed here.
    TfRecogidas* otra = abre(w, QString::fromLatin1(caso.codigo));
    ASSERT_NE(otra, nullptr);
    dataset::MemTable& leidas = *otra->Recogida().Tabla(FuenteRecogida::IncActuaciones);
    ASSERT_TRUE(road::waitFor([&leidas] { return leidas.isActive(); }));
    const bool hallada = leidas.locate(u"I_ID"_s, core::Variant(id)) && leidas.value(u"V_COD_TIPO_ACTU"_s).toString() == tipo;
    if (leible && hallada) {
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaIncidencias::Leida))) << road::focusedName().toStdString();
        EXPECT_TRUE(road::waitFor([&leidas] { return leidas.value(u"B_LEIDA"_s).toBool(); }));
    }
    EXPECT_TRUE(hallada) << "read back";
    cierra(*otra);
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupFollowActuaciones, ::testing::ValuesIn(casosActu),
                         [](const ::testing::TestParamInfo<CasoActu>& info) { return std::string(info.param.name); });
