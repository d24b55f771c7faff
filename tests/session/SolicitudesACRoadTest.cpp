// The customer-service requests report as its users keep it by keyboard alone: the real program
// against velda-server --demo --demo-lookups and the demo's requests of today, offscreen.
// "Envíos" > "Solicitudes a atención al cliente": the dates preset to today, F5 lists the change
// and cancellation requests the login sees. As customer service (DEMO): "Marcar todos" and "Marcar
// como leída", the question answered, turn the unread requests read and leave the others; "Ver
// servicio" opens the shipment. As a branch (NOR01) only "Marcar como finalizada", and only on its
// own requests; with an "SL" profile (CON01) nothing changes requests; a customer's menus offer
// no entry of it. Bad inputs: nothing marked, Esc halfway through the question, letters in a date
// (not taken), no requested field and no managing user (F5 refused with its message, nothing
// fetched). Any message box the road does not expect and any English text fail it.
#include "base/appGlobales.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "reports/requests/MarcadoSolicitudesAC.h"
#include "reports/requests/PaginasFiltroSolicitudesAC.h"
#include "reports/requests/TfInfSolicitudesAC.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoSolicitudes {
    MarcaLeidas, // "Marcar todos", "Marcar como leída", Yes; "Ver servicio"
    Sucursal,    // only "Marcar como finalizada", on its own requests
    SoloLectura, // nothing enabled
    SinMarcar,   // nothing marked, then Esc at the question
    Cliente,     // a customer: no menu offers the report
    // F5 again after a bad filter: its message, the lists as they were
    LetrasEnFecha, // letters typed over "&Desde"
    SinCampos,     // "Todos" of "Campos solicitados" cleared with no field checked
    SinGestores,   // "Todos" of "Usuarios &gestores" cleared with no user checked
};

struct CasoSolicitudes {
    const char* name;
    const char* usuario;
    PasoSolicitudes paso;
};

void PrintTo(const CasoSolicitudes& caso, std::ostream* os)
{
    *os << caso.name;
}

const CasoSolicitudes casosSolicitudes[] = {
    {"AtencionAlClienteSinMarcar", "DEMO", PasoSolicitudes::SinMarcar},
    {"AtencionAlClienteMarcaLeidas", "DEMO", PasoSolicitudes::MarcaLeidas},
    {"Sucursal", "NOR01", PasoSolicitudes::Sucursal},
    {"PerfilSL", "CON01", PasoSolicitudes::SoloLectura},
    {"Cliente", "00001", PasoSolicitudes::Cliente},
    {"LetrasEnLaFecha", "DEMO", PasoSolicitudes::LetrasEnFecha},
    {"SinCamposSolicitados", "DEMO", PasoSolicitudes::SinCampos},
    {"SinUsuariosGestores", "DEMO", PasoSolicitudes::SinGestores},
};

// "albarán/id=estado" of the list's rows by their key (charge and origin branch, delivery note and
// request), whatever order the server's plan lists them in.
QString filas(dataset::MemTable& t)
{
    if (!t.isActive())
        return u"(cerrada)"_s;
    QList<std::pair<QString, QString>> porClave;
    for (t.first(); !t.eof(); t.next())
        porClave.append({t.value(u"V_COD_AGE_CARGO"_s).toString() + t.value(u"V_COD_AGE_ORI"_s).toString() + t.value(u"V_ALBARAN"_s).toString()
                             + u"%1"_s.arg(t.value(u"I_ID"_s).toInt(), 6, 10, QChar(u'0')),
                         t.value(u"V_ALBARAN"_s).toString().right(4) + u'/' + t.value(u"I_ID"_s).toString() + u'=' + t.value(u"V_ESTADO"_s).toString()});
    std::sort(porClave.begin(), porClave.end());
    QStringList out;
    for (const auto& [clave, fila] : porClave)
        out.append(fila);
    return out.join(u',');
}

