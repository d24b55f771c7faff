/*
 * Shows one local row per report, built by joining the shared reports table with the assignment
 * table that the mode selects. Posting a local row runs grabaAsignacion as its before-post
 * handler, which writes the choice to the assignment table straight away, so there is no accept
 * step. Code that changes local rows without meaning to save has to take that handler off first,
 * as cargaFilas and ponDefecto do. Filling the variant list and opening the list of variants both
 * move the cursor of the shared reports table and filter its detail table.
 */
#include "framework/forms/TfRepUsuAge.h"

#include "data/GridOperations.h"
#include "data/TableOperations.h"
#include "data/TfcdmReports.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "base/gorbvisual.h"
#include "framework/forms/ReportWindowBars.h"
#include "framework/forms/TfManReportsDet.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

TfcdmReports& modulo()
{
    Q_ASSERT(fcdmReports);
    return *fcdmReports;
}

} // namespace

TfRepUsuAge::TfRepUsuAge(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fRepUsuAge"_s);
    setMinimumSize(764, 569);
    tbDefInfUsuAge.setObjectName(u"tbDefInfUsuAge"_s);
    tbDefInfUsuAge.setFields(dataset::FieldDefParser::parse(
        u"V_COD t15 R label \"Opción\"; CV_COD t100 label \"Opción\"; V_GRUPO t15 R label \"Grupo\"; CV_GRUPO t60 label \"Grupo\"; "
        "IM_DEF bl; B_ASIG b1 label \"Asignable por usuario\"; I_ID_REP_DET i default \"0\" label \"Informe\"; B_ES_TABLA_LOCAL b"_s));
    // The local rows are a working view with nothing to apply themselves; what is stored goes
    // through tablaAsignacion.
    tbDefInfUsuAge.setLogChanges(false);

    auto* contenido = new QWidget(this);
    contenido->setObjectName(u"pnContenido"_s);
    auto* layout = new QVBoxLayout(contenido);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto boton = [](const char* name, const QString& caption) {
        widgets::BarItem i;
        i.name = QLatin1String(name);
        i.kind = widgets::BarItem::Kind::Button;
        i.caption = caption;
        i.hint = caption;
        return i;
    };
    barmngRepUsuAge = CreaBarrasInformes(*this, u"barmngRepUsuAge"_s,
                                         {boton("bbtnVerInf", u"Ver informes"_s), boton("bbtnAsociarDefecto", u"Asociar informe por defecto"_s)},
                                         *layout);
    connect(barmngRepUsuAge, &widgets::BarManager::triggered, this, [this](const QString& nombre) { pulsa(nombre); });

    grDefInfUsuAge = new widgets::Grid(contenido);
    grDefInfUsuAge->setObjectName(u"grDefInfUsuAge"_s);
    grdDefInfUsuAge = new widgets::GridTableView;
    grdDefInfUsuAge->setObjectName(u"grdDefInfUsuAge"_s);
    grDefInfUsuAge->addLevel(grdDefInfUsuAge, u"grlDefInfUsuAge"_s);
    layout->addWidget(grDefInfUsuAge, 1);
    grdDefInfUsuAge->setCellDoubleClickHandler([this] { pulsa(u"bbtnVerInf"_s); });
    // Leaving the grid counts as finishing the row: focus that goes outside it, or nowhere, posts
    // the row and so saves the choice. Moves among the grid's own widgets are ignored.
    m_focoConexion = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && grDefInfUsuAge->isAncestorOf(old) && !(now && grDefInfUsuAge->isAncestorOf(now)))
            EjecutaComando([this] { grDefInfUsuAgeExit(); });
    });
    setContenido(contenido);
}

TfRepUsuAge::~TfRepUsuAge()
{
    // First: deleting the controls moves the focus, and the handler uses the table.
    disconnect(m_focoConexion);
}

// The mode is read on each call, but the title and the rows are loaded in FormShow. The mode must
// therefore be set before the window is shown, as setModoUsuAge reloads nothing.
MemTable& TfRepUsuAge::tablaAsignacion() const
{
    return m_modo == TModoUsuAge::mouaAgencia ? modulo().tbReportsDetAge : modulo().tbReportsDetUsu;
}

