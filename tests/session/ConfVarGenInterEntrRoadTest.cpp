// The delivery-interval settings by keyboard alone, on velda-server --demo --demo-lookups: from the
// main window to the courier monitor, its command "Tiempo de entrega por agencia" in the bar
// "Otros", the first weight band's seconds typed over in the grid, F12 stores the three tables and
// the window opened again shows the stored band. Table driven over a branch clerk, a regional
// centre and an administrator (the right "LE"), and the bad inputs that matter: Esc after a change
// (the question answered Yes, nothing stored) and the consult clerk with "SL" (Aceptar disabled,
// F12 stores nothing, the band cannot be typed). Any message box the road does not expect and any
// English text fails it.

#include "data/TfcdmMantenimientos.h"
#include "distribution/monitor/TfConfVarGenInterEntr.h"
#include "distribution/monitor/RefrescoControlRep.h"
#include "distribution/monitor/TfInfControlRep.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoInterEntr { Acepta, Cancela, SoloLectura };

struct CasoInterEntr {
    const char* name;
    const char* usuario;
    PasoInterEntr paso;
};

const CasoInterEntr casosInterEntr[] = {
    {"Sucursal", "DEMO", PasoInterEntr::Acepta},
    {"CentroRegional", "CR01", PasoInterEntr::Acepta},
    {"Administrador", "ADM01", PasoInterEntr::Acepta},
    {"EscTrasCambiar", "DEMO", PasoInterEntr::Cancela},
    {"SoloLectura", "CON01", PasoInterEntr::SoloLectura},
};

