// The quantities pivot offscreen against the stand-in's fixture: its presets, F5 filling the pivot,
// the refusals, the chart and its track bar, any change of the pivot hiding the chart, expand and
// collapse, F4, the advanced filter, printing the pivot portrait and the chart landscape, the
// exports, and every caption the window quotes.
#include "reports/statistics/quantities/TfEstCuadrCant.h"

#include "framework/forms/DestinoSinImpresora.h"
#include "framework/forms/ImpresoraHoja.h"
#include "platform/reporting/InstalledPrinters.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/PivotField.h"
#include "platform/widgets/PivotFilterDialog.h"
#include "platform/widgets/PivotGrid.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/quantities/PaginasEstCuadrCant.h"
#include "tests/reports/statistics/quantities/ServidorCuadrante.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;
using namespace cuadrante;

namespace {

// Two more charge branches of December (five in all), and a sixth.
const QString kCincoCargos = uR"(row	ENVIOS	V_COD_AGE_CARGO=000020	V_COD_AGE_ORI=000020	V_ALBARAN=0000000007	D_FECHA=2026-12-03T00:00:00	V_COD_AGE_DES=000021	V_COD_TIPO_SERV=24	V_TIPO_ENV=R	I_BUL=1	F_PESO_ORI=1	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000030	V_COD_AGE_ORI=000030	V_ALBARAN=0000000008	D_FECHA=2026-12-04T00:00:00	V_COD_AGE_DES=000031	V_COD_TIPO_SERV=24	V_TIPO_ENV=R	I_BUL=1	F_PESO_ORI=1	B_ANULADO=0
)"_s;
// Built from kCincoCargos, so it must stay below it: globals of one source file are initialised in
// the order they are written. Branch 000032 is not in the base seed, hence its own AGENCIAS row.
const QString kSeisCargos = kCincoCargos + uR"(row	AGENCIAS	V_COD=000032	V_NOM=Agencia Lugo	V_COD_CR=000030
row	ENVIOS	V_COD_AGE_CARGO=000032	V_COD_AGE_ORI=000032	V_ALBARAN=0000000009	D_FECHA=2026-12-05T00:00:00	V_COD_AGE_DES=000031	V_COD_TIPO_SERV=24	V_TIPO_ENV=R	I_BUL=1	F_PESO_ORI=1	B_ANULADO=0
)"_s;

// The window on a logged-in fixture, with helpers that work its controls as a user would. The
// usual order is diciembre, elige, aplica: the first two just set controls, and the query leaves
// with the F5 of aplica.
struct VentanaCuadrante {
    explicit VentanaCuadrante(const QuienCuadrante& quien = kAdmin, const QString& masSemilla = QString()) : s(quien, masSemilla)
    {
        EXPECT_TRUE(s.entrado);
        // The profile row is opened locally before the window is made, and its V_NOM_MENU must
        // match the name given to setNomMenu below.
        DataModules::openLocal(s.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnEstCuadrCant"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        form.reset(TfFormBase::Nuevo<TfEstCuadrCant>());
        form->setNomMenu(u"bbtnEstCuadrCant"_s);
        form->show();
        // Focus and key events need a window that is really on screen, so the constructor waits
        // for it before any test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // December 2026, every kind of shipment.
    void diciembre() const
    {
        form->Fechas()->cdeDesde->setDate(core::DateTime::fromDate(QDate(2026, 12, 1)));
        form->Fechas()->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 12, 31)));
        form->TiposEnvio()->chbLocal->setChecked(true);
    }
    void aplica() const
    {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The key goes to the focused control, where a user's F5 would arrive, and falls back to
        // the form when nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_F5);
    }
    // Takes the FiltroEstCuadrCant values as button positions, so the radio buttons must keep the
    // order of those values. An equal row and column can be set here; it is refused on F5.
    void elige(int filas, int columnas, int datos) const
    {
        form->Datos()->rgFilas->setItemIndex(filas);
        form->Datos()->rgColumnas->setItemIndex(columnas);
        form->Datos()->rgDatos->setItemIndex(datos);
    }
    QAction* boton(const QString& nombre) const { return form->barmngEstBase()->action(nombre); }
    // The text of the cell of a row value and a column value (their codes), empty when none shows.
    QString celda(const QString& fila, const QString& columna) const
    {
        // Matches by prefix because the headings carry the code and then the name: "000021" finds
        // "000021 Agencia Valencia". Total rows and columns are passed over, since their text
        // could begin with the same code, and the first match wins.
        widgets::PivotGrid* p = form->pgrdbEstBase();
        for (int r = 0; r < p->rowCount(); ++r)
            for (int c = 0; c < p->columnCount(); ++c)
                if (!p->isTotalRow(r) && !p->isTotalColumn(c) && p->rowText(r).startsWith(fila) && p->columnText(c).startsWith(columna))
                    return p->cellText(r, c);
        return {};
    }
    // Counts the table fetches alone, leaving the other calls in the log out, so a test can
    // compare the figure before and after an action.
    int llamadas() const
    {
        int n = 0;
        for (const auto& e : s.server->callLog())
            n += e.method == u"TraeRegAddSql";
        return n;
    }

    // The form is declared after the fixture and therefore destroyed before it, while the data
    // modules and the server it uses still exist.
    ServidorCuadrante s;
    std::unique_ptr<TfEstCuadrCant> form;
};