void TfRepUsuAge::FormCreate()
{
    TfFormBase::FormCreate();
    grdDefInfUsuAge->setTable(&tbDefInfUsuAge);
    grdDefInfUsuAge->addColumn(u"grdDefInfUsuAgeCV_COD"_s, u"CV_COD"_s, u"Opción"_s)->setEditable(false);
    grdDefInfUsuAgeI_ID_REP_DET = grdDefInfUsuAge->addColumn(u"grdDefInfUsuAgeI_ID_REP_DET"_s, u"I_ID_REP_DET"_s, u"Informe"_s);
    grdDefInfUsuAgeI_ID_REP_DET->setKind(widgets::GridColumn::Kind::ImageCombo);
    // The text comes from m_variantes and not from the combo items, because those hold just the
    // variants of the focused row's report, while the other rows need a text as well.
    grdDefInfUsuAgeI_ID_REP_DET->setDisplayTextHandler([this](const core::Variant& value, const QString&) { return textoVariante(value); });
    grdDefInfUsuAgeI_ID_REP_DET->setCustomDraw([](const widgets::GridColumn::CellPaint& cell) {
        // Zero means no variant assigned, drawn in grey italics. Returning false leaves the cell
        // to the normal painting, so a selected row keeps its selection colours and gets the same
        // word from the text handler.
        if (cell.value.toInt() != 0 || cell.selected)
            return false;
        // The painter is restored afterwards so that the italic font and grey pen do not carry
        // over to what is painted next.
        cell.painter->save();
        QFont font = cell.painter->font();
        font.setItalic(true);
        cell.painter->setFont(font);
        cell.painter->setPen(Qt::gray);
        cell.painter->drawText(cell.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, u"Defecto"_s);
        cell.painter->restore();
        return true;
    });
    widgets::GridColumn* grupo = grdDefInfUsuAge->addColumn(u"grdDefInfUsuAgeCV_GRUPO"_s, u"CV_GRUPO"_s, u"Grupo"_s);
    ConfiguraRejilla(*grdDefInfUsuAge, false, true, false, false);
    auto options = grdDefInfUsuAge->options();
    options.appending = false;
    options.inserting = false;
    options.deleting = false;
    options.deletingConfirmation = false;
    options.cancelOnExit = false;
    grdDefInfUsuAge->setOptions(options);
    grdDefInfUsuAge->setGroupByBoxVisible(false);
    grdDefInfUsuAge->groupBy(grupo);
    for (widgets::GridColumn* c : grdDefInfUsuAge->columns())
        c->setSortable(false);
    // The choices depend on the report, so they are rebuilt each time another row gets the focus.
    connect(grdDefInfUsuAge, &widgets::GridTableView::focusedRowChanged, this, [this] { EjecutaComando([this] { preparaEditor(); }); });
}

void TfRepUsuAge::FormShow()
{
    TfFormBase::FormShow();
    setWindowTitle(m_modo == TModoUsuAge::mouaAgencia ? u"Definición de informes por agencia"_s : u"Definición de informes por usuario"_s);
    cargaFilas();
}

void TfRepUsuAge::cargaFilas()
{
    TfcdmReports& r = modulo();
    MemTable& asignacion = tablaAsignacion();
    // Rebuilds all the local rows from the shared tables. The inner block limits how long the two
    // tables stay frozen: they are released before the rows are ordered and the editor is
    // prepared.
    grdDefInfUsuAge->beginUpdate();
    {
        const dataset::FrozenControls frozenReports(r.tbReports);
        const dataset::FrozenControls frozenLocal(tbDefInfUsuAge);
        if (!r.tbReports.isActive())
            r.tbReports.open();
        if (!asignacion.isActive())
            asignacion.open();
        // Without this, each post in the loop below would run grabaAsignacion and write an
        // assignment for every report, including those that have none.
        tbDefInfUsuAge.setBeforePost({});
        if (tbDefInfUsuAge.isActive())
            tbDefInfUsuAge.close();
        tbDefInfUsuAge.open();
        // The loop moves the cursor of a table that other windows share, so its position is kept
        // and put back if it is still valid.
        const MemTable::Bookmark mark = r.tbReports.bookmark();
        for (r.tbReports.first(); !r.tbReports.eof(); r.tbReports.next()) {
            tbDefInfUsuAge.append();
            for (const char* field : {"V_COD", "CV_COD", "V_GRUPO", "CV_GRUPO", "IM_DEF", "B_ASIG", "B_ES_TABLA_LOCAL"})
                tbDefInfUsuAge.setValue(QLatin1String(field), r.tbReports.value(QLatin1String(field)));
            // A report without an assignment gives an empty value, stored as 0 and shown as
            // "Defecto"; an assignment to variant 12 gives 12.
            const core::Variant id = asignacion.lookup(u"V_COD_REP"_s, {r.tbReports.value(u"V_COD"_s)}, u"I_ID_REP_DET"_s);
            tbDefInfUsuAge.setValue(u"I_ID_REP_DET"_s, id.isEmpty() ? 0 : id.toInt());
            tbDefInfUsuAge.post();
        }
        if (r.tbReports.bookmarkValid(mark))
            r.tbReports.gotoBookmark(mark);
        // Set once the rows are complete, so from here on a post means a choice made by the user.
        tbDefInfUsuAge.setBeforePost([this](MemTable& fila) { grabaAsignacion(fila); });
    }
    cargaVariantes();
    OrdenaRejilla(*grdDefInfUsuAge, {u"CV_GRUPO"_s, u"CV_COD"_s}, true, true);
    grdDefInfUsuAge->endUpdate();
    grdDefInfUsuAge->expandAll();
    preparaEditor();
}

