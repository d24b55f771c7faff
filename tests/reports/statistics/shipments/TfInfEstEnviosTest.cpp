// The shipment statistics window over the real HTTP channel: its quoted texts, F5 for each
// grouping with the shipments' columns it hides, the footers with a comma, "Ver medias", the
// refusals (a refused run keeps the last grouping's rows and layout), both charts with five and
// six branches, "Ir a envío" and the three prints read back from their PDF, one with a grid filter.
#include "reports/statistics/shipments/TfInfEstEnvios.h"

#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmReports.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/GraficoEstadistica.h"
#include "framework/forms/NivelEnviosEstadistica.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/shipments/ModeloInfEstEnvios.h"
#include "reports/statistics/shipments/PaginasInfEstEnvios.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using testsupport::esperaEnTexto;
using testsupport::textoImpreso;

namespace {

// Shipments of March 2026 between the demo's branches 000001, 000002 and 000012; 0000009203 is
// local; 0000009201 has an unresolved incident.
const char* const kEnviosEst = R"(row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009201	D_FECHA=2026-03-02T00:00:00	V_COD_AGE_DES=000002	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	I_BUL=1	F_PESO_ORI=2.5	F_REEMBOLSO=10	F_PORTE_DEB=0	V_FRANJA_HORARIA=M	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009202	D_FECHA=2026-03-03T00:00:00	V_COD_AGE_DES=000002	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	I_BUL=2	F_PESO_ORI=4	F_REEMBOLSO=0	F_PORTE_DEB=5	V_FRANJA_HORARIA=T	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009203	D_FECHA=2026-03-04T00:00:00	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	V_TIPO_ENV=L	I_BUL=3	F_PESO_ORI=1	F_REEMBOLSO=0	F_PORTE_DEB=0	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000009204	D_FECHA=2026-03-03T00:00:00	V_COD_AGE_DES=000012	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	I_BUL=4	F_PESO_ORI=10	F_REEMBOLSO=20	F_PORTE_DEB=0	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000009205	D_FECHA=2026-03-05T00:00:00	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	V_TIPO_ENV=R	I_BUL=1	F_PESO_ORI=0.5	F_REEMBOLSO=0	F_PORTE_DEB=0	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000012	V_COD_AGE_ORI=000012	V_ALBARAN=0000009206	D_FECHA=2026-03-04T00:00:00	V_COD_AGE_DES=000012	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	I_BUL=2	F_PESO_ORI=3	F_REEMBOLSO=0	F_PORTE_DEB=0	B_ANULADO=0
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009201	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=0	D_FEC_HORA_ALTA=2026-03-02T12:00:00
)";

// Stands in for the shipments window: it registers itself as the `AbridorEnvios` on construction
// and only notes what it is asked to open. The registration is a member, so the opener must be a
// live local for as long as the test triggers "Ir a envío".
class AbridorEnviosEst : public AbridorEnvios {
public:
    AbridorEnviosEst() : m_registro(core::registerOne<AbridorEnvios*>(this)) {}
    void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura modo, const QString& Pestana) override
    {
        // One line per opening, charge/origin/number/tab, as in
        // "000002/000002/0000009205/tsEnvio". Any mode other than `moaEnvio` leaves a trailing
        // "?", so a wrong mode fails the same string comparison as a wrong key.
        aperturas.append(AgeCargo + u'/' + AgeOri + u'/' + Albaran + u'/' + Pestana + (modo == TModoApertura::moaEnvio ? u"" : u"?"));
    }
    QWidget* FormularioEnvios() const override { return nullptr; }
    QStringList aperturas;

private:
    core::Registration m_registro;
};

// The program's numbers are Spanish, as its start makes them.
struct LocaleEst {
    // Changes the default of the whole process, so figures formatted with the default locale get a
    // decimal comma, as in "66,67 %".
    LocaleEst() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    ~LocaleEst() { QLocale::setDefault(antes); }
    // Filled before the constructor's body runs, so it holds the default locale from before the
    // change; the destructor puts that one back for the tests that follow.
    const QLocale antes;
};