// The page size pdfinfo reads ("595.276 x 841.89 pts (A4)"); empty without poppler-utils.
QString tamanoPagina(const QString& pdf)
{
    QProcess p;
    p.start(u"pdfinfo"_s, {pdf});
    // False both when pdfinfo cannot be started and when it runs past 20 seconds; callers get an
    // empty text in either case.
    if (!p.waitForFinished(20000))
        return {};
    // The label "Page size:" is ten characters long, so mid(10) leaves the measures, and trimmed
    // removes the padding pdfinfo puts before them.
    for (const QString& linea : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (linea.startsWith(u"Page size:"))
            return linea.mid(10).trimmed();
    return {};
}

} // namespace

TEST(TfEstCuadrCant, OpensWithItsPresetsAndPrintsNothingWhileThePivotIsEmpty)
{
    VentanaCuadrante v;
    TfEstCuadrCant& f = *v.form;
    EXPECT_EQ(f.windowTitle(), u"Estadísticas de envíos por tipo de servicio y agencia de cargo"_s);
    EXPECT_EQ(f.Fechas()->cbbFechas->currentText(), u"Tránsito"_s);
    EXPECT_EQ(f.Fechas()->cdeDesde->date()->date(), QDate::currentDate());
    EXPECT_EQ(f.Fechas()->cdeHasta->date()->date(), QDate::currentDate());
    EXPECT_EQ(f.Datos()->rgFilas->itemIndex(), 0);
    EXPECT_EQ(f.Datos()->rgColumnas->itemIndex(), 1);
    EXPECT_EQ(f.Datos()->rgDatos->itemIndex(), 0);
    EXPECT_TRUE(f.TiposServicio()->chbTodas()->isChecked());
    // The two entries are the service types of the seed, 24 and 48.
    EXPECT_EQ(f.TiposServicio()->chlbLista()->count(), 2);
    // Local shipments start unticked, which is why diciembre has to tick them before the sums can
    // include shipment 5.
    EXPECT_FALSE(f.TiposEnvio()->chbLocal->isChecked());
    EXPECT_TRUE(f.TiposEnvio()->chbReg->isChecked());
    EXPECT_TRUE(f.TiposEnvio()->chbNac->isChecked());
    EXPECT_FALSE(f.pcResultados()->isTabVisible(1));
    EXPECT_EQ(f.pcResultados()->currentWidget(), f.tsGrid());
    // Nothing to print, preview or chart yet.
    for (const QString& b : {u"bbtnVerGrafico"_s, u"bbtnImprimir"_s, u"bbtnVistaPrevia"_s})
        EXPECT_FALSE(v.boton(b)->isEnabled()) << b.toStdString();
    EXPECT_TRUE(v.boton(u"bbtnAplicarFiltro"_s)->isEnabled());
    // The window opens as wide as its bar: no command hides behind the bar's extension.
    QToolBar* barra = f.barmngEstBase()->bar(u"barBotones"_s);
    for (const QString& b : {u"bbtnAplicarFiltro"_s, u"bbtnFiltroAV"_s, u"bbtnBorraFiltros"_s, u"bbtnCerrar"_s})
        EXPECT_TRUE(barra->widgetForAction(v.boton(b))->isVisible()) << b.toStdString();
    EXPECT_EQ(f.AyudaTeclado(f.pgrdbEstBase()), u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Esc] Cerrar"_s);
    // The common tail of the hints below; each control puts its own keys in front of it.
    const QString f5 = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    EXPECT_EQ(f.AyudaTeclado(f.Fechas()->cbbFechas), f5);
    EXPECT_EQ(f.AyudaTeclado(f.Fechas()->cdeDesde), u"[F3] Buscar fecha, "_s + f5);
    EXPECT_EQ(f.AyudaTeclado(f.Datos()->rgColumnas), u"[Espacio] Marcar/Desmarcar, "_s + f5);
    EXPECT_EQ(f.AyudaTeclado(f.TiposServicio()->chbTodas()), u"[F9] Ir a envío asociado, [Espacio] Marcar/Desmarcar, "_s + f5);
    // Written out in full because the list's hint has neither F5 nor the Intro and arrow keys, so
    // the common tail does not fit.
    EXPECT_EQ(f.AyudaTeclado(f.TiposServicio()->chlbLista()), u"[F9] Ir a envío asociado, [Espacio] Marcar/Desmarcar, [Esc] Cerrar"_s);
    EXPECT_EQ(f.AyudaTeclado(f.TiposEnvio()->chbNac), u"[Espacio] Marcar/Desmarcar, "_s + f5);
}

