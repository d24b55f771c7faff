/*
 * Shows the computed courier settlements in a grid and lets the user filter, recalculate, mark and
 * print them. The buttons run as registered commands. Filtering copies the controls into the
 * model, checks them and reloads the table; calculating runs a worker behind the progress window
 * and then filters again. The table belongs to the shared data module, so the window closes it and
 * detaches the grid when it ends. While a calculation runs, a request to close is noted and
 * carried out afterwards.
 */
#include "settlements/couriers/invoicing/form/TfFactRep.h"

#include "base/appGlobales.h"
#include "base/appUtilidades.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "base/gorbvisual.h"
#include "data/TfClientDataModule.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/MarcadoRejilla.h"
#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "settlements/couriers/extras/TfFactRepDistribucionExtras.h"
#include "settlements/couriers/invoicing/calculation/CalculoFactRep.h"
#include "settlements/couriers/invoicing/form/PaginasFactRep.h"
#include "settlements/couriers/prints/ImpresionFactRep.h"
#include "settlements/couriers/validation/TfBorraLiqRepValidada.h"
#include "settlements/couriers/validation/TfLiqRepPendienteFact.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;
using widgets::BarItem;
using widgets::barItem;

namespace {

using widgets::ColumnTag::Entero;
using widgets::ColumnTag::Fecha;
using widgets::ColumnTag::Moneda;

// One grid column: the table's field, its caption and the tag that sets its kind; tag 0 marks a
// column without one.
struct ColumnaFactRep {
    const char* campo;
    const char* titulo;
    int tag;
};

// The grid's columns in their order; "Nombre proveedor" shows the provider's company name and
// "Total extras" the field the server sends.
constexpr ColumnaFactRep kColumnasFactRep[] = {
    {"B_MARCAR", "Marcar", 0},
    {"B_LIQUIDADO", "Liquidado", 0},
    {"D_FECHA", "Fecha", Fecha},
    {"V_COD_REP", "Cód. repartidor", 0},
    {"V_NOM_REP", "Nombre repartidor", 0},
    {"V_COD_PROVE", "Cód. proveedor", 0},
    {"V_RAZ_SOCIAL", "Nombre proveedor", 0},
    {"I_TOTAL_ENTR", "Nº de entregas", Entero},
    {"F_TOTAL_ENTR", "Total entregas", Moneda},
    {"I_TOTAL_REC", "Nº de recogidas", Entero},
    {"F_TOTAL_REC", "Total recogidas", Moneda},
    {"I_TOTAL_SERVICIOS", "Nº de servicios", Entero},
    {"F_TOTAL_SERVICIOS", "Total servicios", Moneda},
    {"F_TOTAL_SUPLEMENTOS", "Total suplemento", Moneda},
    {"F_TOTAL_EXTRA", "Total extras", Moneda},
    {"F_TOTAL_CAR_RESTOS", "Total resto cargos", Moneda},
    {"F_PMD", "PMD", Moneda},
    {"F_TOTAL", "Total", Moneda},
    {"I_TOTAL_ENV_24", "Tipo serv. env. 24", Entero},
    {"F_TOTAL_ENV_24", "Total tipo serv. env. 24", Moneda},
    {"I_TOTAL_ENV_48", "Tipo serv. env. 48", Entero},
    {"F_TOTAL_ENV_48", "Total tipo serv. env. 48", Moneda},
    {"I_TOTAL_ENV_72", "Tipo serv. env. 72", Entero},
    {"F_TOTAL_ENV_72", "Total tipo serv. env. 72", Moneda},
    {"I_TOTAL_ENV_80", "Tipo serv. env. 80", Entero},
    {"F_TOTAL_ENV_80", "Total tipo serv. env. 80", Moneda},
    {"I_TOTAL_ENV_85", "Tipo serv. env. 85", Entero},
    {"F_TOTAL_ENV_85", "Total tipo serv. env. 85", Moneda},
    {"I_TOTAL_REC_24", "Tipo serv. rec. 24", Entero},
    {"F_TOTAL_REC_24", "Total tipo serv. rec. 24", Moneda},
    {"I_TOTAL_REC_48", "Tipo serv. rec.  48", Entero},
    {"F_TOTAL_REC_48", "Total tipo serv. rec. 48", Moneda},
    {"I_TOTAL_REC_72", "Tipo serv. rec.  72", Entero},
    {"F_TOTAL_REC_72", "Total tipo serv. rec. 72", Moneda},
    {"I_TOTAL_REC_80", "Tipo serv. rec.  80", Entero},
    {"F_TOTAL_REC_80", "Total tipo serv. rec. 80", Moneda},
    {"I_TOTAL_REC_85", "Tipo serv. rec.  85", Entero},
    {"F_TOTAL_REC_85", "Total tipo serv. rec. 85", Moneda},
    {"I_TOTAL_PARADAS", "Total paradas", Entero},
};

// Enabled by the "LE" right of the window's menu entry; the others always.
const QStringList kBotonesDerechoFactRep = {u"bbtnCalcular"_s, u"bbtnExtras"_s, u"bbtnLiqRepPenFact"_s, u"bbtnLiqRepBorrPenFact"_s};

const QString kMarcarFactRep = u"[Espacio] Marcar/Desmarcar"_s;
const QString kMoverFactRep = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

// The order matters: the bar and the grid have to exist before the marking helper and the commands
// that refer to them.
TfFactRep::TfFactRep(QWidget* parent) : TfFormBase(parent), m_modelo(new ModeloFactRep(this)), m_comandos(new ComandosFormulario(this))
{
    setObjectName(u"fFactRep"_s);
    setWindowTitle(QString::fromUtf8("Facturación de repartidores"));
    setMinimumSize(772, 573);

    auto* contenido = new QWidget(this);
    contenido->setObjectName(u"pnContenidoFactRep"_s);
    auto* layout = new QVBoxLayout(contenido);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_barras = new widgets::BarManager(this, u"barmngFactRep"_s);
    using K = BarItem::Kind;
    const QString barra = u"barBotones"_s;
    // The names are keys: the command registration, the rights check and the marking helper find
    // their actions by them, so a renamed item must be renamed there too.
    m_barras->build({
        barItem(barra, K::Bar, {}, u"Principal"_s),
        barItem(u"bbtnAplicarFiltro"_s, K::Button, barra, u"Aplicar filtro"_s, u"Aplicar filtro"_s),
        barItem(u"bbtnCalcular"_s, K::Button, barra, u"Calcular"_s),
        barItem(u"bbtnExtras"_s, K::Button, barra, QString::fromUtf8("Distribución/Extras")),
        barItem(u"bbtnLiqRepPenFact"_s, K::Button, barra, u"Pendiente de facturar"_s),
        barItem(u"bbtnLiqRepBorrPenFact"_s, K::Button, barra, u"Borrar pendiente de facturar"_s),
        barItem(u"bbtnImprimir"_s, K::Button, barra, u"Imprimir"_s, u"Imprimir"_s),
        barItem(MarcadoRejilla::MarcarTodos.toString(), K::Button, barra, u"Marcar todos"_s, u"Marcar todos"_s),
        barItem(u"sepCerrar"_s, K::Separator, barra, {}),
        barItem(u"bbtnCerrar"_s, K::Button, barra, u"Cerrar"_s),
    });
    layout->addWidget(m_barras->bar(barra));

    creaRejilla();
    layout->addWidget(m_rejilla, 1);

    m_pnFiltro = new QFrame(contenido);
    m_pnFiltro->setObjectName(u"pnFiltro"_s);
    auto* fila = new QHBoxLayout(m_pnFiltro);
    m_fechas = new PaginaFechasFactRep(m_pnFiltro);
    fila->addWidget(m_fechas);
    pcFiltros = new QTabWidget(m_pnFiltro);
    pcFiltros->setObjectName(u"pcFiltros"_s);
    m_repartidores = new PaginaRepartidoresFactRep(pcFiltros);
    m_proveedores = new PaginaProveedoresFactRep(pcFiltros);
    m_repartidores->AnadeA(*pcFiltros);
    m_proveedores->AnadeA(*pcFiltros);
    fila->addWidget(pcFiltros, 1);
    m_pnFiltro->setFixedHeight(170);
    layout->addWidget(m_pnFiltro);
    setContenido(contenido);

    m_marcado = std::make_unique<MarcadoRejilla>(*m_vista, *m_barras->action(MarcadoRejilla::MarcarTodos.toString()), u"B_MARCAR"_s,
                                                 m_modelo->TodosMarcados());
    const auto registra = [this](const QString& nombre, std::function<void()> comando) {
        m_comandos->registra(m_barras->action(nombre), std::move(comando));
    };
    registra(u"bbtnAplicarFiltro"_s, [this] { bbtnAplicarFiltroClick(); });
    registra(u"bbtnCalcular"_s, [this] { bbtnCalcularClick(); });
    registra(u"bbtnExtras"_s, [this] { bbtnExtrasClick(); });
    registra(u"bbtnLiqRepPenFact"_s, [this] { bbtnLiqRepPenFactClick(); });
    registra(u"bbtnLiqRepBorrPenFact"_s, [this] { bbtnLiqRepBorrPenFactClick(); });
    registra(u"bbtnImprimir"_s, [this] { bbtnImprimirClick(); });
    registra(MarcadoRejilla::MarcarTodos.toString(), [this] { bbtnMarcarTodasClick(); });
    // Closing by the button takes the dialog's reject, and so reaches done, where a running
    // calculation holds it back.
    registra(u"bbtnCerrar"_s, [this] { reject(); });

    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 goes through the registered command, the same path as the button.
    connect(f5, &QShortcut::activated, this, [this] { m_comandos->pulsa(u"bbtnAplicarFiltro"_s); });
}

TfFactRep::~TfFactRep() = default;

void TfFactRep::creaRejilla()
{
    m_rejilla = new widgets::Grid(this);
    m_rejilla->setObjectName(u"grFactRep"_s);
    m_vista = new widgets::GridTableView;
    m_vista->setObjectName(u"grdFactRep"_s);
    m_rejilla->addLevel(m_vista, u"grlFactRep"_s);
    for (const ColumnaFactRep& c : kColumnasFactRep) {
        const QString campo = QString::fromUtf8(c.campo);
        // The object name is the view's name plus the field, for example "grdFactRepF_TOTAL".
        widgets::GridColumn* columna = m_vista->addColumn(u"grdFactRep"_s + campo, campo, QString::fromUtf8(c.titulo), c.tag);
        // Counts and amounts are summed in the footer and per group; dates, codes, names and the
        // two check columns carry other tags and get no sum.
        if (c.tag == Entero || c.tag == Moneda) {
            m_vista->setFooterSummary(columna, widgets::SummaryKind::Sum);
            m_vista->addGroupSummary(columna, widgets::SummaryKind::Sum);
        }
    }
    // Both mouse handlers run their work inside EjecutaComando, as the space key does.
    m_vista->setCellDoubleClickHandler([this] { EjecutaComando([this] { grdFactRepCellDblClick(); }); });
    connect(m_vista->site(), &QAbstractItemView::clicked, this, [this] { EjecutaComando([this] { grdFactRepCellClick(); }); });
}

void TfFactRep::FormCreate()
{
    TfFormBase::FormCreate();
    // Its forty columns each as wide as caption and values need, the grid scrolling, rather than
    // shares of the window's width.
    ConfiguraRejilla(*m_vista, true, false, false, false);
    // The lists are filled once, at creation; later filters read the ticks and do not reload them.
    m_repartidores->Carga();
    m_proveedores->Carga();
    CargaAyudasTeclado();
}

void TfFactRep::FormShow()
{
    TfFormBase::FormShow();
    ConfiguraRejilla(*m_vista, true, false, false, false);
    // The shared table may still hold rows from an earlier use, so it is closed before the grid is
    // attached and the window opens without rows.
    m_modelo->Tabla().close();
    m_vista->setTable(&m_modelo->Tabla());
    m_fechas->PasoMostrar();
    m_fechas->cdeDesde->setFocus();
}

void TfFactRep::done(int result)
{
    // The worker is waited for: the window closes once it has ended.
    if (m_calculando) {
        // The result is kept, not just the wish to close, so that bbtnCalcularClick can repeat
        // this call with the same value.
        m_cierrePendiente = result;
        return;
    }
    m_modelo->Tabla().close();
    // The table outlives the window, so the view lets go of it before the dialog ends.
    m_vista->setTable(nullptr);
    TfFormBase::done(result);
}

void TfFactRep::closeEvent(QCloseEvent* event)
{
    if (m_calculando) {
        m_cierrePendiente = QDialog::Rejected;
        // Without the ignore the window would close while bbtnCalcularClick is still on the stack
        // with its worker.
        event->ignore();
        return;
    }
    TfFormBase::closeEvent(event);
}

void TfFactRep::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // The base's rule: a profile row of the menu entry, found on the current database only.
    const bool derecho = TienePerfil() && DerechoPerfil() == u"LE"_s;
    for (const QString& boton : kBotonesDerechoFactRep)
        m_barras->action(boton)->setEnabled(derecho);
}