void TfRepUsuAge::cargaVariantes()
{
    m_variantes.clear();
    MemTable& det = modulo().tbReportsDet;
    if (!det.isActive())
        det.open();
    const dataset::FrozenControls frozen(det);
    // preparaEditor and bbtnVerInfClick filter this table to one report, and the map needs the
    // variants of them all. The filter is lifted for the reading and its former state put back.
    const bool filtered = det.isFiltered();
    det.setFiltered(false);
    for (det.first(); !det.eof(); det.next())
        m_variantes.insert(det.value(u"I_ID"_s).toInt(), det.value(u"V_DES"_s).toString());
    det.setFiltered(filtered);
}

QString TfRepUsuAge::textoVariante(const core::Variant& id) const
{
    if (id.toInt() == 0)
        return u"Defecto"_s;
    // An id that is not in the map is shown as its number, so an assignment to an unknown variant
    // 12 reads "12" instead of a blank cell.
    return m_variantes.value(id.toInt(), id.toString());
}

void TfRepUsuAge::preparaEditor()
{
    // CompruebaPermisos also calls this method, possibly with the local table still closed or
    // empty.
    if (!tbDefInfUsuAge.isActive() || tbDefInfUsuAge.isEmpty())
        return;
    const bool asignable = tbDefInfUsuAge.value(u"B_ASIG"_s).toBool();
    // Two conditions must hold: the report allows a choice and the user has write permission.
    grdDefInfUsuAgeI_ID_REP_DET->setEditable(asignable && m_editable);
    if (!asignable)
        return;
    TfcdmReports& r = modulo();
    QList<widgets::GridColumn::ImageItem> items;
    // The reports table is placed on the row's report first, because FiltraDetalleInforme is not
    // told which report to filter by. If the report is not found the list is left empty. No item
    // for 0 is added: going back to the default is the job of the bar's command.
    if (r.tbReports.locate(u"V_COD"_s, tbDefInfUsuAge.value(u"V_COD"_s))) {
        FiltraDetalleInforme(false);
        const dataset::FrozenControls frozen(r.tbReportsDet);
        for (r.tbReportsDet.first(); !r.tbReportsDet.eof(); r.tbReportsDet.next())
            items.append({r.tbReportsDet.value(u"I_ID"_s), r.tbReportsDet.value(u"V_DES"_s).toString()});
    }
    grdDefInfUsuAgeI_ID_REP_DET->setImageItems(items);
}

void TfRepUsuAge::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    m_editable = TienePerfil() && DerechoPerfil() == u"LE";
    barmngRepUsuAge->action(u"bbtnAsociarDefecto"_s)->setEnabled(m_editable);
    // The focused row's editor was set up with the former permission, so it is prepared again.
    preparaEditor();
}

void TfRepUsuAge::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(grdDefInfUsuAge, u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
}

// Serves both the bar and the double click, which would otherwise get past a hidden or disabled
// button.
void TfRepUsuAge::pulsa(const QString& nombre)
{
    QAction* action = barmngRepUsuAge->action(nombre);
    if (!action || !action->isVisible() || !action->isEnabled())
        return;
    EjecutaComando([this, nombre] {
        if (nombre == u"bbtnVerInf")
            bbtnVerInfClick();
        else if (nombre == u"bbtnAsociarDefecto")
            bbtnAsociarDefectoClick();
        else
            EjecutaComandoBarraInformes(*this, *grdDefInfUsuAge, nombre);
    });
}

