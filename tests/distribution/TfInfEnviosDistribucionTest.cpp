/*
 * Drives the distribution report window on a demo server and checks its texts, its key help, the
 * rows F5 fetches and the opening of the focused shipment. VentanaDis starts the server with two
 * extra shipments, fills the local rights table and then builds and shows the form, in that order.
 * A test sets the filter controls, presses F5 through aplica() and reads the model's table through
 * albaranes(). AbridorEnviosDis records the shipments it is asked to open, and MessageBoxRecorder
 * collects the messages. The last test fills a database file by SQL up to the row limit.
 */
#include "distribution/reports/TfInfEnviosDistribucion.h"

#include "data/TfcdmConsultas.h"
#include "distribution/reports/ModeloInfEnviosDistribucion.h"
#include "distribution/reports/PaginaEstadoDis.h"
#include "distribution/reports/PaginaFechasDis.h"
#include "distribution/reports/PaginaOpcionesDis.h"
#include "distribution/reports/PaginaTipoServDis.h"
#include "base/appGlobales.h"
#include "framework/forms/AbridorEnvios.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/StoredImage.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Two shipments to distribute tomorrow at 000001, the second already delivered.
const char* const kFilasVentanaDis = R"(row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	D_FECHA=today	D_FEC_ENTR_PREVISTA=today+1	V_COD_AGE_DES=000001	V_CP_DES=28005	V_COD_TIPO_SERV=24	I_BUL=2	F_REEMBOLSO=10	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008002	D_FECHA=today	D_FEC_ENTR_PREVISTA=today+1	V_COD_AGE_DES=000001	V_CP_DES=28001	V_COD_TIPO_SERV=24	I_BUL=1	B_ANULADO=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008002	I_ID=1	V_COD_TIPO_EST=ENT	D_FEC_HORA_ALTA=todayT12:00:00	B_ULT=1
)";

// Registers its own address as the AbridorEnvios, so it must stay alive and in place while the
// window may trigger acIrEnvio. A test creates one next to its window and reads aperturas
// afterwards.
class AbridorEnviosDis : public AbridorEnvios {
public:
    AbridorEnviosDis() : m_registro(core::registerOne<AbridorEnvios*>(this)) {}
    void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura, const QString& Pestana) override
    {
        // One string per request, so that a whole opening compares at once:
        // "000001/000001/0000008001/tsEnvio" is the charged branch, the origin branch, the
        // shipment number and the tab. The opening mode is left out of it.
        aperturas.append(AgeCargo + u'/' + AgeOri + u'/' + Albaran + u'/' + Pestana);
    }
    QWidget* FormularioEnvios() const override { return nullptr; }
    QStringList aperturas;

private:
    core::Registration m_registro;
};

