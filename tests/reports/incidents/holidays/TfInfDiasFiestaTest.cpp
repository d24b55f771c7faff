// The holidays report: its fragment byte for byte, and the window on the demo over HTTP, logged in
// at the demo branch and at Agencia Norte, each seeing its own holidays.
#include "reports/incidents/holidays/TfInfDiasFiesta.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "framework/forms/PaginaRangoFechas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QUuid>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The day that many days from today as eight digits without separators, the form the fragment
// quotes: for 5 March 2024, dia(0) is "20240305" and dia(14) is "20240319".
QString dia(int desdeHoy)
{
    return QDate::currentDate().addDays(desdeHoy).toString(u"yyyyMMdd"_s);
}

// The holidays window opened for a given user and branch. The constructor logs in, fills the
// session, grants the menu right and only then creates and shows the form, since the form loads
// today's holidays on opening and needs the branch by then.
struct VentanaDiasFiesta {
    explicit VentanaDiasFiesta(const char* usuario, const char* agencia) : o(QString(), true)
    {
        // Login returns its results through these variables. Only the error text is used, in the
        // failure message.
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipo, v, url, e;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        // Set before Login, so that the login is made under a client id of its own.
        o.d->client.Message->setClientId(QUuid::createUuid());
        EXPECT_TRUE(o.d->client.ServicioLogin()->Login(QString::fromLatin1(usuario), u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s,
                                                       u"127.0.0.1"_s, false, QString(), perfil, cod, nom, age, cr, tipo, multi, v, url,
                                                       dias, duracion, demo, e))
            << usuario << ": " << e.toStdString();
        // The login's results are not copied into the session here, so user and branch are written
        // by hand; the branch passed in has to be the one the user belongs to.
        SesionActiva.CodUsuario = QString::fromLatin1(usuario);
        SesionActiva.CodAgencia = QString::fromLatin1(agencia);
        SesionActiva.TipoUsuario = u"1"_s;
        // The profile table gets a single row, the "LE" right for this menu entry. Its V_NOM_MENU
        // must be the same name setNomMenu receives below, or the right would belong to another
        // entry.
        DataModules::openLocal(o.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnDiasFiesta"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        form.reset(TfFormBase::Nuevo<TfInfDiasFiesta>());
        form->setNomMenu(u"bbtnDiasFiesta"_s);
        form->setCaptionMenu(u"Días de Fiesta"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // "agency description kind" of each row the grid shows, in its order.
    QStringList filas() const
    {
        // Reads the text the cells display, so the kind of holiday appears in words, as in "000001
        // Fiesta local / Cierre total delegación". Columns are found by field name and do not
        // depend on their position.
        widgets::GridTableView* vista = form->grdInfBase();
        const widgets::GridColumn* tipo = vista->columnByField(u"B_TIPO_FIES"_s);
        const widgets::GridColumn* des = vista->columnByField(u"V_DES"_s);
        const widgets::GridColumn* age = vista->columnByField(u"V_COD_AGE"_s);
        QStringList out;
        for (int i = 0; i < vista->rowCount(); ++i)
            out << vista->cellText(i, age) + u' ' + vista->cellText(i, des) + u" / "_s + vista->cellText(i, tipo);
        return out;
    }
    // Takes offsets in days from today, so rango(-30, 30) covers 61 days with both ends. It fills
    // the date boxes only; the tests press the filter button afterwards to load the rows.
    void rango(int desde, int hasta)
    {
        const QDate hoy = QDate::currentDate();
        form->Fechas()->cdeDesde->setDate(core::DateTime::fromDate(hoy.addDays(desde)));
        form->Fechas()->cdeHasta->setDate(core::DateTime::fromDate(hoy.addDays(hasta)));
    }

    // Destroyed from the bottom up: the form goes while the server still exists, and the session
    // guard goes last.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfInfDiasFiesta> form;
};

} // namespace

TEST(TfInfDiasFiesta, TheFragmentIsTheRangeBothEndsIncludedInDateOrder)
{
    const QDate hoy = QDate::currentDate();
    // A range that runs backwards is neither swapped nor refused: it gives a fragment that no date
    // can meet, and no message. A missing end gives one message, whichever end it is.
    const struct {
        const char* que;
        std::optional<QDate> desde, hasta;
        QString fragmento;
        int mensajes;
    } casos[] = {
        {"one day", hoy, hoy, u" where D_FECHA >= '%1' and D_FECHA <= '%1' order by D_FECHA"_s.arg(dia(0)), 0},
        {"two weeks", hoy, hoy.addDays(14), u" where D_FECHA >= '%1' and D_FECHA <= '%2' order by D_FECHA"_s.arg(dia(0), dia(14)), 0},
        {"backwards", hoy.addDays(7), hoy, u" where D_FECHA >= '%1' and D_FECHA <= '%2' order by D_FECHA"_s.arg(dia(7), dia(0)), 0},
        {"no from", std::nullopt, hoy, QString(), 1},
        {"no to", hoy, std::nullopt, QString(), 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        FiltroInfDiasFiesta f;
        f.desde = c.desde;
        f.hasta = c.hasta;
        const QueryFragment q = ConsultaInfDiasFiesta(f);
        EXPECT_EQ(q.messages().size(), c.mensajes);
        // With a message expected, the fragment is not compared. The value(0) calls return an
        // empty message if there is none, so a wrong count fails the test without stopping it.
        if (c.mensajes) {
            EXPECT_EQ(q.messages().value(0).text, u"Debe indicar un rango de fechas"_s);
            EXPECT_EQ(q.messages().value(0).caption, u"Información"_s);
        } else {
            EXPECT_EQ(q.text(), c.fragmento);
        }
    }
}

TEST(TfInfDiasFiesta, EachBranchListsItsOwnHolidaysFromTodayOnOpening)
{
    {
        // This block ends before the second branch logs in: both windows write the same
        // SesionActiva, so the first and its guard must be gone by then.
        VentanaDiasFiesta v("DEMO", "000001");
        EXPECT_EQ(v.form->windowTitle(), u"Informe de fiestas en delegación"_s);
        EXPECT_EQ(v.filas(), QStringList{u"000001 Fiesta local / Cierre total delegación"_s}) << "today's on opening";
        v.rango(0, 14);
        v.form->bbtnAplicarFiltroClick();
        EXPECT_EQ(v.filas(), (QStringList{u"000001 Fiesta local / Cierre total delegación"_s,
                                          u"000001 Fiesta patronal / Cierre total delegación"_s,
                                          u"000001 Cierre por inventario / Cierre total delegación"_s,
                                          u"000001 Fiestas de Puebla del Río / Cierre parcial reparto localidad"_s}));
        // Both ends are filled, so the range is accepted and simply finds nothing, unlike the
        // missing date further down, which brings up the message.
        v.rango(7, 0);
        v.form->bbtnAplicarFiltroClick();
        EXPECT_TRUE(v.filas().isEmpty()) << "a range that ends before it starts";

        MessageBoxRecorder cajas;
        // Empties the "from" box; "to" keeps its date, so one missing end is enough for the
        // message.
        v.form->Fechas()->cdeDesde->setDate(std::nullopt);
        v.form->bbtnAplicarFiltroClick();
        EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar un rango de fechas"_s});
    }
    VentanaDiasFiesta norte("NOR01", "000002");
    // Wider than the 0 to 14 days in which the first branch listed four holidays, so their absence
    // here comes from the branch and not from the dates.
    norte.rango(-30, 30);
    norte.form->bbtnAplicarFiltroClick();
    EXPECT_EQ(norte.filas(), QStringList{u"000002 Fiesta de Agencia Norte / Cierre total delegación"_s});
}

// The columns' captions and the key help of the date boxes are the system's own.
TEST(TfInfDiasFiesta, TheTextsAreTheSystemsOwn)
{
    VentanaDiasFiesta v("DEMO", "000001");
    widgets::GridTableView* vista = v.form->grdInfBase();
    // One text for both date boxes: the help does not tell "from" and "to" apart.
    const QString teclas = u"[F3] Buscar fecha, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const struct {
        const char* que;
        QString texto;
        QString esperado;
    } casos[] = {
        {"D_FECHA", vista->columnByField(u"D_FECHA"_s)->caption(), u"Fecha"_s},
        {"V_COD_AGE", vista->columnByField(u"V_COD_AGE"_s)->caption(), u"Agencia"_s},
        {"V_DES", vista->columnByField(u"V_DES"_s)->caption(), u"Descripción"_s},
        {"B_PERMANENTE", vista->columnByField(u"B_PERMANENTE"_s)->caption(), u"Permanente"_s},
        {"B_TIPO_FIES", vista->columnByField(u"B_TIPO_FIES"_s)->caption(), u"Tipo fiesta"_s},
        {"from's help", v.form->AyudaTeclado(v.form->Fechas()->cdeDesde), teclas},
        {"to's help", v.form->AyudaTeclado(v.form->Fechas()->cdeHasta), teclas},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(c.texto, c.esperado);
    }
}