TEST(TfEstCuadrCant, EveryCaptionHintAndTitleIsTheSystemsOwn)
{
    VentanaCuadrante v;
    TfEstCuadrCant& f = *v.form;
    const struct {
        const char* boton;
        const char* texto;
    } botones[] = {
        {"bbtnAplicarFiltro", "Aplicar filtro"}, {"bbtnVerGrafico", "Ver Gráfico"}, {"bbtnImprimir", "Imprimir"},
        {"bbtnConfPagina", "Configuración de página"}, {"bbtnVistaPrevia", "Vista previa de la impresión"},
        {"bbtnConfigDoc", "Configuración del documento"}, {"bbtnFiltroAV", "Filtro avanzado"},
        {"bbtnBorraFiltros", "Eliminar filtros"}, {"bbtnExportar", "Exportar"}, {"bbtnExpExcel", "Exportar a Excel"},
        {"bbtnExpHtml", "Exportar a HTML"}, {"bbtnExpTexto", "Exportar a texto"}, {"bbtnExpXML", "Exportar a XML"},
        {"bbtnRejilla", "Configuración rejilla"}, {"bbtnColapsar", "Colapsar Todo"}, {"bbtnExpandir", "Expandir Todo"},
        {"bbtnAjustarAncAdec", "Ajustar al ancho más adecuado [F4]"}, {"bbtnCerrar", "Cerrar"},
    };
    for (const auto& b : botones) {
        QAction* a = v.boton(QString::fromLatin1(b.boton));
        // Stops the test at a missing name, which would otherwise be dereferenced on the next
        // line.
        ASSERT_NE(a, nullptr) << b.boton;
        EXPECT_EQ(a->text(), QString::fromUtf8(b.texto)) << b.boton;
    }
    EXPECT_EQ(f.pcResultados()->tabText(0), u"Datos"_s);
    EXPECT_EQ(f.pcResultados()->tabText(1), u"Gráfico"_s);
    EXPECT_EQ(f.barmngEstBase()->bar(u"barBotones"_s)->windowTitle(), u"Principal"_s);
    // The order is part of the check: elige passes FiltroEstCuadrCant values as positions, so the
    // caption at index 3 has to be the one meant by TiposServicio.
    const QStringList dimensiones{u"Agencias cargo"_s, u"Agencias origen"_s, u"Agencias destino"_s, u"Tipos servicio"_s,
                                  u"Cen. regionales cargo"_s};
    for (widgets::RadioGroup* g : {f.Datos()->rgFilas, f.Datos()->rgColumnas})
        for (int i = 0; i < dimensiones.size(); ++i)
            EXPECT_EQ(g->button(i)->text(), dimensiones[i]);
    const QStringList datos{u"Envíos"_s, u"Bultos"_s, u"Kilogramos"_s};
    for (int i = 0; i < datos.size(); ++i)
        EXPECT_EQ(f.Datos()->rgDatos->button(i)->text(), datos[i]);
    EXPECT_EQ(f.Datos()->rgFilas->title(), u" Filas "_s);
    EXPECT_EQ(f.Datos()->rgColumnas->title(), u" Columnas "_s);
    EXPECT_EQ(f.Datos()->rgDatos->title(), u" Datos a mostrar "_s);
    EXPECT_EQ(f.Fechas()->cbbFechas->itemText(1), u"Entrega"_s);
    EXPECT_EQ(f.TiposServicio()->chbTodas()->text(), u"Todos"_s);
    EXPECT_EQ(f.TiposEnvio()->chbLocal->text(), u"Local"_s);
    EXPECT_EQ(f.TiposEnvio()->chbReg->text(), u"Regional"_s);
    EXPECT_EQ(f.TiposEnvio()->chbNac->text(), u"Nacional"_s);
    const auto* pcRangoFechas = f.findChild<QTabWidget*>(u"pcRangoFechas"_s);
    const auto* pcRangoAgencias = f.findChild<QTabWidget*>(u"pcRangoAgencias"_s);
    const auto* pcDatos = f.findChild<QTabWidget*>(u"pcDatos"_s);
    // These page controls are looked up by object name, and findChild gives null when the name is
    // not there; the test ends here rather than dereference it.
    ASSERT_TRUE(pcRangoFechas && pcRangoAgencias && pcDatos);
    EXPECT_EQ(pcRangoFechas->tabText(0), u"Rango de fechas"_s);
    // tabText returns the mnemonic's ampersand too, so the expected text must carry it.
    EXPECT_EQ(pcRangoAgencias->tabText(0), u"&Datos"_s);
    EXPECT_EQ(pcRangoAgencias->tabText(1), u"&Tipo de servicio"_s);
    EXPECT_EQ(pcDatos->tabText(0), u"Tipo de envío"_s);
    EXPECT_EQ(f.V_FILAS()->caption(), u"Filas"_s);
    EXPECT_EQ(f.V_COLUMNAS()->caption(), u"Columnas"_s);
}

