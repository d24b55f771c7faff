// The road of the standing pickups' courier pre-assignment by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen. "Recogidas", "Recogidas fijas",
// "Preasignación de repartidores" opens the window on "&Repartidor"; " Asignada a repartidor "
// takes "Sí", the couriers' "Todos" is unticked and REP01 ticked, each by Space, and F5
// lists the branch's standing pickup of REP01; on "Selección de repartidor" REP02 is typed and
// left, and Enter on the listed row gives it REP02 ("Proceso finalizado"); F5 then lists nothing
// for REP01, and with every courier again the row shows REP02. "Recogida fija" opens that
// standing pickup in its own window, and the row is given back REP01. Table driven over the
// branch's user, an administrator, a user of another branch without the menu entry, and the bad
// inputs that matter: no courier ticked, no weekday, an unknown courier. Any message box the road
// does not expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "distribution/assignment/PaginaDiasRecogida.h"
#include "distribution/assignment/PaginaRepartidorRecFijas.h"
#include "distribution/assignment/PaginaSeleccionRepartidor.h"
#include "distribution/assignment/TfInfAsigRepRecFijas.h"
#include "distribution/assignment/ModeloInfAsigRepRecFijas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoPreasigna { Asigna, SinMenu, SinRepartidorMarcado, SinDia, RepartidorDesconocido };

struct CasoPreasigna {
    const char* name;
    PasoPreasigna paso;
    const char* usuario;
};

const CasoPreasigna casosPreasigna[] = {
    {"Sucursal", PasoPreasigna::Asigna, "DEMO"},
    {"Administrador", PasoPreasigna::Asigna, "ADM01"},
    {"OtraSucursal", PasoPreasigna::SinMenu, "NOR01"},
    {"SinRepartidorMarcado", PasoPreasigna::SinRepartidorMarcado, "DEMO"},
    {"SinDia", PasoPreasigna::SinDia, "DEMO"},
    {"RepartidorDesconocido", PasoPreasigna::RepartidorDesconocido, "DEMO"},
};

void PrintTo(const CasoPreasigna& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfAsigRepRecFijas* preasignacionAbierta()
{
    return qobject_cast<TfInfAsigRepRecFijas*>(RegistroVentanas::global().instancia(u"TfInfAsigRepRecFijas"_s));
}

class InfAsigRepRecFijasRoad : public CaminoSesion<CasoPreasigna> {
protected:
    void antesDeTerminar() override
    {
        for (const QString& clase : {u"TfRecFijas"_s, u"TfInfAsigRepRecFijas"_s})
            if (TfFormBase* f = RegistroVentanas::global().instancia(clase))
                f->close();
    }
    // The tab bar by Tab, then the arrows to that sheet.
    static void vaAPestana(TfInfAsigRepRecFijas& f, const QString& hoja)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"pcFiltros"_s));
        QTabWidget& filtros = *f.pcFiltros();
        const int destino = filtros.indexOf(filtros.findChild<QWidget*>(hoja));
        for (int i = 0; i < filtros.count() && filtros.currentIndex() != destino; ++i)
            road::key(filtros.currentIndex() < destino ? Qt::Key_Right : Qt::Key_Left);
        ASSERT_EQ(filtros.currentWidget()->objectName(), hoja);
    }
    // " Asignada a repartidor ": "Sí" reached by Tab and checked by Space.
    static void asignadaSi(TfInfAsigRepRecFijas& f)
    {
        vaAPestana(f, u"tsRepartidor"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rbAsignadaSi"_s));
        road::key(Qt::Key_Space);
        ASSERT_TRUE(f.Repartidor().rbSi()->isChecked());
    }
    // The couriers' box by Space; with a code, that courier alone ticked by the arrows and Space.
    static void soloRepartidor(TfInfAsigRepRecFijas& f, const QString& codigo)
    {
        distribucion::PaginaRepartidorRecFijas& rep = f.Repartidor();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbTodosRep"_s));
        road::key(Qt::Key_Space);
        ASSERT_FALSE(rep.chbTodosRep()->isChecked());
        ASSERT_TRUE(rep.chlbCodRep()->checkedCodes().isEmpty());
        if (codigo.isEmpty())
            return;
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chlbCodRep"_s));
        const int fila = rep.chlbCodRep()->indexOfCode(codigo);
        for (int i = 0; i < rep.chlbCodRep()->itemCount() && rep.chlbCodRep()->currentRow() != fila; ++i)
            road::key(Qt::Key_Down);
        road::key(Qt::Key_Space);
        ASSERT_EQ(rep.chlbCodRep()->checkedCodes(), QStringList{codigo});
    }
    // F5, and the rows the grid shows by code and courier.
    QStringList filtra(TfInfAsigRepRecFijas& f)
    {
        road::key(Qt::Key_F5);
        QStringList out;
        dataset::MemTable& t = fcdmConsultas->tbInfAsigRepRecFijas;
        EXPECT_TRUE(road::waitFor([&t] { return t.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        const widgets::GridTableView& vista = *f.grdInfBase();
        for (int i = 0; i < vista.rowCount(); ++i)
            out.append(vista.cellValue(i, vista.columnByField(u"V_COD"_s)).toString() + u':'
                       + vista.cellValue(i, vista.columnByField(u"V_COD_REP"_s)).toString());
        return out;
    }
    // The courier typed on its tab and left by Tab; the name the lookup shows.
    QString repartidor(TfInfAsigRepRecFijas& f, const QString& codigo)
    {
        vaAPestana(f, u"tsSeleccionRepartidor"_s);
        EXPECT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodRep"_s));
        road::typeOver(codigo);
        road::key(Qt::Key_Tab);
        return f.Seleccion().edNomRep()->text();
    }
    // Enter on the grid's row: "Asignar repartidor", answered by its box.
    void asigna(TfInfAsigRepRecFijas& f, const QString& respuesta)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s));
        espera(f, respuesta, Qt::Key_Return);
    }
    // The key, answered by the box of that text; the window active again after it.
    void espera(TfInfAsigRepRecFijas& f, const QString& respuesta, Qt::Key tecla)
    {
        m_watch.expect(respuesta, QMessageBox::Ok);
        road::key(tecla);
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(f));
    }
};

} // namespace

