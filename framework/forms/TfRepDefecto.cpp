/*
 * Edits the shared reports table of fcdmReports through a grid and a command bar, with no copy of
 * its own. FormCreate binds the grid to the table and FormShow opens and orders it. Bar buttons
 * and the cell double click go through pulsa, whose commands work on the table's current record.
 * The edits that stand are posted, which leaves them in the table's change log. Both ways out pass
 * through done and FormCloseQuery, where that log is either applied or thrown away.
 */
#include "framework/forms/TfRepDefecto.h"

#include "data/GridOperations.h"
#include "data/TableOperations.h"
#include "data/TfcdmReports.h"
#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "base/gorbvisual.h"
#include "framework/forms/ReportWindowBars.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kAyudaRejilla = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// The reports data module must exist before this window is used. The assertion checks that in
// debug builds only, so code that may run without the module tests fcdmReports first, as the focus
// handler does.
MemTable& reports()
{
    Q_ASSERT(fcdmReports);
    return fcdmReports->tbReports;
}

// Posts a half-edited record and leaves a table in any other state alone, so it can be called
// before any step that needs the table settled.
void postPending(MemTable& table)
{
    if (table.state() == MemTable::State::Edit || table.state() == MemTable::State::Insert)
        table.post();
}

} // namespace

TfRepDefecto::TfRepDefecto(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fRepDefecto"_s);
    setWindowTitle(u"Definición de informes por defecto"_s);
    setMinimumSize(764, 569);

    auto* contenido = new QWidget(this);
    contenido->setObjectName(u"pnContenido"_s);
    auto* layout = new QVBoxLayout(contenido);
    layout->setContentsMargins(0, 0, 0, 0);
    using Kind = widgets::BarItem::Kind;
    const auto boton = [](const char* name, const QString& caption) {
        widgets::BarItem i;
        i.name = QLatin1String(name);
        // The first letter of the name picks the kind: "sepInformes" becomes a separator, while
        // "bbtnEditarInf" becomes a button. A new button whose name began with "s" would turn into
        // a separator.
        i.kind = name[0] == 's' ? Kind::Separator : Kind::Button;
        i.caption = caption;
        i.hint = caption;
        return i;
    };
    barmngRepDefecto = CreaBarrasInformes(*this, u"barmngRepDefecto"_s,
                                          {boton("bbtnEditarInf", u"Editar informe por defecto"_s),
                                           boton("bbtnReestInf", u"Reestablecer informe por defecto"_s), boton("sepInformes", {}),
                                           boton("bbtnExportarInf", u"Exportar informe"_s), boton("bbtnImportarInf", u"Importar informe"_s)},
                                          *layout);
    connect(barmngRepDefecto, &widgets::BarManager::triggered, this, [this](const QString& nombre) { pulsa(nombre); });

    grReports = new widgets::Grid(contenido);
    grReports->setObjectName(u"grReports"_s);
    grdReports = new widgets::GridTableView;
    grdReports->setObjectName(u"grdReports"_s);
    grReports->addLevel(grdReports, u"grlReports"_s);
    layout->addWidget(grReports, 1);
    grdReports->setCellDoubleClickHandler([this] { pulsa(u"bbtnEditarInf"_s); });

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    bAcepta = new QPushButton(u"Aceptar"_s, contenido);
    bAcepta->setObjectName(u"bAcepta"_s);
    bCancela = new QPushButton(u"Cancelar"_s, contenido);
    bCancela->setObjectName(u"bCancela"_s);
    botones->addWidget(bAcepta);
    botones->addWidget(bCancela);
    layout->addLayout(botones);
    connect(bAcepta, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(bCancela, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // The signal covers the whole application, so the handler picks out one case: focus that was
    // inside the grid and is now outside it, or nowhere. A move between the grid and its own child
    // widgets is not an exit. fcdmReports is tested before reports(), which would otherwise
    // dereference a null module.
    m_focoConexion = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && grReports->isAncestorOf(old) && !(now && grReports->isAncestorOf(now)) && fcdmReports && reports().isActive())
            EjecutaComando([this] { grReportsExit(); });
    });
    setContenido(contenido);
}

TfRepDefecto::~TfRepDefecto()
{
    // First: deleting the controls moves the focus, and the handler uses the tables.
    disconnect(m_focoConexion);
}

void TfRepDefecto::FormCreate()
{
    TfFormBase::FormCreate();
    MemTable& table = reports();
    grdReports->setTable(&table);
    widgets::GridColumn* informe = grdReports->addColumn(u"grdReportsCV_COD"_s, u"CV_COD"_s, u"Informe"_s);
    informe->setEditable(false);
    widgets::GridColumn* grupo = grdReports->addColumn(u"grdReportsCV_GRUPO"_s, u"CV_GRUPO"_s, u"Grupo"_s);
    widgets::GridColumn* asignable = grdReports->addColumn(u"grdReportsB_ASIG"_s, u"B_ASIG"_s, u"Asignable por usuario"_s);
    // This flag is ticked directly in the grid. TfRepUsuAge reads the same field to decide whether
    // a variant may be chosen for the report.
    asignable->setKind(widgets::GridColumn::Kind::CheckBox);
    ConfiguraRejilla(*grdReports, false, true, false, false);
    // Read after ConfiguraRejilla and written back whole, so these five changes go on top of what
    // that call set. The list of reports is fixed here: rows are edited, not added or deleted.
    auto options = grdReports->options();
    options.appending = false;
    options.inserting = false;
    options.deleting = false;
    options.deletingConfirmation = false;
    options.cancelOnExit = false;
    grdReports->setOptions(options);
    grdReports->setGroupByBoxVisible(false);
    grdReports->groupBy(grupo);
    // The order is set in code by FormShow, group first and then report, so the column headers
    // must not change it.
    for (widgets::GridColumn* c : grdReports->columns())
        c->setSortable(false);
    accion(u"acSeleccionMultiple"_s)->setVisible(false);
}