TEST(TfEstCuadrCant, F5FillsThePivotAndTheSwappedPairTakesTheSameTable)
{
    VentanaCuadrante v;
    v.diciembre();
    v.aplica();
    TfEstCuadrCant& f = *v.form;
    // Compares addresses: the window must be showing the data module's own table for this pair,
    // not another with equal contents.
    ASSERT_EQ(f.TablaActual(), &v.s.d->consultas.tbEstEnviosAgeCarAgeOri);
    // Charge 000021 with origin 000021 is shipments 1 and 2; charge 000022 with origin 000021 is
    // shipment 3; charge 000031 with origin 000031 is shipments 4 and 5. Number 5 is local and
    // counts because diciembre ticked that box.
    EXPECT_EQ(v.celda(u"000021"_s, u"000021"_s), u"2"_s);
    EXPECT_EQ(v.celda(u"000022"_s, u"000021"_s), u"1"_s);
    EXPECT_EQ(v.celda(u"000031"_s, u"000031"_s), u"2"_s);
    for (const QString& b : {u"bbtnVerGrafico"_s, u"bbtnImprimir"_s, u"bbtnVistaPrevia"_s})
        EXPECT_TRUE(v.boton(b)->isEnabled()) << b.toStdString();

    // Origins on the rows, charges on the columns: the same table and fragment, the bindings swapped.
    const QString enviada = f.ConsultaEnviada();
    v.elige(FiltroEstCuadrCant::AgenciasOrigen, FiltroEstCuadrCant::AgenciasCargo, FiltroEstCuadrCant::Envios);
    v.aplica();
    EXPECT_EQ(f.TablaActual(), &v.s.d->consultas.tbEstEnviosAgeCarAgeOri);
    EXPECT_EQ(f.ConsultaEnviada(), enviada);
    EXPECT_EQ(f.V_FILAS()->fieldName(), u"V_COD_AGE_ORI"_s);
    EXPECT_EQ(f.V_COLUMNAS()->fieldName(), u"V_COD_AGE_CARGO"_s);
    // Shipment 3 again, now found by origin first. This cell proves the swap: with the old
    // bindings it would mean charge 000021 and origin 000022, which no December shipment has, and
    // celda would return an empty text. The cell 000021 by 000021 reads 2 either way and would
    // prove nothing.
    EXPECT_EQ(v.celda(u"000021"_s, u"000022"_s), u"1"_s);

    // Kilograms by origin and service type, with a decimal comma as the program's Spanish locale writes them.
    const QLocale local;
    // The default locale belongs to the whole process, so the guard below puts the old one back
    // however the test ends; otherwise later tests would format numbers with a comma.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const auto restaura = qScopeGuard([&] { QLocale::setDefault(local); });
    v.elige(FiltroEstCuadrCant::AgenciasOrigen, FiltroEstCuadrCant::TiposServicio, FiltroEstCuadrCant::Kilogramos);
    v.aplica();
    EXPECT_EQ(f.TablaActual(), &v.s.d->consultas.tbEstKilosAgeOriTipoServ);
    EXPECT_EQ(f.I_RESULT()->fieldName(), u"F_KILOS"_s);
    // Shipments 1 and 3 leave origin 000021 with service 24: 1.5 + 4 = 5.5, shown with two
    // decimals. Service 48 has shipment 2 alone, 10.25.
    EXPECT_EQ(v.celda(u"000021"_s, u"24"_s), u"5,50"_s);
    EXPECT_EQ(v.celda(u"000021"_s, u"48"_s), u"10,25"_s);
}