TEST_P(InfAsigRepRecFijasRoad, AClerkGivesTheBranchsStandingPickupsACourierByKeys)
{
    const CasoPreasigna& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acInfAsigRepRecFijas"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Recogidas"_s), nullptr);
    if (caso.paso == PasoPreasigna::SinMenu) {
        // Its profile holds no such entry.
        EXPECT_FALSE(testsupport::eligeEnMenu({u"Recogidas fijas"_s, u"Preasignación de repartidores"_s}));
        road::key(Qt::Key_Escape);
        road::key(Qt::Key_Escape);
        EXPECT_EQ(preasignacionAbierta(), nullptr);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Recogidas fijas"_s, u"Preasignación de repartidores"_s}));
    ASSERT_TRUE(road::waitFor([] { return preasignacionAbierta() && preasignacionAbierta()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfInfAsigRepRecFijas& f = *preasignacionAbierta();
    ASSERT_TRUE(road::activate(f));
    EXPECT_TRUE(accion->isChecked());
    EXPECT_EQ(f.windowTitle(), u"Preasignación de repartidores de recogidas"_s);
    EXPECT_EQ(f.pcFiltros()->currentWidget()->objectName(), u"tsRepartidor"_s);

    switch (caso.paso) {
    case PasoPreasigna::SinMenu: break;
    case PasoPreasigna::Asigna: {
        EXPECT_EQ(filtra(f), QStringList{u"0000000001:REP01"_s}) << "the branch's standing pickup of its origin";
        asignadaSi(f);
        soloRepartidor(f, u"REP01"_s);
        EXPECT_EQ(filtra(f), QStringList{u"0000000001:REP01"_s});
        EXPECT_EQ(repartidor(f, u"REP02"_s), u"Repartidor Dos"_s);
        asigna(f, u"Proceso finalizado"_s);
        EXPECT_EQ(filtra(f), QStringList()) << "REP01 has it no more";
        vaAPestana(f, u"tsRepartidor"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbTodosRep"_s));
        road::key(Qt::Key_Space);
        EXPECT_EQ(filtra(f), QStringList{u"0000000001:REP02"_s});

        // "Recogida fija" opens the row's standing pickup, which Esc closes.
        ASSERT_TRUE(road::pressToolButton(TfInfAsigRepRecFijas::RecFija.toString()));
        ASSERT_TRUE(road::waitFor([] {
            TfFormBase* r = RegistroVentanas::global().instancia(u"TfRecFijas"_s);
            return r && r->isVisible() && QApplication::activeWindow() == r;
        })) << m_watch.problems().join(u'\n').toStdString();
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([] {
            TfFormBase* r = RegistroVentanas::global().instancia(u"TfRecFijas"_s);
            return !r || !r->isVisible();
        }));
        ASSERT_TRUE(road::activate(f));

        // Given back to REP01 for the next case.
        EXPECT_EQ(repartidor(f, u"REP01"_s), u"Repartidor Uno"_s);
        asigna(f, u"Proceso finalizado"_s);
        EXPECT_EQ(filtra(f), QStringList{u"0000000001:REP01"_s});
        break;
    }
    case PasoPreasigna::SinRepartidorMarcado:
        asignadaSi(f);
        soloRepartidor(f, QString());
        espera(f, u"Debe indicar al menos un repartidor"_s, Qt::Key_F5);
        EXPECT_FALSE(fcdmConsultas->tbInfAsigRepRecFijas.isActive());
        break;
    case PasoPreasigna::SinDia: {
        vaAPestana(f, u"tsDiasRecogida"_s);
        for (int i = 0; i < 7; ++i) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, f.Dias().Dia(i)->objectName()));
            road::key(Qt::Key_Space);
            EXPECT_FALSE(f.Dias().Dia(i)->isChecked());
        }
        espera(f, u"Debe seleccionar al menos un día de la semana."_s, Qt::Key_F5);
        EXPECT_FALSE(fcdmConsultas->tbInfAsigRepRecFijas.isActive());
        break;
    }
    case PasoPreasigna::RepartidorDesconocido:
        EXPECT_EQ(filtra(f), QStringList{u"0000000001:REP01"_s});
        EXPECT_TRUE(repartidor(f, u"REP77"_s).isEmpty());
        EXPECT_TRUE(f.Seleccion().beCodRep()->text().isEmpty()) << "an unknown courier is emptied";
        asigna(f, u"Debe escoger un repartidor para realizar la asignación."_s);
        EXPECT_EQ(filtra(f), QStringList{u"0000000001:REP01"_s}) << "nothing changed";
        break;
    }

    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return preasignacionAbierta() == nullptr || !preasignacionAbierta()->isVisible(); }));
    EXPECT_FALSE(accion->isChecked()) << "closing unchecks the action";
}

INSTANTIATE_TEST_SUITE_P(Casos, InfAsigRepRecFijasRoad, ::testing::ValuesIn(casosPreasigna),
                         [](const ::testing::TestParamInfo<CasoPreasigna>& info) { return std::string(info.param.name); });