void TfFactRep::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    // The texts hang on the pages' controls, so without the pages there is nothing to do and the
    // pointers below could not be followed.
    if (!m_fechas)
        return;
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kMoverFactRep);
    for (QWidget* control : std::initializer_list<QWidget*>{m_repartidores->chbTodas(), m_proveedores->chbTodas(),
                                                            m_repartidores->chlbLista(), m_proveedores->chlbLista()})
        setAyudaTeclado(control, kMarcarFactRep + u", "_s + kMoverFactRep);
    setAyudaTeclado(m_rejilla, u"[Esc] Cerrar"_s);
}

void TfFactRep::LeeSeleccion()
{
    // Written straight into the model, where the choices stay for later steps such as printing.
    SeleccionFactRep& seleccion = m_modelo->Seleccion();
    m_fechas->Lee(seleccion);
    m_repartidores->Lee(seleccion);
    m_proveedores->Lee(seleccion);
}

bool TfFactRep::TablaConFilas() const
{
    const dataset::MemTable& tabla = m_modelo->Tabla();
    // A closed table counts as having no rows; the active test comes first so that isEmpty is
    // asked of an open table only.
    return tabla.isActive() && !tabla.isEmpty();
}

void TfFactRep::bbtnAplicarFiltroClick()
{
    // The marks are reset on each way out, also after a refused filter or an exception, because
    // the rows they referred to are gone once the table is closed.
    const auto reinicia = qScopeGuard([this] { m_marcado->Reinicia(); });
    FiltraFactRep();
}