TEST(TfEstCuadrCant, EachRefusalShowsItsMessageInOrderAndFetchesNothing)
{
    VentanaCuadrante v;
    v.diciembre();
    TfEstCuadrCant& f = *v.form;
    // Taken once the window is open and the dates are set, so any fetch made while opening does
    // not count against the refusals.
    const int antes = v.llamadas();
    {
        // One answerer for each block, so that boxTexts holds the messages of a single F5.
        DialogAnswerer respuestas;
        v.elige(FiltroEstCuadrCant::TiposServicio, FiltroEstCuadrCant::TiposServicio, FiltroEstCuadrCant::Envios);
        v.aplica();
        EXPECT_EQ(respuestas.boxTexts(), QStringList{u"Error|Los datos para Filas y para Columnas no pueden coincidir"_s});
    }
    {
        DialogAnswerer respuestas;
        // The equal pair from the block above is still selected, so this F5 meets four faults at
        // once: the pair, the empty date, no service type and no shipment type.
        f.Fechas()->cdeDesde->setDate(std::nullopt);
        f.TiposServicio()->chbTodas()->click();
        f.TiposEnvio()->chbLocal->setChecked(false);
        f.TiposEnvio()->chbReg->setChecked(false);
        f.TiposEnvio()->chbNac->setChecked(false);
        v.aplica();
        // All four messages come from one F5: the checks do not stop at the first failure, and
        // their order is fixed.
        EXPECT_EQ(respuestas.boxTexts(), (QStringList{u"Error|Los datos para Filas y para Columnas no pueden coincidir"_s,
                                                      u"Información|Debe indicar un rango de fechas"_s,
                                                      u"Error|Debe indicar al menos un tipo de servicio"_s,
                                                      u"Error|Debe indicar al menos un tipo de envío(local, regional o nacional)"_s}));
    }
    EXPECT_EQ(v.llamadas(), antes);
    // Still null, since no filter has been accepted in this window; a refusal must not leave a
    // table selected.
    EXPECT_EQ(f.TablaActual(), nullptr);
}