// Everything a test needs for the window to run: Spanish numbers, the session, a demo server
// seeded with the shipments, a logged-in client and the window itself, shown with its dates set.
// Tests then drive it through `aplica` and read the grid back as text with `maestro`, `pie` and
// `columnasVisibles`.
struct VentanaEst {
    // `extra` is appended to the seed text as it is, so it must use the same tab-separated `row`
    // lines, each ending in a newline.
    explicit VentanaEst(const QString& extra = QString()) : o(QString::fromUtf8(kEnviosEst) + extra, true)
    {
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tip, v, url, e;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        o.d->client.Message->setClientId(QUuid::createUuid());
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor. A failed login therefore shows its error text here and the
        // construction goes on.
        EXPECT_TRUE(o.d->client.ServicioLogin()->Login(u"ADM01"_s, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false,
                                                       QString(), perfil, cod, nom, age, cr, tip, multi, v, url, dias, duracion, demo, e))
            << e.toStdString();
        // The values the login hands back stay in local variables, so the global session is filled
        // by hand with the user and branch the window is to run as.
        SesionActiva.CodUsuario = u"ADM01"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodCentroRegional = u"000001"_s;
        SesionActiva.TipoUsuario = u"3"_s;
        // Profile rows written straight into the client's table. The first has the menu name given
        // to the form below, and both are in place before the window is created, so whatever it
        // reads from them while being built is there.
        DataModules::openLocal(o.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnInfEstEnvios"_s}, {u"V_TIPO"_s, u"LE"_s}},
                                                        {{u"V_NOM_MENU"_s, u"bbtnEnviosAge"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        form.reset(TfFormBase::Nuevo<TfInfEstEnvios>());
        form->setNomMenu(u"bbtnInfEstEnvios"_s);
        form->setCaptionMenu(u"Estadística de envíos"_s);
        form->show();
        // The window must really be on screen before keys are sent to it or the visibility of its
        // parts is checked.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The range holds all the seeded shipments, dated from 2 to 5 March, so no row of the
        // expected figures is lost to the dates.
        form->Fechas()->cdeDesde->setDate(core::DateTime::fromDate(QDate(2026, 3, 2)));
        form->Fechas()->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 3, 9)));
    }
    // Chooses the grouping and runs the query as a user would, with F5 in the window, so the
    // shortcut, the checks on the filter and the fetch are all exercised. It does not look at the
    // outcome; the caller checks the message boxes and the grid.
    void aplica(AgrupacionEstEnvios agrupacion)
    {
        // The enumeration's value is used as the button's index, so its order must match the
        // buttons: charge, origin, destination.
        form->Resultados()->rgAgr->setItemIndex(int(agrupacion));
        form->activateWindow();
        // `QApplication::focusWidget()` belongs to the active window, so the window has to be
        // active before the key's target is chosen.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The key goes to the focused control, as real typing does, and to the form itself when
        // nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_F5);
    }
    // The cells of the fields per master row as the grid shows them; "-" while closed.
    QString maestro(std::initializer_list<const char*> campos = {"V_COD_AGE", "I_ENVIOS", "I_TOTAL_ENVIOS", "CF_POR_SEL"}) const
    {
        // A closed table gives "-", which tells "nothing fetched" apart from the empty string of
        // an open table without rows.
        dataset::MemTable& t = form->Modelo().Maestro();
        if (!t.isActive())
            return u"-"_s;
        // The cells are read from the view and not from the dataset, so the comparison covers the
        // display format too: decimals, comma and percent sign.
        widgets::GridTableView& vista = *form->grdInfBase();
        QStringList out;
        // Cells are joined with "/" and rows with a space, as in "000001/2/3/66,67 %
        // 000002/2/2/100,00 %". The count comes from the dataset and the cells from the view by
        // row index, so both must have the same number of rows.
        for (int fila = 0; fila < t.recordCount(); ++fila) {
            QStringList celdas;
            for (const char* campo : campos)
                celdas << vista.cellText(fila, vista.columnByField(QString::fromUtf8(campo)));
            out << celdas.join(u'/');
        }
        return out.join(u' ');
    }
    // The footer's text as drawn, with its prefix and format, such as "Media: 88,89 %".
    QString pie(const char* campo) const { return form->grdInfBase()->footerSummaryText(form->grdInfBase()->columnByField(QString::fromUtf8(campo))); }
    // Field names of the visible columns in the order the view lists them, so a comparison with a
    // list checks the order as well.
    QStringList columnasVisibles(const widgets::GridTableView* vista) const
    {
        QStringList out;
        for (const widgets::GridColumn* c : vista->columns())
            if (c->isVisible())
                out << c->fieldName();
        return out;
    }

    // The order of the members matters. They are destroyed from last to first, so the window goes
    // before the server and client it works with, then the session guard, and the locale last.
    LocaleEst locale;
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfInfEstEnvios> form;
};

// Title and text of each box in the order shown, as in "Error: Debe indicar al menos un estado",
// so one comparison checks the kind of message, its wording, the number of boxes and their order.
QStringList cajasVistas(const MessageBoxRecorder& cajas)
{
    QStringList vistas;
    for (const MessageBoxRecorder::Box& b : cajas.boxes())
        vistas << b.title + u": "_s + b.text;
    return vistas;
}

} // namespace