void TfFactRep::FiltraFactRep()
{
    // Closed before the checks, so a refused filter leaves an empty grid and not rows that no
    // longer match the controls.
    m_modelo->Tabla().close();
    // Takes the focus away from the filter controls before their values are read.
    m_vista->setFocus();
    LeeSeleccion();
    const SeleccionFactRep& seleccion = m_modelo->Seleccion();
    const QString rango = u"Debe indicar un rango de fechas"_s;
    // Both days are required here because RangoInvertidoFactRep lets a missing one pass. The
    // second box is checked only once the first has a value, so the user gets one message at a
    // time.
    if (!CompruebaValor(m_fechas->cdeDesde, rango, true) || !CompruebaValor(m_fechas->cdeHasta, rango, true))
        return;
    if (const std::optional<QString> invertido = RangoInvertidoFactRep(seleccion)) {
        MuestraMensaje(rsgError.text(), *invertido, MB_ICONINFORMATION, MB_OK);
        return;
    }
    if (const std::optional<QString> falta = FaltaSeleccionFactRep(seleccion)) {
        MuestraMensaje(rsgError.text(), *falta, MB_ICONINFORMATION, MB_OK);
        return;
    }
    m_modelo->Aplica();
}

void TfFactRep::bbtnCalcularClick()
{
    dataset::MemTable& tabla = m_modelo->Tabla();
    // Table and view are held still for the whole handler, including the refresh at its end; the
    // guard releases both on each return and on an exception.
    tabla.disableControls();
    m_vista->setUpdatesEnabled(false);
    const auto suelta = qScopeGuard([this, &tabla] {
        m_vista->setUpdatesEnabled(true);
        tabla.enableControls();
    });
    // The controls are read again, so the calculation takes what they show now and not what the
    // last filter used.
    LeeSeleccion();
    const SeleccionFactRep& seleccion = m_modelo->Seleccion();
    if (const std::optional<QString> falta = FaltaSeleccionFactRep(seleccion)) {
        MuestraMensaje(rsgError.text(), *falta, MB_ICONINFORMATION, MB_OK);
        return;
    }
    const CuentaFactRep cuenta = m_modelo->Cuenta();
    // Any answer but yes leaves before a worker exists, with nothing computed.
    if (MuestraMensaje(rsgConfirmacion.text(), ConfirmacionFactRep(cuenta.envios, cuenta.recogidas, cuenta.repartidoresLiquidados),
                       MB_ICONQUESTION, MB_YESNO)
        != IDYES)
        return;

    // The worker keeps a reference to the main message, which has to outlive it, but has its own
    // copy of the session. It is local to this handler, and its destructor waits for the thread.
    THiloFacturaRep hilo(*fClientDataModule->Message, takeSessionSnapshot());
    hilo.TodosRep = seleccion.repartidores.todos;
    // The inputs are filled in before FacturaRepartidores starts the thread; afterwards the worker
    // reads them without a lock.
    hilo.XMLRep = ListaXMLFactRep(seleccion.repartidores);
    hilo.TodosProve = seleccion.proveedores.todos;
    hilo.XMLProve = ListaXMLFactRep(seleccion.proveedores);
    hilo.FechaIni = seleccion.desde.value_or(QDate());
    hilo.FechaFin = seleccion.hasta.value_or(QDate());
    // From here done and closeEvent only note a request to close.
    m_calculando = true;
    {
        // The inner block clears the flag before the code below runs. Were it still set, the done
        // further down would note the request again instead of closing.
        const auto fin = qScopeGuard([this] { m_calculando = false; });
        FacturaRepartidores(hilo);
    }
    // After a version change this call throws, and neither the messages nor the refresh below are
    // reached.
    const std::optional<QString> fallo = FalloFactRep(hilo);
    if (fallo)
        MuestraMensaje(rsgError.text(), *fallo, MB_ICONINFORMATION, MB_OK);
    else
        MuestraMensaje(rsgInformacion.text(), rsgProcesoFinalizado.text(), MB_ICONINFORMATION, MB_OK);
    // The optional tells no request from a request with result 0, which is QDialog::Rejected.
    if (m_cierrePendiente) {
        const int resultado = *m_cierrePendiente;
        m_cierrePendiente.reset();
        done(resultado);
        return;
    }
    // Only a finished calculation has new rows to show; after a failure the grid keeps those it
    // had.
    if (!fallo)
        bbtnAplicarFiltroClick();
}