TEST(TfEstCuadrCant, TheChartPagesFiveCategoriesFromSixOnAndAnyPivotChangeHidesIt)
{
    for (const bool seis : {false, true}) {
        SCOPED_TRACE(seis ? "six charge branches" : "five charge branches");
        // The base seed has three charge branches in December (000021, 000022, 000031); the extra
        // rows add 000020 and 000030, and 000032 for the sixth. A new window on each turn keeps
        // the track bar of one case from reaching the other.
        VentanaCuadrante v(kAdmin, seis ? kSeisCargos : kCincoCargos);
        v.diciembre();
        TfEstCuadrCant& f = *v.form;
        v.elige(FiltroEstCuadrCant::AgenciasCargo, FiltroEstCuadrCant::TiposServicio, FiltroEstCuadrCant::Envios);
        v.aplica();
        // Starting values that differ from what the chart should set, so an untouched bar can be
        // told from a changed one. The maximum goes first because a slider cuts its value to its
        // range.
        f.trbGrafico()->setMaximum(10);
        f.trbGrafico()->setValue(2);
        v.boton(u"bbtnVerGrafico"_s)->trigger();
        ASSERT_TRUE(f.GraficoMostrado());
        EXPECT_EQ(f.pcResultados()->currentWidget(), f.tsGrafico());
        EXPECT_EQ(f.grchEstBase()->categoryCount(), seis ? 6 : 5);
        // The maximum follows the number of categories in both cases. With five, the value 2 set
        // above still fits and must survive; with six it has to become 5.
        EXPECT_EQ(f.trbGrafico()->maximum(), seis ? 6 : 5);
        // Five or fewer set nothing more; six or more, five a page.
        EXPECT_EQ(f.trbGrafico()->value(), seis ? 5 : 2);
        if (seis) {
            EXPECT_EQ(f.grchEstBase()->categoriesPerPage(), 5);
            f.trbGrafico()->setFocus();
            // One step to the right takes the bar from 5 to 6, and the chart must follow at once
            // with six categories on the page.
            QTest::keyClick(f.trbGrafico(), Qt::Key_Right);
            EXPECT_EQ(f.grchEstBase()->categoriesPerPage(), 6);
        }
        // A field moved to the rows hides the chart and shows "Datos".
        f.V_COLUMNAS()->setArea(widgets::PivotField::Area::Row, 1);
        // Changing the layout is enough; no F5 is pressed between the move and these checks.
        EXPECT_FALSE(f.GraficoMostrado());
        EXPECT_FALSE(f.pcResultados()->isTabVisible(1));
        EXPECT_EQ(f.pcResultados()->currentWidget(), f.tsGrid());
    }
}

TEST(TfEstCuadrCant, F5AndAFilterChangeWhileTheChartShowsReturnToTheData)
{
    VentanaCuadrante v;
    v.diciembre();
    TfEstCuadrCant& f = *v.form;
    // No pair is chosen, so the preset one is used: charge branches on the rows, origins on the
    // columns.
    v.aplica();
    v.boton(u"bbtnVerGrafico"_s)->trigger();
    ASSERT_TRUE(f.GraficoMostrado());
    v.aplica();
    EXPECT_FALSE(f.GraficoMostrado());
    EXPECT_EQ(f.pcResultados()->currentWidget(), f.tsGrid());
    // F5 has put the chart away, so it is shown again; without this the filter check below would
    // pass with nothing to hide.
    v.boton(u"bbtnVerGrafico"_s)->trigger();
    ASSERT_TRUE(f.GraficoMostrado());
    // The value is read from the first row of the grid, so it is known to be one that the field
    // really has.
    f.V_FILAS()->setExcludedValues({f.pgrdbEstBase()->rowPath(0).value(0)});
    EXPECT_FALSE(f.GraficoMostrado());
    v.boton(u"bbtnBorraFiltros"_s)->trigger();
    EXPECT_TRUE(f.V_FILAS()->excludedValues().isEmpty());
}