class SolicitudesACRoad : public CaminoSesion<CasoSolicitudes> {
protected:
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }
    void antesDeTerminar() override
    {
        for (const QString& clase : {u"TfEnvios"_s, u"TfInfSolicitudesAC"_s})
            if (QWidget* f = RegistroVentanas::global().instancia(clase))
                f->close();
    }
    // The demo customer's session (the login window offers no customer to the keys).
    TfMainClient* arrancaComoCliente(const QString& cliente)
    {
        setDirectorioAplicacion(m_dir.path());
        entraComoCliente(u"000001"_s, QString(), cliente);
        Arranca();
        TfMainClient* w = fMainClient;
        const bool visible = w && road::waitFor([w] { return w->isVisible() && w->BuscaConfUsuario(); }, 60000);
        EXPECT_TRUE(visible) << m_watch.problems().join(u'\n').toStdString();
        return visible ? w : nullptr;
    }
    int llamadas(const QString& metodo) const
    {
        int n = 0;
        for (const auto& e : s_server->callLog())
            n += e.method == metodo ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_P(SolicitudesACRoad, F5ListsTodaysRequestsAndEachLoginMovesOnlyWhatItMay)
{
    const CasoSolicitudes& caso = GetParam();
    TfMainClient* w = caso.paso == PasoSolicitudes::Cliente ? arrancaComoCliente(QString::fromLatin1(caso.usuario))
                                                            : arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    if (caso.paso == PasoSolicitudes::Cliente) {
        // Every entry of the main window's menus that may be chosen.
        QStringList entradas;
        for (const QMenu* m : w->findChildren<QMenu*>())
            for (const QAction* a : m->actions())
                if (a->isVisible() && a->isEnabled())
                    entradas << a->text();
        EXPECT_TRUE(entradas.contains(u"Envíos"_s)) << entradas.join(u", "_s).toStdString();
        EXPECT_FALSE(entradas.contains(u"Solicitudes a atención al cliente"_s)) << "the report is the staff's";
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    auto* f = abreVentana<TfInfSolicitudesAC>(*w, u"Envíos"_s, {u"Solicitudes a atención al cliente"_s}, u"TfInfSolicitudesAC"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(f->windowTitle(), u"Informe de solicitudes a atención al cliente"_s);
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    EXPECT_EQ(f->FechasEstados().cdeDesde->date(), hoy);
    EXPECT_EQ(f->FechasEstados().cdeHasta->date(), hoy);
    dataset::MemTable& modificaciones = fcdmConsultas->tbInfEnvModificaciones;
    dataset::MemTable& anulaciones = fcdmConsultas->tbInfEnvAnulaciones;
    EXPECT_FALSE(modificaciones.isActive()) << "nothing is read before F5";
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return modificaciones.isActive() && anulaciones.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    QAction* leida = f->Otros().action(u"bbtnMarcarLeida"_s);
    QAction* finalizada = f->Otros().action(u"bbtnMarcarRealizada"_s);
    QAction* desmarcar = f->Otros().action(u"bbtnDesmarcarRealizada"_s);
    QAction* aplicar = f->Otros().action(u"bbtnAplicar"_s);
    EXPECT_EQ(aplicar->isEnabled(), QByteArray(caso.usuario) == "DEMO") << "\"Aplicar\" is the requests manager's";

    switch (caso.paso) {
    case PasoSolicitudes::SinMarcar: {
        EXPECT_EQ(filas(modificaciones), u"1001/1=A,1001/2=A,1001/3=L,1001/4=P,1002/1=L,1002/2=R,0874/1=A"_s);
        m_watch.expect(u"No hay ningún registro marcado"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarLeida"_s, 300)) << road::focusedName().toStdString();
        EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(*f));
        ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarTodasModif"_s, 300)) << road::focusedName().toStdString();
        // Esc at the question sends nothing.
        m_watch.expect(solicitudes::PreguntaLeida(solicitudes::TipoSolicitudAC::Modificacion), QMessageBox::No);
        ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarLeida"_s, 300)) << road::focusedName().toStdString();
        EXPECT_TRUE(m_watch.pending().isEmpty());
        ASSERT_TRUE(road::activate(*f));
        EXPECT_EQ(llamadas(u"MarcaLeidaEnvModificacion"_s), 0);
        EXPECT_EQ(filas(modificaciones), u"1001/1=A,1001/2=A,1001/3=L,1001/4=P,1002/1=L,1002/2=R,0874/1=A"_s);
        break;
    }
    case PasoSolicitudes::MarcaLeidas: {
        EXPECT_TRUE(road::saveScreenshot(*f, u"requests-changes.png"_s));
        ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarTodasModif"_s, 300)) << road::focusedName().toStdString();
        m_watch.expect(solicitudes::PreguntaLeida(solicitudes::TipoSolicitudAC::Modificacion), QMessageBox::Yes);
        ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarLeida"_s, 300)) << road::focusedName().toStdString();
        EXPECT_TRUE(m_watch.pending().isEmpty());
        ASSERT_TRUE(road::activate(*f));
        EXPECT_EQ(llamadas(u"MarcaLeidaEnvModificacion"_s), 1);
        EXPECT_EQ(filas(modificaciones), u"1001/1=L,1001/2=L,1001/3=L,1001/4=P,1002/1=L,1002/2=R,0874/1=L"_s);
        EXPECT_EQ(almacenado(u"SELECT group_concat(V_ESTADO, '') FROM (SELECT V_ESTADO FROM ENV_MODIFICACIONES WHERE D_FEC_HORA_ALTA IS NOT NULL"
                             " ORDER BY V_ALBARAN, I_ID)"_s),
                  u"LLLLPLR"_s);
        ASSERT_TRUE(road::pressToolButton(u"bbtnVerServicio"_s, 300)) << road::focusedName().toStdString();
        EXPECT_TRUE(road::waitFor([] {
            QWidget* e = RegistroVentanas::global().instancia(u"TfEnvios"_s);
            return e && e->isVisible();
        })) << m_watch.problems().join(u'\n').toStdString();
        if (QWidget* e = RegistroVentanas::global().instancia(u"TfEnvios"_s))
            e->close();
        ASSERT_TRUE(road::activate(*f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"pcSolicitudesAC"_s, 300)) << road::focusedName().toStdString();
        road::key(Qt::Key_Right);
        EXPECT_TRUE(road::waitFor([f] { return f->pcSolicitudesAC().currentIndex() == 1; }));
        EXPECT_TRUE(road::saveScreenshot(*f, u"requests-cancellations.png"_s));
        break;
    }
    case PasoSolicitudes::Cliente:
        break;
    case PasoSolicitudes::Sucursal:
    case PasoSolicitudes::SoloLectura: {
        // Every row walked by Down: "Marcar como finalizada" only for a writer on its own unfinished requests.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 300)) << road::focusedName().toStdString();
        dataset::MemTable& t = modificaciones;
        const int n = t.recordCount();
        ASSERT_GT(n, 0);
        road::key(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(t.value(u"V_ALBARAN"_s).toString().toStdString());
            const bool propia = t.value(u"V_COD_AGE_CARGO"_s).toString() == u"000002" && t.value(u"V_ESTADO"_s).toString() != u"R";
            EXPECT_EQ(finalizada->isEnabled(), caso.paso == PasoSolicitudes::Sucursal && propia);
            EXPECT_FALSE(leida->isEnabled());
            EXPECT_FALSE(desmarcar->isEnabled());
            road::key(Qt::Key_Down);
        }
        break;
    }
    case PasoSolicitudes::LetrasEnFecha: {
        // The date takes no letter: it stays today and F5 lists the same rows.
        const QString antes = filas(modificaciones);
        const int fetches = llamadas(u"GetDataTablas"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 60)) << road::focusedName().toStdString();
        road::typeOver(u"ab/cd/ef"_s);
        EXPECT_EQ(f->FechasEstados().cdeDesde->date(), hoy) << f->FechasEstados().cdeDesde->lineEdit()->text().toStdString();
        road::key(Qt::Key_F5);
        EXPECT_TRUE(road::waitFor([&] { return llamadas(u"GetDataTablas"_s) == fetches + 1 && modificaciones.isActive(); }));
        EXPECT_EQ(filas(modificaciones), antes);
        break;
    }
    case PasoSolicitudes::SinCampos:
    case PasoSolicitudes::SinGestores: {
        // F5 refused with the list's message, nothing fetched.
        const QString antes = filas(modificaciones);
        const int fetches = llamadas(u"GetDataTablas"_s);
        // Right along the filter tabs to the list's, then its "Todos".
        const QString caja = caso.paso == PasoSolicitudes::SinCampos ? u"chbCamposSolicitados"_s : u"chbUsuarioGestor"_s;
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"pcFiltros"_s, 60)) << road::focusedName().toStdString();
        for (int i = 0; i < 12 && !f->findChild<QCheckBox*>(caja)->isVisible(); ++i)
            road::key(Qt::Key_Right);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, caja, 60)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        EXPECT_FALSE(f->findChild<QCheckBox*>(caja)->isChecked());
        m_watch.expect(caso.paso == PasoSolicitudes::SinCampos ? u"Debe indicar al menos un campo solicitado"_s
                                                               : u"Debe indicar al menos un usuario gestor"_s,
                       QMessageBox::Ok);
        road::key(Qt::Key_F5);
        EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.boxes().join(u", "_s).toStdString();
        ASSERT_TRUE(road::activate(*f));
        EXPECT_EQ(llamadas(u"GetDataTablas"_s), fetches) << "nothing fetched";
        EXPECT_EQ(filas(modificaciones), antes);
        break;
    }
    }
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    cierraVentana(*f, u"TfInfSolicitudesAC"_s, u"acInfSolicitudesAC"_s);
}

INSTANTIATE_TEST_SUITE_P(Casos, SolicitudesACRoad, ::testing::ValuesIn(casosSolicitudes),
                         [](const ::testing::TestParamInfo<CasoSolicitudes>& i) { return std::string(i.param.name); });