// The window on the demo server with its lookups; derechoEnvios: the login's right on the
// shipments' menu entry, none when empty.
struct VentanaDis {
    // baseEnFichero goes straight to the demo server. Tests that run SQL on the database file need
    // it true; the others leave it false.
    explicit VentanaDis(const QString& derechoEnvios = u"LE"_s, bool baseEnFichero = false)
        : o(QString::fromUtf8(kFilasVentanaDis), true, {}, baseEnFichero)
    {
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        // The table has to be open before the rows go in, and the rows go in before the form is
        // created below, so that the form finds its rights from the start.
        DataModules::openLocal(perfiles);
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnInfEnviosDistribucion"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        // An empty right inserts no row at all, which is a different case from a row with an
        // unknown right: the first leaves the action enabled, the second disables it.
        if (!derechoEnvios.isEmpty())
            perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnEnviosAge"_s}, {u"V_TIPO"_s, derechoEnvios}}}, true);
        form.reset(TfFormBase::Nuevo<TfInfEnviosDistribucion>());
        // The same name as in the first profile row above, which ties the form to its own right.
        form->setNomMenu(u"bbtnInfEnviosDistribucion"_s);
        form->setCaptionMenu(u"Informe de distribución"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // F5 on the window, active again after a message box.
    void aplica()
    {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The key goes to the form itself and not to the focused control, hence the wait until the
        // window is active.
        QTest::keyClick(form.get(), Qt::Key_F5);
    }
    QStringList albaranes() const
    {
        // A closed table also gives an empty list, so the result does not tell "not fetched" from
        // "no rows". The loop leaves the table's cursor at the end: locate a row again before
        // using the focused one. The numbers are sorted, so comparisons do not depend on the order
        // of the fetch.
        QStringList out;
        dataset::MemTable& t = form->Modelo().Tabla();
        if (!t.isActive())
            return out;
        for (t.first(); !t.eof(); t.next())
            out << t.value(u"V_ALBARAN"_s).toString();
        out.sort();
        return out;
    }
    QAction* irEnvio() const { return form->barmngOtros->action(u"bbtnIrEnvio"_s); }

    // The order of these members matters: the form, declared last, is destroyed first, while the
    // server and the session guard still exist.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfInfEnviosDistribucion> form;
};

} // namespace

// Checks the window as it opens, before any F5: captions, default dates, state lists, key help and
// grid columns.
TEST(TfInfEnviosDistribucionTest, LasPestanasLosTextosYLasListasAlMostrarse)
{
    VentanaDis v;
    EXPECT_EQ(v.form->windowTitle(), u"Informe de distribución"_s);
    EXPECT_GE(v.form->minimumWidth(), 756);
    EXPECT_GE(v.form->minimumHeight(), 566);
    QStringList pestanas;
    for (int i = 0; i < v.form->pcFiltros->count(); ++i)
        pestanas << v.form->pcFiltros->tabText(i);
    // The ampersands mark the keyboard mnemonics and belong to the compared text.
    EXPECT_EQ(pestanas, (QStringList{u"Rango de fechas"_s, u"Tipo &servicio"_s, u"&Estado"_s, u"Otras ta&blas"_s, u"Otr&as"_s}));
    EXPECT_EQ(v.form->Fechas()->cdeDesde->date()->date(), QDate::currentDate());
    EXPECT_EQ(v.form->Fechas()->cdeHasta->date()->date(), QDate::currentDate());
    EXPECT_GT(v.form->TiposServicio()->chlbLista()->itemCount(), 0);
    // The list of passed states offers the same codes as the list of last states, but starts
    // disabled.
    EXPECT_EQ(v.form->Estados()->chlbEstadosPaso->codes(), v.form->Estados()->chlbEstados->codes());
    EXPECT_FALSE(v.form->Estados()->chlbEstadosPaso->isEnabled());

    // The common end of the help for the filter controls; date editors and check lists put their
    // own key in front of it.
    const QString filtro = u"[F9] Ir a envío asociado, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const struct {
        const QObject* control;
        QString ayuda;
    } ayudas[] = {
        {v.form->grInfBase(), u"[F9] Ir a envío asociado, [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s},
        {v.form->Fechas()->cdeDesde, u"[F3] Buscar fecha, "_s + filtro},
        {v.form->Fechas()->cdeHasta, u"[F3] Buscar fecha, "_s + filtro},
        {v.form->TiposServicio()->chbTodas(), u"[Espacio] Marcar/Desmarcar, "_s + filtro},
        {v.form->Estados()->chlbEstados, u"[Espacio] Marcar/Desmarcar, "_s + filtro},
        {v.form->OtrasTablas()->Combo(u"cbbCargos"_s), filtro},
    };
    for (const auto& a : ayudas) {
        SCOPED_TRACE(a.control->objectName().toStdString());
        EXPECT_EQ(v.form->AyudaTeclado(a.control), a.ayuda);
    }
    const struct {
        const char* campo;
        const char* titulo;
        bool visible;
    } columnas[] = {
        {"V_COD_RUTA_DIS", "Cód. ruta distribución", true}, {"V_DES_GRUPO_RUTA_DIS", "Desc. zona distribución", true},
        {"F_COB_CLI", "Cobro cta. cliente", false},         {"D_FEC_ENTR_PREVISTA", "Fecha de servicio", true},
        {"V_CAMPO_4", nullptr, false},
    };
    for (const auto& c : columnas) {
        SCOPED_TRACE(c.campo);
        widgets::GridColumn* columna = v.form->grdInfBase()->columnByField(QString::fromUtf8(c.campo));
        // A missing column ends the whole test here, before the pointer is used below.
        ASSERT_NE(columna, nullptr);
        // A null title means that the caption is not checked, as for V_CAMPO_4, where the
        // visibility alone counts.
        if (c.titulo) {
            EXPECT_EQ(columna->caption(), QString::fromUtf8(c.titulo));
        }
        EXPECT_EQ(columna->isVisible(), c.visible);
    }
    // Hidden columns are found by field too, so adding or removing a column of the grid calls for
    // a new count here.
    EXPECT_EQ(v.form->grdInfBase()->columns().size(), 92);
}

// One window goes through all the steps, so each fetch starts from the filters that the previous
// one left.
TEST(TfInfEnviosDistribucionTest, F5ListaLosEnviosDeLaAgenciaEIrAEnvioAbreElEnfocado)
{
    VentanaDis v;
    AbridorEnviosDis abridor;
    MessageBoxRecorder cajas;
    // Today: the demo's shipments due today.
    v.aplica();
    EXPECT_EQ(v.albaranes(), (QStringList{u"0000000901"_s, u"0000000902"_s, u"0000000903"_s, u"0000000904"_s, u"0000000951"_s,
                                          u"0000000952"_s, u"0000000953"_s}));
    const core::DateTime manana = core::DateTime::fromDate(QDate::currentDate().addDays(1));
    // Both ends on the same day select that whole day: the range includes its limits.
    v.form->Fechas()->cdeDesde->setDate(manana);
    v.form->Fechas()->cdeHasta->setDate(manana);
    v.aplica();
    EXPECT_EQ(v.albaranes(), (QStringList{u"0000008001"_s, u"0000008002"_s}));
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(v.form->Modelo().TextoFecha(), u"Fecha servicio"_s);
    EXPECT_EQ(v.form->Modelo().TextoDesde(), v.form->Fechas()->cdeDesde->lineEdit()->text());

    dataset::MemTable& t = v.form->Modelo().Tabla();
    // albaranes() left the cursor past the last row, so the shipment has to be focused again
    // before the action reads it.
    ASSERT_TRUE(t.locate(u"V_ALBARAN"_s, core::Variant(u"0000008001"_s)));
    v.form->accion(u"acIrEnvio"_s)->trigger();
    EXPECT_EQ(abridor.aperturas, QStringList{u"000001/000001/0000008001/tsEnvio"_s});

    // The last state, and a passed state without marks: refused, the rows stay.
    v.form->Estados()->chbTodosEstados->setChecked(false);
    // ENT is the last state of 0000008002 alone; 0000008001 has no state row and drops out.
    v.form->Estados()->chlbEstados->setItemChecked(v.form->Estados()->chlbEstados->indexOfCode(u"ENT"_s), true);
    v.aplica();
    EXPECT_EQ(v.albaranes(), QStringList{u"0000008002"_s});
    // click() toggles the box, and the second click further down takes it back.
    v.form->Estados()->chbHayaPasado->click();
    v.aplica();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar al menos un estado"_s});
    EXPECT_EQ(cajas.boxes().value(0).title, u"Error"_s);
    EXPECT_EQ(v.albaranes(), QStringList{u"0000008002"_s});

    // By the date of the last state: the demo's own shipments of today come too.
    v.form->Estados()->chbHayaPasado->click();
    v.form->Estados()->chbTodosEstados->setChecked(true);
    v.form->Fechas()->rbAltaUltEstado->setChecked(true);
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    v.form->Fechas()->cdeDesde->setDate(hoy);
    v.form->Fechas()->cdeHasta->setDate(hoy);
    v.aplica();
    // The recorder is not cleared in between, so the one earlier message proves that this fetch
    // added none.
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar al menos un estado"_s});
    EXPECT_TRUE(v.albaranes().contains(u"0000000911"_s)); // not due today, its state is today's
    // Due tomorrow, yet listed for today, because its state row is dated today at 12:00.
    EXPECT_TRUE(v.albaranes().contains(u"0000008002"_s));
    EXPECT_FALSE(v.albaranes().contains(u"0000008001"_s)); // no state at all
    EXPECT_EQ(v.form->Modelo().TextoFecha(), u"Fec. últ. estado"_s);
}

// The right on the shipments' menu entry decides the state of the action in this window. LE, SL
// and no row at all leave it enabled, NV disables and hides it, and an unknown XX disables it but
// keeps it visible.
TEST(TfInfEnviosDistribucionTest, IrAEnvioSigueElDerechoDeLaVentanaDeEnvios)
{
    const struct {
        const char* derecho;
        bool habilitado;
        bool visible;
    } casos[] = {{"LE", true, true}, {"SL", true, true}, {"NV", false, false}, {"XX", false, true}, {"", true, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.derecho);
        // A new window for each case, since the right is put in place before the form is built.
        VentanaDis v(QString::fromUtf8(c.derecho));
        EXPECT_EQ(v.irEnvio()->isEnabled(), c.habilitado);
        EXPECT_EQ(v.irEnvio()->isVisible(), c.visible);
        EXPECT_EQ(v.form->accion(u"acIrEnvio"_s)->isEnabled(), c.habilitado);
    }
}

// Pins the edge of the limit: 59999 rows pass silently, and one more brings the notice.
TEST(TfInfEnviosDistribucionTest, CincuentaYNueveMilNovecientasNoventaYNueveFilasNoAvisanYSesentaMilAvisanDelTope)
{
    VentanaDis v(u"LE"_s, true);
    const QString base = v.o.server->databaseFile();
    testsupport::storedExec(base, testsupport::manyShipmentsSql(59999, QDate(2024, 5, 1)));
    // The window searches by service date unless told otherwise, so the generated shipments get
    // theirs from D_FECHA. The pattern spares the demo's own shipments and the two extra ones,
    // whose numbers start with 0.
    testsupport::storedExec(base, u"UPDATE ENVIOS SET D_FEC_ENTR_PREVISTA = D_FECHA WHERE V_ALBARAN LIKE '8%'"_s);
    v.form->Fechas()->cdeDesde->setDate(core::DateTime::fromDate(QDate(2024, 5, 1)));
    v.form->Fechas()->cdeHasta->setDate(core::DateTime::fromDate(QDate(2024, 5, 1)));
    {
        MessageBoxRecorder cajas;
        v.aplica();
        EXPECT_EQ(v.form->Modelo().Tabla().recordCount(), 59999);
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
    }
    // Copies the date of the first generated shipment, so that the new row falls on the same day:
    // 59999 + 1 = 60000.
    testsupport::storedExec(base, u"INSERT INTO ENVIOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, D_FECHA, D_FEC_ENTR_PREVISTA, "
                                  "V_COD_AGE_DES, B_ANULADO) SELECT '000001', '000001', '8000060000', D_FECHA, D_FECHA, '000001', 0 "
                                  "FROM ENVIOS WHERE V_ALBARAN = '8000000001'"_s);
    MessageBoxRecorder cajas;
    v.aplica();
    // Reaching 60000 is enough for the notice, and the fetched rows stay in the table beside it.
    EXPECT_EQ(v.form->Modelo().Tabla().recordCount(), 60000);
    EXPECT_EQ(cajas.texts(), QStringList{u"Se ha excedido el número máximo de registros a consultar (60000). Por favor, aplique un filtro más restrictivo"_s});
    EXPECT_EQ(cajas.boxes().value(0).title, u"Información"_s);
}