TEST(TfEstCuadrCant, CollapseExpandF4AndTheAdvancedFilterActOnThePivot)
{
    VentanaCuadrante v;
    v.diciembre();
    TfEstCuadrCant& f = *v.form;
    v.aplica();
    widgets::PivotGrid* p = f.pgrdbEstBase();
    // Charges, then origins, on the rows: three charges, five pairs, their totals and the grand total.
    f.V_COLUMNAS()->setArea(widgets::PivotField::Area::Row, 1);
    const int expandidas = p->rowCount();
    // In December each charge branch has a single origin: 000021 from 000021, 000022 from 000021
    // and 000031 from 000031. That makes three detail rows, three totals and the grand total, 7
    // rows.
    EXPECT_EQ(expandidas, 3 + 3 + 1);
    v.boton(u"bbtnColapsar"_s)->trigger();
    // Collapsed, the origins disappear and one row stays for each charge branch, plus the grand
    // total: 4.
    EXPECT_EQ(p->rowCount(), 3 + 1);
    v.boton(u"bbtnExpandir"_s)->trigger();
    EXPECT_EQ(p->rowCount(), expandidas);

    // F4 in the pivot fits its columns through the pivot menu's action.
    QSignalSpy ajuste(f.accion(u"acAjustarAncAdecPivot"_s), &QAction::triggered);
    // The key must reach the view inside the pivot, so it is given the focus first.
    p->view()->setFocus();
    QTest::keyClick(p->view(), Qt::Key_F4);
    EXPECT_EQ(ajuste.count(), 1);
    v.boton(u"bbtnAjustarAncAdec"_s)->trigger();
    // The toolbar button goes through the same action as F4, so the same spy reaches two.
    EXPECT_EQ(ajuste.count(), 2);

    // The filter builder leaves out the first charge branch; "Eliminar filtros" takes it back.
    QTimer responde;
    // The button's trigger does not return until the modal dialog closes, so the answer has to
    // come from a timer running in the dialog's own event loop. Ticks before the dialog is
    // visible, or after it has closed, find nothing and do nothing.
    QObject::connect(&responde, &QTimer::timeout, &responde, [&] {
        if (auto* d = qobject_cast<widgets::PivotFilterDialog*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            d->valuesOf(f.V_FILAS())->item(0)->setCheckState(Qt::Unchecked);
            d->accept();
        }
    });
    // Must start before the trigger below, or nobody would answer the dialog and the test would
    // hang.
    responde.start(0);
    v.boton(u"bbtnFiltroAV"_s)->trigger();
    responde.stop();
    EXPECT_EQ(f.V_FILAS()->excludedValues().size(), 1);
    // Two charge branches remain, each with one origin: two detail rows, two totals and the grand
    // total, 5.
    EXPECT_EQ(p->rowCount(), 2 + 2 + 1);
    v.boton(u"bbtnBorraFiltros"_s)->trigger();
    EXPECT_EQ(p->rowCount(), expandidas);
}