void PrintTo(const CasoInterEntr& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfControlRep* monitorInterEntr()
{
    return qobject_cast<TfInfControlRep*>(RegistroVentanas::global().instancia(u"TfInfControlRep"_s));
}

// "kg/seconds" of the branch's weight bands as the window shows them.
QStringList tramosPesosInterEntr()
{
    QStringList out;
    const dataset::MemTable& t = fcdmMantenimientos->tbVarGenPlanRutasTiempoSumarEntrTramosPesos;
    for (int i = 0; t.isActive() && i < t.recordCount(); ++i)
        out.append(t.valueAt(i, t.fieldIndex(u"F_HASTA_KG"_s)).toString() + u'/' + t.valueAt(i, t.fieldIndex(u"I_SEG_SUMAR"_s)).toString());
    return out;
}

// What one opening of the window saw and did.
struct VistaInterEntr {
    bool abierta = false;
    bool aceptar = false;
    QString tiempo;
    QStringList tramos;
};

class ConfVarGenInterEntrRoad : public CaminoSesion<CasoInterEntr> {
protected:
    void antesDeTerminar() override
    {
        if (TfInfControlRep* f = monitorInterEntr())
            f->close();
    }

    // The bar's command opens the window; the step runs in it, which then closes as it leaves it
    // (Esc when still shown).
    VistaInterEntr abre(TfInfControlRep& f, const std::function<void(TfConfVarGenInterEntr&)>& paso)
    {
        auto vista = std::make_shared<VistaInterEntr>();
        road::onNextModal([vista, paso](QWidget& w) {
            auto* v = qobject_cast<TfConfVarGenInterEntr*>(&w);
            ASSERT_NE(v, nullptr) << w.objectName().toStdString();
            vista->aceptar = v->bAceptar->isEnabled();
            vista->tiempo = v->edTiempoEstEntrEnvio->text();
            vista->tramos = tramosPesosInterEntr();
            paso(*v);
            if (v->isVisible())
                road::key(Qt::Key_Escape);
            vista->abierta = true;
        });
        EXPECT_TRUE(road::activate(f));
        EXPECT_TRUE(road::pressToolButton(QString::fromLatin1(TfInfControlRep::TiempoEntrega))) << road::focusedName().toStdString();
        EXPECT_TRUE(road::waitFor([vista] { return vista->abierta && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(road::activate(f));
        return *vista;
    }

    // The first weight band's seconds typed over in the grid, Enter posting it.
    static void escribeSegundos(TfConfVarGenInterEntr& v, const QString& segundos)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdTramosPesos"_s, 20)) << road::focusedName().toStdString();
        widgets::GridTableView& rejilla = *v.grdTramosPesos;
        road::key(Qt::Key_Home);
        for (int i = 0; i < 5 && rejilla.focusedRow() != 0; ++i)
            road::key(Qt::Key_Up);
        for (int i = 0; i < 5 && !(rejilla.focusedColumn() && rejilla.focusedColumn()->fieldName() == u"I_SEG_SUMAR"); ++i)
            road::key(Qt::Key_Right);
        ASSERT_EQ(rejilla.focusedColumn()->fieldName(), u"I_SEG_SUMAR"_s);
        road::type(segundos);
        road::key(Qt::Key_Return);
    }
};

} // namespace

TEST_P(ConfVarGenInterEntrRoad, AClerkChangesABandAndFindsItStored)
{
    const CasoInterEntr& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    TfInfControlRep* abierto = abreVentana<TfInfControlRep>(*w, u"Reparto"_s, {u"Seguimiento repartidores movilidad"_s}, u"TfInfControlRep"_s);
    ASSERT_NE(abierto, nullptr) << m_watch.problems().join(u'\n').toStdString();
    TfInfControlRep& f = *abierto;
    f.Refresco().Timer().stop();

    // The branch's stored values; a new number of seconds for the first weight band.
    const VistaInterEntr antes = abre(f, [](TfConfVarGenInterEntr&) {});
    ASSERT_TRUE(antes.abierta);
    EXPECT_EQ(antes.tiempo, u"240"_s);
    ASSERT_EQ(antes.tramos.size(), 2) << antes.tramos.join(u' ').toStdString();
    EXPECT_EQ(antes.tramos[1], u"50/120"_s);
    const QString segundos = QString::number(antes.tramos[0].section(u'/', 1).toInt() + 5);
    const QString cambiado = u"10/"_s + segundos;

    QStringList esperados = antes.tramos;
    switch (caso.paso) {
    case PasoInterEntr::Acepta: {
        EXPECT_TRUE(antes.aceptar);
        abre(f, [&](TfConfVarGenInterEntr& v) {
            escribeSegundos(v, segundos);
            EXPECT_EQ(tramosPesosInterEntr().value(0), cambiado);
            road::key(Qt::Key_F12);
            EXPECT_TRUE(road::waitFor([&v] { return !v.isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
        });
        esperados[0] = cambiado;
        break;
    }
    case PasoInterEntr::Cancela:
        abre(f, [&](TfConfVarGenInterEntr& v) {
            escribeSegundos(v, segundos);
            EXPECT_EQ(tramosPesosInterEntr().value(0), cambiado);
            m_watch.expect(u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s, QMessageBox::Yes);
            road::key(Qt::Key_Escape);
            EXPECT_TRUE(road::waitFor([&v] { return !v.isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
        });
        break;
    case PasoInterEntr::SoloLectura:
        EXPECT_FALSE(antes.aceptar) << "\"SL\" disables Aceptar";
        abre(f, [&](TfConfVarGenInterEntr& v) {
            EXPECT_FALSE(v.bReestablecer->isEnabled());
            EXPECT_FALSE(v.grdTramosPesos->options().editing);
            road::keyUntil(Qt::Key_Tab, u"grdTramosPesos"_s, 20);
            road::type(segundos);
            road::key(Qt::Key_Return);
            road::key(Qt::Key_F12);
            EXPECT_TRUE(v.isVisible()) << "F12 accepts nothing";
            EXPECT_EQ(tramosPesosInterEntr(), antes.tramos);
        });
        break;
    }

    // Opened again: what the server keeps.
    const VistaInterEntr despues = abre(f, [](TfConfVarGenInterEntr&) {});
    EXPECT_EQ(despues.tramos, esperados);
    EXPECT_EQ(despues.tiempo, u"240"_s);

    cierraVentana(f, u"TfInfControlRep"_s, u"acControlRepartidores"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ConfVarGenInterEntrRoad, ::testing::ValuesIn(casosInterEntr),
                         [](const ::testing::TestParamInfo<CasoInterEntr>& info) { return std::string(info.param.name); });
