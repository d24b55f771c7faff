// The historical database window against the stand-in server: its list, the change of database
// told to the server before the session values, the short codes by the database's first date.

#include "session/TfAccHistorico.h"

#include "tests/session/ServerSession.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"

using namespace sessiontest;

namespace {

const QString historicoSeed = u"row\tCONS_SIS_LIQUIDACIONES\tV_NOM_BD=LIQ2013A\tV_DES=Primer semestre 2013\tV_SERVER=SRVH1"
                     "\tD_FEC_INI=2013-01-01T00:00:00\tD_FEC_FIN=2013-06-30T00:00:00\n"
                     "row\tCONS_SIS_LIQUIDACIONES\tV_NOM_BD=LIQ2013B\tV_DES=Segundo semestre 2013\tV_SERVER=SRVH2"
                     "\tD_FEC_INI=2013-07-01T00:00:00\tD_FEC_FIN=2013-12-31T00:00:00\n"_s;

struct Historico : ServerModules {
    Historico() : ServerModules(historicoSeed) {}

    // Opens the window, chooses the row and connects; whether the data mode changed.
    bool elige(int row)
    {
        server.clearCallLog();
        whenShown<TfAccHistorico>([row](TfAccHistorico& form) {
            form.tvAccHistorico->setFocusedRow(row);
            form.bConectar->click();
            if (form.isVisible())
                form.bCancelar->click();
        });
        return AbreAccHistorico(consultas.tbConsSisLiquidaciones);
    }
    // The values CambiaBDHistorico was called with, one entry a call.
    QStringList cambios() const
    {
        QStringList out;
        for (const auto& e : server.callLog())
            if (e.method == u"CambiaBDHistorico")
                out.append(e.detail);
        return out;
    }
};

} // namespace

TEST(TfAccHistorico, ListsTheCurrentDatabaseFirstThenTheSettlements)
{
    Historico h;
    whenShown<TfAccHistorico>([](TfAccHistorico& form) {
        const widgets::GridTableView& view = *form.tvAccHistorico;
        ASSERT_EQ(view.rowCount(), 3);
        QStringList descriptions;
        for (int i = 0; i < 3; ++i)
            descriptions.append(view.cellText(i, view.columnByField(u"V_DES"_s)));
        EXPECT_EQ(descriptions, (QStringList{u"Base de datos actual"_s, u"Primer semestre 2013"_s, u"Segundo semestre 2013"_s}));
        EXPECT_EQ(view.columns().size(), 3) << "the database and server names are hidden";
        EXPECT_TRUE(view.cellValue(0, view.columnByField(u"D_FEC_INI"_s)).isEmpty());
        EXPECT_EQ(form.AyudaTeclado(form.grAccHistorico), u"[F4] Autoajustar ancho columnas, [Intro] Conectar, [Esc] Cancelar"_s);
        EXPECT_EQ(form.AyudaTeclado(form.bConectar), u"[Intro] Conectar, [Esc] Cancelar"_s);
        EXPECT_EQ(form.AyudaTeclado(form.bCancelar), u"[Intro, Esc] Cancelar"_s);
        form.reject();
    });
    EXPECT_FALSE(AbreAccHistorico(h.consultas.tbConsSisLiquidaciones));
}

TEST(TfAccHistorico, ConnectingTellsTheServerThenSetsTheDataMode)
{
    Historico h;
    MessageBoxRecorder boxes(QMessageBox::Yes);

    EXPECT_TRUE(h.elige(1));
    EXPECT_EQ(h.cambios(), QStringList{u"LIQ2013A;SRVH1"_s});
    EXPECT_EQ(SesionActiva.BaseDatosActiva, u"LIQ2013A"_s);
    EXPECT_EQ(SesionActiva.ServidorBaseDatos, u"SRVH1"_s);
    EXPECT_FALSE(SesionActiva.UsaCodigoCorto) << "it starts on 2013-06-30, before the short codes";

    EXPECT_TRUE(h.elige(2));
    EXPECT_EQ(h.cambios(), QStringList{u"LIQ2013B;SRVH2"_s});
    EXPECT_TRUE(SesionActiva.UsaCodigoCorto) << "it starts on 2013-07-01";

    SesionActiva.UsaCodigoCorto = false;
    EXPECT_TRUE(h.elige(0)) << "back to the current database";
    EXPECT_EQ(h.cambios(), QStringList{u"ACTUAL;ACTUAL"_s});
    EXPECT_EQ(SesionActiva.BaseDatosActiva, u"ACTUAL"_s);
    EXPECT_EQ(SesionActiva.ServidorBaseDatos, u"ACTUAL"_s);
    EXPECT_TRUE(SesionActiva.UsaCodigoCorto);

    const int asked = int(boxes.boxes().size());
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(boxes.boxes()[0].text, u"¿Desea conectar a la base de datos seleccionada?"_s);
    EXPECT_EQ(boxes.boxes()[0].title, u"Confirmación"_s);
    EXPECT_FALSE(h.elige(0)) << "the database in use: closed without a question or a call";
    EXPECT_EQ(boxes.boxes().size(), asked);
    EXPECT_TRUE(h.cambios().isEmpty());
}

TEST(TfAccHistorico, NoOrAFailedCallLeavesTheDataModeAsItWas)
{
    Historico h;
    MessageBoxRecorder boxes(QMessageBox::No);
    EXPECT_FALSE(h.elige(1));
    EXPECT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(h.cambios().isEmpty());

    boxes.queue(QMessageBox::Yes);
    h.module.setRenovacionPermitida(false);
    h.consultas.tbConsSisLiquidaciones.open();
    h.server.expireAllSessions();
    EXPECT_FALSE(h.elige(1));
    EXPECT_EQ(h.cambios(), QStringList{QString()}) << "sent, and refused for the lost session";
    EXPECT_EQ(SesionActiva.BaseDatosActiva, u"ACTUAL"_s);
    EXPECT_EQ(SesionActiva.ServidorBaseDatos, u"ACTUAL"_s);
}