void TfRepUsuAge::grabaAsignacion(MemTable& fila)
{
    MemTable& asignacion = tablaAsignacion();
    const core::Variant cod = fila.value(u"V_COD"_s);
    // Keeps one assignment per report: the first choice appends a record and later ones edit it.
    if (asignacion.locate(u"V_COD_REP"_s, cod)) {
        asignacion.edit();
    } else {
        asignacion.append();
        asignacion.setValue(u"V_COD_REP"_s, cod);
    }
    asignacion.setValue(u"I_ID_REP_DET"_s, fila.value(u"I_ID_REP_DET"_s));
    asignacion.setValue(u"B_ES_TABLA_LOCAL"_s, fila.value(u"B_ES_TABLA_LOCAL"_s));
    if (GrabaTabla(asignacion))
        return;
    // The order matters: until the rejected change is cancelled, the lookup could return the value
    // that has just been refused. With 5 stored and 8 refused, the row goes back to 5; with
    // nothing stored, to 0. The row is still in its before-post, so setting the value here is
    // enough and needs no second post.
    CancelaTabla(asignacion);
    const core::Variant anterior = asignacion.lookup(u"V_COD_REP"_s, {cod}, u"I_ID_REP_DET"_s);
    fila.setValue(u"I_ID_REP_DET"_s, anterior.isEmpty() ? 0 : anterior.toInt());
}

void TfRepUsuAge::ponDefecto()
{
    const auto handler = tbDefInfUsuAge.beforePost();
    // With the handler in place, this post would store an assignment with the value 0. The handler
    // is put back afterwards so that the user's next choice is saved.
    tbDefInfUsuAge.setBeforePost({});
    tbDefInfUsuAge.edit();
    tbDefInfUsuAge.setValue(u"I_ID_REP_DET"_s, 0);
    tbDefInfUsuAge.post();
    tbDefInfUsuAge.setBeforePost(handler);
}

void TfRepUsuAge::bbtnAsociarDefectoClick()
{
    if (tbDefInfUsuAge.isEmpty()
        || MuestraMensaje(rsgConfirmacion, u"¿Desea asociar el informe por defecto?"_s, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    MemTable& asignacion = tablaAsignacion();
    // The default is the absence of an assignment, so the record is deleted and not set to 0. With
    // no record there is nothing to save and the local row is simply reset. If the save fails, the
    // row keeps showing its variant.
    if (asignacion.locate(u"V_COD_REP"_s, tbDefInfUsuAge.value(u"V_COD"_s))) {
        asignacion.deleteRecord();
        if (!GrabaTabla(asignacion))
            return;
    }
    ponDefecto();
}

void TfRepUsuAge::bbtnVerInfClick()
{
    TfcdmReports& r = modulo();
    // The locate is also what places the reports table for the filter applied below, so it has to
    // succeed before the list is opened.
    if (tbDefInfUsuAge.isEmpty() || !r.tbReports.locate(u"V_COD"_s, tbDefInfUsuAge.value(u"V_COD"_s)))
        return;
    std::unique_ptr<TfManReportsDet> lista(TfFormBase::Nuevo<TfManReportsDet>(this));
    lista->setNomMenu(NomMenu());
    lista->setCaptionMenu(CaptionMenu());
    FiltraDetalleInforme(false);
    lista->setIdInf(tbDefInfUsuAge.value(u"I_ID_REP_DET"_s).toInt());
    lista->muestraModal();
    // The variant is no longer there to be chosen, so the local row returns to the default without
    // saving anything, and the assignment table is refreshed to match what is stored.
    if (lista->InfBorrado()) {
        ponDefecto();
        RefrescaTabla(tablaAsignacion());
    }
    // The one-report filter was meant for the list. The descriptions are read again because they
    // may have changed while it was open.
    r.tbReportsDet.setFiltered(false);
    cargaVariantes();
}

// Posting is what triggers grabaAsignacion, so a choice still being edited is saved when the grid
// loses the focus.
void TfRepUsuAge::grDefInfUsuAgeExit()
{
    if (tbDefInfUsuAge.isActive() && (tbDefInfUsuAge.state() == MemTable::State::Edit || tbDefInfUsuAge.state() == MemTable::State::Insert))
        tbDefInfUsuAge.post();
}