// Compares fixed texts only, before any query is run. The column captions are therefore the
// initial ones: "Código agencia" becomes "Código agencia cargo" and so on once a grouping has been
// applied.
TEST(TfInfEstEnviosTest, TheQuotedCaptionsAndKeyHelp)
{
    VentanaEst v;
    TfInfEstEnvios& f = *v.form;
    const TipoEnvioDiasEntrega& tipos = f.OtrasTablas()->Tipos();
    const auto columna = [&](widgets::GridTableView* vista, const char* campo) { return vista->columnByField(QString::fromUtf8(campo))->caption(); };
    // Finds a combo's label through the buddy link, so it also proves that the label is tied to
    // the right control. Without such a label it returns an empty string, and the comparison below
    // fails.
    const auto etiqueta = [&](PaginaCombosEstEnvios* p, ComboEstEnvios c) {
        for (QLabel* l : p->findChildren<QLabel*>())
            if (l->buddy() == p->Combo(c))
                return l->text();
        return QString();
    };
    // The tail shared by the help of the controls from which F5 applies the filter. The list of
    // passed states and the client limit have a help of their own without F5, and are written out
    // in full.
    const QString f5 = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // Pairs of text seen and text expected. The ampersands are Qt's keyboard mnemonics and the
    // blanks around the group titles belong to the text, so both are compared literally.
    const struct {
        QString visto;
        QString esperado;
    } textos[] = {
        {f.windowTitle(), u"Estadística de envíos"_s},
        {f.pcRangoFechas->tabText(0), u"Rango de fechas"_s},
        {f.Fechas()->rgBusqFecha->title(), u" Buscar por fecha de "_s},
        {f.Fechas()->rgBusqFecha->button(0)->text(), u"Tránsito"_s},
        {f.Fechas()->rgBusqFecha->button(1)->text(), u"Entrega"_s},
        {f.pcRangoAgencias->tabText(0), u"&Cargo"_s},
        {f.pcRangoAgencias->tabText(1), u"&Origen"_s},
        {f.pcRangoAgencias->tabText(2), u"Desti&no"_s},
        {f.pcRangoAgencias->tabText(3), u"Tipo &servicio"_s},
        {f.pcRangoAgencias->tabText(4), u"&Estado"_s},
        {f.pcRangoAgencias->tabText(5), u"&Incidencias"_s},
        {f.pcRangoAgencias->tabText(6), u"Otr&as"_s},
        {f.pcRangoAgencias->tabText(7), u"Otras &tablas"_s},
        {f.pcAgrupar->tabText(0), u"Resultados"_s},
        {f.Resultados()->rgAgr->title(), u" Agrupar por: "_s},
        {f.Resultados()->rgAgr->button(0)->text(), u"Agencias cargo"_s},
        {f.Resultados()->rgAgr->button(1)->text(), u"Agencias origen"_s},
        {f.Resultados()->rgAgr->button(2)->text(), u"Agencias destino"_s},
        {f.Resultados()->chbVerMedias->text(), u"Ver medias"_s},
        {f.Cargo()->chbTodas()->text(), u"Todas"_s},
        {f.TipoServ()->chbTodas()->text(), u"Todos"_s},
        {f.Cargo()->findChild<QGroupBox*>(u"gbClientes"_s)->title(), u" Filtro de clientes "_s},
        {f.Estado()->findChild<QLabel*>(u"lbEstadoUlt"_s)->text(), u"Último estado"_s},
        {f.Estado()->chbTodas()->text(), u"Todos"_s},
        {f.Estado()->chbEstadoPasado->text(), u"Haya pasado por"_s},
        {f.Estado()->chbEstadoNoPasado->text(), u"No haya pasado por"_s},
        {f.Incidencias()->chbTodas()->text(), u"Todas"_s},
        {f.Incidencias()->findChild<QGroupBox*>(u"gbEstadoIncidencias"_s)->title(), u" Estado de las incidencias "_s},
        {f.Incidencias()->chbResueltas->text(), u"Resueltas"_s},
        {f.Incidencias()->chbSinResolver->text(), u"Sin resolver"_s},
        {etiqueta(f.Otras(), ComboEstEnvios::Sabado), u"Sábado"_s},
        {etiqueta(f.Otras(), ComboEstEnvios::TecleDes), u"Tecleado en destino"_s},
        {etiqueta(f.Otras(), ComboEstEnvios::CobCte), u"Cob. Cte."_s},
        {etiqueta(f.OtrasTablas(), ComboEstEnvios::Seguimto), u"Con seguimiento"_s},
        {etiqueta(f.OtrasTablas(), ComboEstEnvios::Grave), u"Grave"_s},
        {etiqueta(f.OtrasTablas(), ComboEstEnvios::TrazabilidadRep), u"Con trazabilidad de repartidor"_s},
        {etiqueta(f.OtrasTablas(), ComboEstEnvios::Rec), u"Viene de recogida"_s},
        {f.OtrasTablas()->findChild<QGroupBox*>(u"gbTipoEnvio"_s)->title(), u" Tipo de envío "_s},
        {tipos.chbLocal->text(), u"Local"_s},
        {f.grlInfBase()->caption(), u"Tabla"_s},
        {f.Grafico().grlInfBaseGraf()->caption(), u"Gráfico Totales"_s},
        {f.Grafico().nivelConjunto(0)->caption(), u"Gráfico medias"_s},
        {f.Envios().Barra()->action(u"bbtnVerGrafico"_s)->text(), u"Ver gráfico"_s},
        {f.Envios().Barra()->action(u"bbtnConfPagina"_s)->text(), u"Configuración de página"_s},
        {f.Envios().Barra()->action(u"bbtnVistaPrevia"_s)->text(), u"Vista previa de la impresión"_s},
        {f.Envios().Barra()->action(u"bbtnConfigDoc"_s)->text(), u"Configuración del documento"_s},
        {f.Envios().Barra()->action(u"bbtnEnvios"_s)->text(), u"Ir a envío"_s},
        {f.Envios().Barra()->objectName(), u"barGraficos"_s},
        {columna(f.grdInfBase(), "V_COD_AGE"), u"Código agencia"_s},
        {columna(f.grdInfBase(), "LV_NOM_AGE"), u"Nombre agencia"_s},
        {columna(f.grdInfBase(), "I_TOTAL_BULTOS"), u"Total bultos"_s},
        {columna(f.grdInfBase(), "F_TOTAL_PORTE_DEB"), u"Total porte debido"_s},
        {columna(f.grdInfBase(), "F_MEDIA_PORTE_DEB"), u"Media porte debido"_s},
        {columna(f.grdInfBase(), "I_ENVIOS"), u"Envíos seleccionados"_s},
        {columna(f.grdInfBase(), "I_TOTAL_ENVIOS"), u"Total envíos"_s},
        {columna(f.grdInfBase(), "CF_POR_SEL"), u"Porc. de seleccionados"_s},
        {columna(f.grdInfBaseDetalle, "V_NOM_AGE_ORI"), u"Nombre agencia origen"_s},
        {columna(f.grdInfBaseDetalle, "V_ENVIO"), u"Envío"_s},
        {columna(f.grdInfBaseDetalle, "D_FECHA"), u"Fecha alta"_s},
        {columna(f.grdInfBaseDetalle, "V_COD_TIPO_EST"), u"Último estado"_s},
        {columna(f.grdInfBaseDetalle, "V_FRANJA_HORARIA"), u"Franja horaria"_s},
        {columna(f.grdInfBaseDetalle, "SD_HORA_ENV_INI"), u"Horario concertado inicio"_s},
        {columna(f.grdInfBaseDetalle, "SD_HORA_ENV_FIN"), u"Horario concertado fin"_s},
        {columna(f.grdInfBaseDetalle, "V_COD_REP"), u"Repartidor"_s},
        {f.AyudaTeclado(f.Fechas()->cdeDesde), u"[F3] Buscar fecha, "_s + f5},
        {f.AyudaTeclado(f.Estado()->chbEstadoPasado), u"[Espacio] Marcar/Desmarcar, "_s + f5},
        {f.AyudaTeclado(f.Resultados()->chbVerMedias), u"[Espacio] Marcar/Desmarcar, "_s + f5},
        {f.AyudaTeclado(f.Estado()->chlbEstadoPasado), u"[Espacio] Marcar/Desmarcar, [Esc] Cerrar"_s},
        {f.AyudaTeclado(f.Cargo()->edCliHasta), u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {f.AyudaTeclado(f.OtrasTablas()->Combo(ComboEstEnvios::Grave)), f5},
    };
    for (const auto& t : textos)
        EXPECT_EQ(t.visto, t.esperado);
    EXPECT_EQ(f.Otras()->Combos().size(), 11);
    EXPECT_EQ(f.OtrasTablas()->Combos().size(), 8);
    for (PaginaCombosEstEnvios* p : {f.Otras(), f.OtrasTablas()})
        for (const auto& [c, cbb] : p->Combos()) {
            // Fatal, since the three items are read by index right after it.
            ASSERT_EQ(cbb->count(), 3);
            EXPECT_EQ(cbb->itemText(0) + u'|' + cbb->itemText(1) + u'|' + cbb->itemText(2), u"Todos|Sí|No"_s);
            EXPECT_EQ(cbb->currentIndex(), 0);
        }
    EXPECT_EQ(f.Estado()->chlbEstadoPasado->codes(), f.Estado()->chlbLista()->codes()) << "the passed states are the last-state list's";
    // The average columns start hidden; "Ver medias" is what shows them.
    for (const char* campo : {"F_MEDIA_BULTOS", "F_MEDIA_PESO", "F_MEDIA_REEMB", "F_MEDIA_PORTE_DEB"})
        EXPECT_FALSE(f.grdInfBase()->columnByField(QString::fromUtf8(campo))->isVisible()) << campo;
}

// Links between controls that work without a query: a box that enables a list, two boxes that
// exclude each other, and a combo that disables another.
TEST(TfInfEstEnviosTest, TheBoxesFollowEachOther)
{
    VentanaEst v;
    TfInfEstEnvios& f = *v.form;
    PaginaEstadoEstEnvios& estado = *f.Estado();
    EXPECT_FALSE(estado.chlbEstadoPasado->isEnabled());
    estado.chbEstadoPasado->click();
    EXPECT_TRUE(estado.chlbEstadoPasado->isEnabled());
    // Ticking the second box unticks the first, yet the list stays enabled because one of the two
    // is still on. It is disabled again only when both are off.
    estado.chbEstadoNoPasado->click();
    EXPECT_FALSE(estado.chbEstadoPasado->isChecked()) << "one of the two";
    EXPECT_TRUE(estado.chlbEstadoPasado->isEnabled());
    estado.chbEstadoNoPasado->click();
    EXPECT_FALSE(estado.chlbEstadoPasado->isEnabled());
    QComboBox* seguimiento = f.OtrasTablas()->Combo(ComboEstEnvios::Seguimto);
    QComboBox* grave = f.OtrasTablas()->Combo(ComboEstEnvios::Grave);
    // Index 2 is "No" and index 1, set below, is "Sí".
    seguimiento->setCurrentIndex(2);
    EXPECT_FALSE(grave->isEnabled()) << "\"Grave\" waits while there is no follow-up";
    seguimiento->setCurrentIndex(1);
    EXPECT_TRUE(grave->isEnabled());
    EXPECT_FALSE(f.Cargo()->edCliHasta->isEnabled());
    // The client limit is editable only while the box for all the clients is off.
    f.Cargo()->chbCli->setChecked(false);
    EXPECT_TRUE(f.Cargo()->edCliHasta->isEnabled());
}

// Runs the three groupings one after another in the same window, so each run must also undo the
// layout of the one before: the branch columns hidden last time have to come back.
TEST(TfInfEstEnviosTest, EachGroupingFetchesItsRowsAndHidesItsBranchInTheShipments)
{
    VentanaEst v;
    MessageBoxRecorder cajas;
    TfInfEstEnvios& f = *v.form;
    const QStringList todas{u"V_COD_AGE_CARGO"_s, u"V_NOM_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_NOM_AGE_ORI"_s, u"V_COD_AGE_DES"_s,
                            u"V_NOM_AGE_DES"_s};
    // The branch columns without the pair of the given code. `mid(5)` cuts "V_COD", so
    // "V_COD_AGE_CARGO" gives "_AGE_CARGO" and with it the name column "V_NOM_AGE_CARGO".
    const auto sin = [&](const QString& cod) {
        QStringList c = todas;
        c.removeAll(cod);
        c.removeAll(u"V_NOM"_s + cod.mid(5));
        return c;
    };
    // Each master cell group is branch, selected, total and percentage. The local shipment
    // 0000009203 counts in the totals but is not selected, so by charge 000001 has 2 of 3, or
    // 66,67 %. By destination it has 9203 and 9205, so 1 of 2, or 50,00 %.
    const struct {
        AgrupacionEstEnvios agrupacion;
        const char* maestro;
        const char* codigo;
        const char* nombre;
        QStringList agencias;
    } casos[] = {
        {AgrupacionEstEnvios::AgenciasCargo, "000001/2/3/66,67 % 000002/2/2/100,00 % 000012/1/1/100,00 %", "Código agencia cargo",
         "Nombre agencia cargo", sin(u"V_COD_AGE_CARGO"_s)},
        {AgrupacionEstEnvios::AgenciasOrigen, "000001/2/3/66,67 % 000002/2/2/100,00 % 000012/1/1/100,00 %", "Código agencia origen",
         "Nombre agencia origen", sin(u"V_COD_AGE_ORI"_s)},
        {AgrupacionEstEnvios::AgenciasDestino, "000001/1/2/50,00 % 000002/2/2/100,00 % 000012/2/2/100,00 %", "Código agencia destino",
         "Nombre agencia destino", sin(u"V_COD_AGE_DES"_s)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        v.aplica(c.agrupacion);
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(v.maestro(), QString::fromUtf8(c.maestro));
        QStringList agencias = v.columnasVisibles(f.grdInfBaseDetalle);
        // Only the branch columns are compared; the other visible ones are dropped, and those left
        // keep their order.
        agencias.erase(std::remove_if(agencias.begin(), agencias.end(), [&](const QString& s) { return !todas.contains(s); }), agencias.end());
        EXPECT_EQ(agencias, c.agencias);
        EXPECT_EQ(f.grdInfBase()->columnByField(u"V_COD_AGE"_s)->caption(), QString::fromUtf8(c.codigo));
        EXPECT_EQ(f.grdInfBase()->columnByField(u"LV_NOM_AGE"_s)->caption(), QString::fromUtf8(c.nombre));
    }
    // By charge: the footers with their commas, and each branch's shipments under it.
    v.aplica(AgrupacionEstEnvios::AgenciasCargo);
    // The averages in the footer are taken over the rows, not over the shipments. The percentage
    // is (66,67 + 100 + 100) / 3 = 88,89 and not 5 of 6, which would be 83,33. The weight is (3,25
    // + 5,25 + 3,00) / 3 = 3,83 and not 20 / 5 = 4.
    const struct {
        const char* campo;
        const char* esperado;
    } pies[] = {
        {"V_COD_AGE", "Total: 3 agencia/s"}, {"CF_POR_SEL", "Media: 88,89 %"}, {"I_ENVIOS", "5"},    {"I_TOTAL_ENVIOS", "6"},
        {"I_TOTAL_BULTOS", "10"},            {"F_TOTAL_PESO", "20,00"},        {"F_TOTAL_REEMB", "30,00"}, {"F_MEDIA_PESO", "Media: 3,83"},
    };
    for (const auto& p : pies)
        EXPECT_EQ(v.pie(p.campo), QString::fromUtf8(p.esperado)) << p.campo;
    // Sums cover the selected shipments alone: 000001 has 1 + 2 parcels and 2,5 + 4 kilos, without
    // the 3 parcels and 1 kilo of the local one. Its average weight is 6,50 / 2 = 3,25.
    EXPECT_EQ(v.maestro({"V_COD_AGE", "I_TOTAL_BULTOS", "F_TOTAL_PESO", "F_TOTAL_REEMB", "F_TOTAL_PORTE_DEB", "F_MEDIA_PESO"}),
              u"000001/3/6,50/10,00/5,00/3,25 000002/5/10,50/20,00/0,00/5,25 000012/2/3,00/0,00/0,00/3,00"_s);
    // Moving the master to a branch is what makes the detail show that branch's shipments. The
    // locate must succeed, or the loop below would list those of some other branch.
    ASSERT_TRUE(f.Modelo().Maestro().locate(u"V_COD_AGE"_s, core::Variant(u"000002"_s)));
    QStringList envios;
    for (dataset::MemTable& d = f.Modelo().Detalle(); !d.eof(); d.next())
        envios << d.value(u"V_ENVIO"_s).toString().right(4);
    EXPECT_EQ(envios, (QStringList{u"9204"_s, u"9205"_s}));

    // "Ver medias" on the table shows the four averages alone; the next "Ver gráfico" shows their chart.
    f.Resultados()->chbVerMedias->click();
    for (const char* campo : {"F_MEDIA_BULTOS", "F_MEDIA_PESO", "F_MEDIA_REEMB", "F_MEDIA_PORTE_DEB"})
        EXPECT_TRUE(f.grdInfBase()->columnByField(QString::fromUtf8(campo))->isVisible()) << campo;
    // Ticking the box alters the table's columns only; the chart level stays hidden and the table
    // stays current until the chart is asked for.
    EXPECT_FALSE(f.Grafico().nivelConjunto(0)->isVisible());
    EXPECT_EQ(f.grInfBase()->activeLevel(), f.grlInfBase());
}

// A refused run leaves the grid as the last query laid it out: its rows and the shipments' keys
// and columns of its grouping, not the new grouping's.
TEST(TfInfEstEnviosTest, RefusalsComeInOrderAndKeepTheLastGroupingsRowsAndLayout)
{
    VentanaEst v;
    TfInfEstEnvios& f = *v.form;
    MessageBoxRecorder cajas;
    v.aplica(AgrupacionEstEnvios::AgenciasCargo);
    // The grid of the last accepted run, against which every refused run is compared.
    const QString porCargo = v.maestro();
    // `cambia` spoils the filter and `repone` makes it valid again. The cases share one window, so
    // a case that did not restore its controls would add its own message to the next one.
    struct Caso {
        const char* que;
        std::function<void()> cambia;
        std::function<void()> repone;
        QStringList mensajes;
    };
    const QList<Caso> casos = {
        {"sin fechas", [&] { f.Fechas()->cdeHasta->setDate(std::nullopt); },
         [&] { f.Fechas()->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 3, 9))); },
         {u"Información: Debe indicar un rango de fechas"_s}},
        {"ninguna agencia de cargo",
         [&] {
             f.Cargo()->chbTodas()->setChecked(false);
             MarcaListaChequeo(*f.Cargo()->chlbLista(), false);
         },
         [&] { f.Cargo()->chbTodas()->setChecked(true); }, {u"Error: Debe indicar al menos una agencia de cargo"_s}},
        {"ningún estado ni tipo de incidencia",
         [&] {
             // Two faults in one run: both messages must appear, the state's first, so the checks
             // do not stop at the first failure here.
             f.Estado()->chbTodas()->setChecked(false);
             MarcaListaChequeo(*f.Estado()->chlbLista(), false);
             f.Incidencias()->chbTodas()->setChecked(false);
             MarcaListaChequeo(*f.Incidencias()->chlbLista(), false);
         },
         [&] {
             f.Estado()->chbTodas()->setChecked(true);
             f.Incidencias()->chbTodas()->setChecked(true);
         },
         {u"Error: Debe indicar al menos un estado"_s, u"Error: Debe indicar al menos un tipo de incidencia"_s}},
        {"ningún estado de incidencia",
         [&] {
             f.Incidencias()->chbResueltas->setChecked(false);
             f.Incidencias()->chbSinResolver->setChecked(false);
         },
         [&] {
             f.Incidencias()->chbResueltas->setChecked(true);
             f.Incidencias()->chbSinResolver->setChecked(true);
         },
         {u"Error: Debe marcar al menos un estado de incidencia"_s}},
        {"clientes sin hasta",
         [&] {
             // Only the lower limit is filled in. `repone` just ticks the box again and leaves the
             // text in the field; the next case expects a single message, so that leftover must
             // have no effect while the box is on.
             f.Cargo()->chbCli->setChecked(false);
             f.Cargo()->edCliDesde->setText(u"00001"_s);
         },
         [&] { f.Cargo()->chbCli->setChecked(true); }, {u"Error: Debe rellenar al menos el campo hasta del filtro de clientes"_s}},
        {"ningún tipo de envío",
         [&] {
             // Unticking these two is enough for the refusal, which names local shipments as well,
             // so "Local" has to be off from the start. That is also why 0000009203 is not among
             // the selected ones.
             const TipoEnvioDiasEntrega& t = f.OtrasTablas()->Tipos();
             t.chbReg->setChecked(false);
             t.chbNac->setChecked(false);
         },
         [&] {
             const TipoEnvioDiasEntrega& t = f.OtrasTablas()->Tipos();
             t.chbReg->setChecked(true);
             t.chbNac->setChecked(true);
         },
         {u"Error: Debe indicar al menos un tipo de envío(local, regional o nacional)"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        cajas.clear();
        c.cambia();
        // Destination is asked for while the grid holds charge, so a layout or key changed before
        // the checks had passed would show in the comparisons below.
        v.aplica(AgrupacionEstEnvios::AgenciasDestino);
        EXPECT_EQ(cajasVistas(cajas), c.mensajes);
        EXPECT_EQ(v.maestro(), porCargo);
        EXPECT_EQ(f.grdInfBase()->columnByField(u"V_COD_AGE"_s)->caption(), u"Código agencia cargo"_s);
        // Charge hides its own branch column and leaves the destination's; the grouping just
        // refused would have them the other way round.
        EXPECT_FALSE(f.grdInfBaseDetalle->columnByField(u"V_COD_AGE_CARGO"_s)->isVisible());
        EXPECT_TRUE(f.grdInfBaseDetalle->columnByField(u"V_COD_AGE_DES"_s)->isVisible());
        EXPECT_EQ(f.Modelo().Agrupacion(), AgrupacionEstEnvios::AgenciasCargo);
        // By charge 000001 has two selected shipments, 9201 and 9202; by destination it would have
        // one, 9205. The count of 2 thus tells which key links the detail.
        ASSERT_TRUE(f.Modelo().Maestro().locate(u"V_COD_AGE"_s, core::Variant(u"000001"_s)));
        EXPECT_EQ(f.Modelo().Detalle().recordCount(), 2) << "the shipments still follow the charge branch";
        c.repone();
    }
    cajas.clear();
    // With both incident boxes ticked the shipments without incidents counted too. With
    // "Resueltas" off only 0000009201, whose incident is open, remains: 1 of the 2 bound for
    // 000002.
    f.Incidencias()->chbResueltas->setChecked(false);
    v.aplica(AgrupacionEstEnvios::AgenciasDestino);
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(v.maestro(), u"000002/1/2/50,00 %"_s) << "the unresolved incident's shipment against its destination's total";
    // A run must leave the table's controls enabled again, or the grid would stop following it.
    EXPECT_FALSE(f.Modelo().Maestro().controlsDisabled());
}

// Follows the window from shipment to charts in one session, with six branches so that the charts
// have more categories than fit a page.
TEST(TfInfEstEnviosTest, IrAEnvioOpensTheFocusedShipmentAndBothChartsPageFiveBranches)
{
    // Three more branches with a shipment each: six categories.
    QString mas;
    // All three reuse the number 0000009299. They are still different shipments because the key
    // also takes the charge and origin branches, which differ.
    for (const char* age : {"000020", "000021", "000022"})
        mas += QStringLiteral("row\tENVIOS\tV_COD_AGE_CARGO=%1\tV_COD_AGE_ORI=%1\tV_ALBARAN=0000009299\tD_FECHA=2026-03-04T00:00:00\t"
                              "V_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tV_TIPO_ENV=N\tI_BUL=1\tB_ANULADO=0\n")
                   .arg(QString::fromLatin1(age));
    VentanaEst v(mas);
    TfInfEstEnvios& f = *v.form;
    // Must exist before the first attempt to open a shipment, since the window reaches the opener
    // through the registry.
    AbridorEnviosEst abridor;
    MessageBoxRecorder cajas;
    // Called before any query: with no shipment to take a key from, nothing is opened.
    f.acIrEnvioExecute();
    EXPECT_TRUE(abridor.aperturas.isEmpty()) << "no shipments yet";
    v.aplica(AgrupacionEstEnvios::AgenciasCargo);
    ASSERT_TRUE(f.Modelo().Maestro().locate(u"V_COD_AGE"_s, core::Variant(u"000002"_s)));
    // The shipment's text key is charge, origin and number run together: 000002, 000002 and
    // 0000009205. Going to the second shipment of the branch shows that the focused one is opened
    // and not simply the first.
    ASSERT_TRUE(f.Modelo().Detalle().locate(u"V_ENVIO"_s, core::Variant(u"0000020000020000009205"_s)));
    // The form's action and the bar's button are two ways to the same opening, hence two equal
    // entries.
    f.accion(u"acIrEnvio"_s)->trigger();
    f.Envios().Barra()->action(u"bbtnEnvios"_s)->trigger();
    EXPECT_EQ(abridor.aperturas, (QStringList{u"000002/000002/0000009205/tsEnvio"_s, u"000002/000002/0000009205/tsEnvio"_s}));

    f.Envios().Barra()->action(u"bbtnVerGrafico"_s)->trigger();
    ASSERT_TRUE(f.Grafico().Mostrado());
    EXPECT_EQ(f.grInfBase()->activeLevel(), f.Grafico().grlInfBaseGraf());
    EXPECT_EQ(f.Grafico().grafico()->categoryCount(), 6);
    EXPECT_EQ(f.Grafico().grafico()->seriesNames(),
              (QStringList{u"Total bultos"_s, u"Total peso"_s, u"Total porte debido"_s, u"Total reembolso"_s, u"Envíos seleccionados"_s,
                           u"Total envíos"_s, u"Porc. de seleccionados"_s}));
    // With six branches, opening the chart sets the track bar to a full page, and the chart
    // follows the bar.
    EXPECT_EQ(f.Grafico().trbGrafico()->value(), GraficoEstadistica::kCategoriasPorPagina);
    EXPECT_EQ(f.Grafico().grafico()->categoriesPerPage(), GraficoEstadistica::kCategoriasPorPagina);
    EXPECT_FALSE(f.Grafico().nivelConjunto(0)->isVisible()) << "the averages wait for \"Ver medias\"";
    EXPECT_FALSE(f.pnFiltro()->isVisible());

    // "Ver medias" while the totals chart shows: the averages' chart, current, paged alike.
    f.grInfBase()->setActiveLevel(f.grlInfBase());
    f.Resultados()->chbVerMedias->click();
    f.Envios().Barra()->action(u"bbtnVerGrafico"_s)->trigger();
    ASSERT_TRUE(f.Grafico().nivelConjunto(0)->isVisible());
    // The set is made current explicitly here; showing the chart is checked above only to make its
    // level visible.
    f.Grafico().MuestraConjunto(0, true);
    EXPECT_EQ(f.grInfBase()->activeLevel(), f.Grafico().nivelConjunto(0));
    EXPECT_EQ(f.Grafico().graficoConjunto(0)->seriesNames(),
              (QStringList{u"Media bultos"_s, u"Media peso"_s, u"Media porte debido"_s, u"Media reembolso"_s, u"Envíos seleccionados"_s,
                           u"Total envíos"_s, u"Porc. de seleccionados"_s}));
    // One track bar pages both charts, including the one not on show.
    f.Grafico().trbGrafico()->setValue(3);
    EXPECT_EQ(f.Grafico().graficoConjunto(0)->categoriesPerPage(), 3);
    EXPECT_EQ(f.Grafico().grafico()->categoriesPerPage(), 3);
    // Unticking while the averages' chart is current removes that level, so the window has to fall
    // back on the table.
    f.Resultados()->chbVerMedias->click();
    EXPECT_FALSE(f.Grafico().nivelConjunto(0)->isVisible());
    EXPECT_EQ(f.grInfBase()->activeLevel(), f.grlInfBase());
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

// Three branches fit a page, so opening the chart must leave the bar where the user put it. The
// value 2 is below the page constant, and would be lost if the bar were reset as it is with six
// branches.
TEST(TfInfEstEnviosTest, FiveBranchesOrFewerKeepTheTrackBar)
{
    VentanaEst v;
    TfInfEstEnvios& f = *v.form;
    v.aplica(AgrupacionEstEnvios::AgenciasCargo);
    f.Grafico().trbGrafico()->setMaximum(10);
    f.Grafico().trbGrafico()->setValue(2);
    f.Envios().Barra()->action(u"bbtnVerGrafico"_s)->trigger();
    EXPECT_EQ(f.Grafico().grafico()->categoryCount(), 3);
    EXPECT_EQ(f.Grafico().trbGrafico()->value(), 2);
    EXPECT_EQ(f.Grafico().grafico()->categoriesPerPage(), 2);
}

// Prints through the window's own button and reads the text back from the PDF, so the template,
// the data and the formats are checked together.
TEST(TfInfEstEnviosTest, EachGroupingPrintsItsTemplateWithTheRangeAndTheGridFilter)
{
    VentanaEst v;
    TfInfEstEnvios& f = *v.form;
    TfcdmReports informes{v.o.d->client};
    // A global pointer to a local object, so it must be cleared before that object is destroyed.
    fcdmReports = &informes;
    for (dataset::MemTable* t : {&informes.tbReports, &informes.tbReportsTablas})
        t->setParam(u"V_AP"_s, u"CLIENT"_s);
    // Declared after `informes`, so it runs first on any way out of the test, including a skip or
    // a failed assertion. The report engine lets go of its datasets, template and pages while the
    // tables still exist.
    const auto suelta = qScopeGuard([] {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
    });
    MessageBoxRecorder cajas;
    QTemporaryDir dir;
    // Each grouping has its own title and a text that its figures give. The destination's "13,00"
    // is the weight of 000012, 10 + 3 kilos from 9204 and 9206, a sum that neither of the other
    // groupings yields for a branch.
    const struct {
        AgrupacionEstEnvios agrupacion;
        QStringList vistos;
    } casos[] = {
        {AgrupacionEstEnvios::AgenciasCargo,
         {u"Estadística de envíos por agencia de cargo"_s, u"Fecha tránsito"_s, u"02/03/26"_s, u"09/03/26"_s, u"66,67"_s,
          u"0000020000020000009204"_s, u"Total: 3 agencia/s"_s}},
        {AgrupacionEstEnvios::AgenciasOrigen, {u"Estadística de envíos por agencia de origen"_s, u"Nombre agencia origen"_s}},
        {AgrupacionEstEnvios::AgenciasDestino, {u"Estadística de envíos por agencia de destino"_s, u"13,00"_s}},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.agrupacion));
        v.aplica(c.agrupacion);
        const std::optional<QString> texto =
            textoImpreso(dir.filePath(QString::number(++n) + u".pdf"_s), [&] { f.barmngInfBase()->action(u"bbtnImprimir"_s)->trigger(); });
        // No text means the converter is not installed; the skip leaves the test at once, so the
        // filtered print below is not tried either.
        if (!texto)
            GTEST_SKIP() << "pdftotext is missing";
        esperaEnTexto(*texto, c.vistos);
    }
    // A grid filter prints the branches it keeps, each with its own shipments.
    v.aplica(AgrupacionEstEnvios::AgenciasCargo);
    f.grdInfBase()->setColumnFilter(f.grdInfBase()->columnByField(u"V_COD_AGE"_s), dataset::GridFilterCondition::Operator::Equal,
                                    u"000002"_s);
    // Printing with a filter must not leave a trace in the detail table, so its filter is noted
    // before and compared after.
    const QString antes = f.Modelo().Detalle().filter();
    const std::optional<QString> texto =
        textoImpreso(dir.filePath(u"f.pdf"_s), [&] { f.barmngInfBase()->action(u"bbtnImprimir"_s)->trigger(); });
    ASSERT_TRUE(texto);
    esperaEnTexto(*texto, {u"0000020000020000009204"_s, u"0000020000020000009205"_s, u"Total: 1 agencia/s"_s});
    // The shipment of a branch filtered out. The two expected above are all those of 000002, and
    // the footer counts one branch instead of three.
    EXPECT_FALSE(texto->contains(u"0000010000010000009201"_s));
    EXPECT_EQ(f.Modelo().Detalle().filter(), antes) << "the shipments' filter as it was";
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

// A fetch the server refuses leaves the shipments keyed by the last grouping fetched, the grouping
// and the range the prints take that query's.
TEST(TfInfEstEnviosTest, AFetchTheServerRefusesKeepsTheLastGroupingsKeys)
{
    VentanaEst v;
    TfInfEstEnvios& f = *v.form;
    MessageBoxRecorder cajas;
    v.aplica(AgrupacionEstEnvios::AgenciasCargo);
    ASSERT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
    // A query on a table that does not exist, given straight to the model, because the window's
    // own controls cannot produce one. It names another grouping and empty report texts, so either
    // of them taken too early would show.
    ConsultaEstEnvios mala;
    mala.maestro = u" E.V_COD_AGE_DES as V_COD_AGE, 0 as I_TOTAL_ENVIOS from NO_EXISTE E"_s;
    mala.detalle = u" where E.NO_EXISTE = 1"_s;
    bool fallo = false;
    // The failure may arrive as an exception or as a message box; either will do, as long as it is
    // not silent.
    try {
        f.Modelo().Aplica(mala, AgrupacionEstEnvios::AgenciasDestino, {});
    } catch (...) {
        fallo = true;
    }
    EXPECT_TRUE(fallo || !cajas.boxes().isEmpty()) << "the refusal is reported";
    EXPECT_EQ(f.Modelo().Agrupacion(), AgrupacionEstEnvios::AgenciasCargo);
    // Still the first date of the accepted query, although the refused one passed empty texts.
    EXPECT_EQ(f.Modelo().TextosInforme().desde, u"02/03/26"_s);
    // The data module closes the tables of a failed fetch; the shipments follow the branch rows still.
    EXPECT_EQ(f.Modelo().Detalle().master(), &f.Modelo().Maestro());
}