void TfRepDefecto::FormShow()
{
    TfFormBase::FormShow();
    MemTable& table = reports();
    grdReports->beginUpdate();
    table.disableControls();
    // The table belongs to the data module and may already be open, in which case its loaded
    // records are used as they are.
    if (!table.isActive())
        table.open();
    table.enableControls();
    OrdenaRejilla(*grdReports, {u"CV_GRUPO"_s, u"CV_COD"_s}, true, true);
    PreparaDialogosInforme(&table, u"IM_DEF"_s);
    grdReports->endUpdate();
    grdReports->expandAll();
}

void TfRepDefecto::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // The enabled state of this button also serves as the write permission: FormCloseQuery reads
    // it to refuse an accept and to decide whether to ask about losing changes.
    bAcepta->setEnabled(TienePerfil() && DerechoPerfil() == u"LE");
}

void TfRepDefecto::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(grdReports, kAyudaRejilla);
    setAyudaTeclado(bAcepta, u"[Intro] Aceptar, [Esc] Cancelar"_s);
    setAyudaTeclado(bCancela, u"[Intro, Esc] Cancelar, [F12] Aceptar"_s);
}

// The double click arrives here without touching the button, so the state of the action is checked
// again; otherwise it could run a command that is disabled. Names that are not among the four
// commands of this window go to the common handler of the report bars.
void TfRepDefecto::pulsa(const QString& nombre)
{
    QAction* action = barmngRepDefecto->action(nombre);
    if (!action || !action->isVisible() || !action->isEnabled())
        return;
    EjecutaComando([this, nombre] {
        if (nombre == u"bbtnEditarInf")
            bbtnEditarInfClick();
        else if (nombre == u"bbtnReestInf")
            bbtnReestInfClick();
        else if (nombre == u"bbtnExportarInf")
            bbtnExportarInfClick();
        else if (nombre == u"bbtnImportarInf")
            bbtnImportarInfClick();
        else
            EjecutaComandoBarraInformes(*this, *grdReports, nombre);
    });
}

void TfRepDefecto::bbtnEditarInfClick()
{
    MemTable& table = reports();
    if (table.isEmpty())
        return;
    const TTablasRep tablas = ObtieneTablasInforme(false);
    // Finishes any cell edit first, so that the edit opened next covers the template work alone.
    // The record then stays in edit from before the template is loaded until the designer call
    // returns, and is posted after that.
    postPending(table);
    table.edit();
    CreaMotorInformes(tablas);
    PreparaDialogosInforme(&table, u"IM_DEF"_s);
    CargaPlantillaInforme();
    DisenaInforme();
    table.post();
}

void TfRepDefecto::bbtnReestInfClick()
{
    MemTable& table = reports();
    // The empty check comes first, so no question is asked when there is no record to restore.
    if (table.isEmpty()
        || MuestraMensaje(rsgConfirmacion, u"¿Desea reestablecer el informe por defecto?"_s, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    postPending(table);
    table.edit();
    // Copies the base template over the default one within the same record. IM_BASE is only read,
    // so the command can be repeated.
    table.setValue(u"IM_DEF"_s, table.value(u"IM_BASE"_s));
    table.post();
}

void TfRepDefecto::bbtnExportarInfClick()
{
    // Exporting does not put the record in edit, so it adds nothing to the change log.
    if (reports().isEmpty())
        return;
    PreparaDialogosInforme(&reports(), u"IM_DEF"_s);
    ExportaPlantilla();
}

void TfRepDefecto::bbtnImportarInfClick()
{
    MemTable& table = reports();
    if (table.isEmpty())
        return;
    // Needed because of the cancel below: if a tick in B_ASIG were still unposted, a failed or
    // abandoned import would undo it along with the import.
    postPending(table);
    table.edit();
    PreparaDialogosInforme(&table, u"IM_DEF"_s);
    if (ImportaPlantilla())
        table.post();
    else
        table.cancel();
}

void TfRepDefecto::grReportsExit()
{
    postPending(reports());
}

// The buttons close through here, and so do the reject and accept of QDialog, which call done
// themselves. closes starts as false, so the window stays open if the command ends before
// FormCloseQuery gives its answer.
void TfRepDefecto::done(int result)
{
    bool closes = false;
    EjecutaComando([&] { closes = FormCloseQuery(result == QDialog::Accepted); });
    if (closes)
        TfFormBase::done(result);
}

bool TfRepDefecto::FormCloseQuery(bool aceptar)
{
    // An accept need not come from the button, so a user without write permission is stopped here
    // too.
    if (aceptar && !bAcepta->isEnabled())
        return false;
    // Taking the focus out of the grid fires the focus handler, which posts the row being edited.
    // This must happen before the change log is examined. The call to postPending below covers the
    // case where the focus did not move.
    if (bCancela->isVisible() && bCancela->isEnabled())
        bCancela->setFocus();
    MemTable& table = reports();
    postPending(table);
    // A save that returns false keeps the window open with the edits still in view.
    if (aceptar)
        return GrabaTabla(table);
    // The question is put only to someone who could have saved and has something to lose; with
    // Aceptar disabled the changes are dropped without asking.
    if (bAcepta->isEnabled() && bAcepta->isVisible() && HayCambios(table.changeLog())
        && MuestraMensaje(rsgConfirmacion, rsCancelarCambios, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return false;
    // The table outlives the window, so changes left in its log would still be there for the next
    // user of the table.
    CancelaTabla(table);
    return true;
}