TEST(TfEstCuadrCant, PrintsThePivotPortraitAndTheChartLandscape)
{
    VentanaCuadrante v;
    v.diciembre();
    TfEstCuadrCant& f = *v.form;
    v.aplica();
    testsupport::TempDir dir;
    const reporting::InstalledPrinters::Override ninguna(QStringList{});
    // Both the empty printer list and this registration are held in locals, so they stay in force
    // through the two prints below.
    const core::Registration destino = RegistraDestinoSinImpresora();
    const QString pivot = dir.file(u"pivot.pdf"_s);
    const QString grafico = dir.file(u"grafico.pdf"_s);
    DialogAnswerer respuestas;
    // Queued before the trigger because the file dialog is answered while the print command is
    // still running.
    respuestas.queueFile(pivot);
    v.boton(u"bbtnImprimir"_s)->trigger();
    ASSERT_TRUE(QFileInfo::exists(pivot));
    // When the PDF text cannot be read, the wording and the page width are not checked, and the
    // file's existence is the whole test of this print.
    if (const std::optional<QString> texto = testsupport::textoPdf(pivot)) {
        testsupport::esperaEnTexto(*texto, {u"Estadísticas de envíos por tipo de servicio y agencia de cargo"_s, u"000021 Agencia Valencia"_s,
                                            u"000031 Agencia Vigo"_s, u"Página 1 de 1"_s});
        // An upright A4 page is 595.276 points wide, and pdfinfo writes the width first.
        EXPECT_TRUE(tamanoPagina(pivot).startsWith(u"595"_s)) << tamanoPagina(pivot).toStdString();
    }
    // The same print button now prints the chart, because the chart is what the window shows.
    v.boton(u"bbtnVerGrafico"_s)->trigger();
    respuestas.queueFile(grafico);
    v.boton(u"bbtnImprimir"_s)->trigger();
    ASSERT_TRUE(QFileInfo::exists(grafico));
    if (const QString tamano = tamanoPagina(grafico); !tamano.isEmpty()) {
        // A sideways A4 page is 841.89 points wide, which may be written as it is or rounded to
        // 842.
        EXPECT_TRUE(tamano.startsWith(u"841"_s) || tamano.startsWith(u"842"_s)) << tamano.toStdString();
    }
    // Printing the chart sideways must not turn the pivot's own page, which is still upright
    // afterwards.
    EXPECT_EQ(f.priPivotGridPivotLnk().pageLayout().orientation(), QPageLayout::Portrait);
}

TEST(TfEstCuadrCant, TheFourExportsWriteThePivotAndAskBeforeOverwriting)
{
    VentanaCuadrante v;
    v.diciembre();
    v.aplica();
    testsupport::TempDir dir;
    testsupport::RecordingProgram xdgOpen(dir, u"xdg-open"_s);
    // PATH is reduced to the recorder's folder, so a call to xdg-open finds the recorder and no
    // real viewer opens on the exported files.
    testsupport::ScopedEnv path("PATH", xdgOpen.folder());
    const struct {
        const char* boton;
        const char* fichero;
    } casos[] = {{"bbtnExpExcel", "cuadrante.xlsx"}, {"bbtnExpHtml", "cuadrante.html"}, {"bbtnExpTexto", "cuadrante.txt"},
                 {"bbtnExpXML", "cuadrante.xml"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.boton);
        const QString fichero = dir.file(QString::fromLatin1(c.fichero));
        {
            DialogAnswerer respuestas;
            respuestas.queueFile(fichero);
            v.boton(QString::fromLatin1(c.boton))->trigger();
            ASSERT_TRUE(QFileInfo::exists(fichero));
            // The file did not exist before, so the first export must write it without a question.
            EXPECT_TRUE(respuestas.boxTexts().isEmpty());
        }
        // An .xlsx file is a zip package, where a plain search for the branch name does not work;
        // the turn ends here, so the steps below run for HTML, text and XML.
        if (QString::fromLatin1(c.fichero).endsWith(u".xlsx"))
            continue;
        EXPECT_TRUE(dir.read(QString::fromLatin1(c.fichero)).contains("000021 Agencia Valencia"));
        // The first answerer went out of scope with its block, so this one records the second
        // export alone.
        DialogAnswerer otra;
        otra.queueFile(fichero);
        // The same file is chosen again and now exists, so the confirmation appears and needs an
        // answer; it must be the one box shown.
        otra.queueButton(QMessageBox::Yes);
        v.boton(QString::fromLatin1(c.boton))->trigger();
        EXPECT_EQ(otra.boxTexts(), QStringList{u"Confirmación|El fichero ya existe. ¿Desea sobrescribirlo?"_s});
    }
}