void TfFactRep::bbtnExtrasClick()
{
    if (!TablaConFilas())
        return;
    const dataset::MemTable& tabla = m_modelo->Tabla();
    // The extras open on the day and courier of the table's current row, which is why a table
    // without rows returns above.
    AbreFactRepDistribucionExtras(this, NomMenu(), CaptionMenu(), tabla.value(u"D_FECHA"_s), tabla.value(u"V_COD_REP"_s).toString());
    // Filtered again however the extras window ended, since no result is looked at.
    bbtnAplicarFiltroClick();
}

void TfFactRep::bbtnLiqRepPenFactClick()
{
    // Here the rows are fetched again only when the window reports true.
    if (AbreLiqRepPendienteFact(this, NomMenu(), CaptionMenu()))
        bbtnAplicarFiltroClick();
}

void TfFactRep::bbtnLiqRepBorrPenFactClick()
{
    AbreBorraLiqRepValidada(this, NomMenu(), CaptionMenu());
}

void TfFactRep::bbtnImprimirClick()
{
    if (!TablaConFilas())
        return;
    const SeleccionFactRep& seleccion = m_modelo->Seleccion();
    // The period printed is the one last read into the model, not what the date boxes show at this
    // moment.
    ImprimeFactRep(this, {&m_modelo->Tabla(), m_vista, seleccion.desde.value_or(QDate()), seleccion.hasta.value_or(QDate()),
                          SesionActiva.CodAgencia});
}

void TfFactRep::bbtnMarcarTodasClick()
{
    if (m_modelo->Tabla().isActive())
        m_marcado->Marca();
}

void TfFactRep::grdFactRepCellClick()
{
    // A click changes the mark only in the B_MARCAR column; clicks on other cells just move the
    // focus.
    const widgets::GridColumn* columna = m_vista->focusedColumn();
    if (columna && columna->fieldName() == u"B_MARCAR" && TablaConFilas())
        m_marcado->Invierte();
}

bool TfFactRep::TeclaPrevia(const QKeyEvent& key)
{
    // Space without modifiers counts only while the focus is inside the grid, so it still ticks
    // the items of the filter lists.
    if (key.key() == Qt::Key_Space && key.modifiers() == Qt::NoModifier && m_rejilla->isAncestorOf(focusWidget())) {
        EjecutaComando([this] {
            if (TablaConFilas())
                m_marcado->Invierte();
        });
        // The key is taken even when there is no row to mark, so the base does not see it.
        return true;
    }
    return TfFormBase::TeclaPrevia(key);
}

void TfFactRep::grdFactRepCellDblClick()
{
    // A double click on a row presses the extras button's command by name instead of calling its
    // handler directly.
    if (TablaConFilas())
        m_comandos->pulsa(u"bbtnExtras"_s);
}
