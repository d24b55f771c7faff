/*
 * Builds the parcel list window of a shipment and sends the edits made in its grid to the server
 * when the window closes. The caller binds the table to grdEnvBultos; edits collect in that
 * table's change log, CambiosBultos turns the log into records, and GrabaCambios sends them and
 * puts the new counts into tbEnvios. Closing runs through done, which tries to save whatever the
 * result code is. Bar commands enter through ejecuta. The current row of tbEnvios must be the
 * shipment whose parcels are shown, because its codes key the records.
 */
#include "shipments/form/TfEnviosBultos.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "framework/forms/ComandosRejilla.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "service/EnvBultosModStructArray.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/TextosErrorEnvio.h"

#include <QtGui/QAction>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

struct TfEnviosBultosColumna {
    const char16_t* campo;
    const char16_t* caption;
    int tag;
};

// Each row gives the table field, the heading and the tag of one column; the weight and the
// measures are tagged as real numbers. TfEnviosBultosEd fills its grid from this table too, so a
// change here shows in both windows.
const TfEnviosBultosColumna tfEnviosBultosColumnas[] = {
    {u"V_BUL", u"Bulto", widgets::ColumnTag::None},        {u"F_PESO", u"Peso", widgets::ColumnTag::Real},
    {u"F_ALTO", u"Alto", widgets::ColumnTag::Real},        {u"F_ANCHO", u"Ancho", widgets::ColumnTag::Real},
    {u"F_LARGO", u"Largo", widgets::ColumnTag::Real},      {u"V_REF", u"Referencia", widgets::ColumnTag::None},
    {u"V_OBS", u"Observaciones", widgets::ColumnTag::None}, {u"V_CAMPO_1", u"Campo 1", widgets::ColumnTag::None},
    {u"V_CAMPO_2", u"Campo 2", widgets::ColumnTag::None},  {u"V_CAMPO_3", u"Campo 3", widgets::ColumnTag::None},
};

} // namespace

TfEnviosBultos::TfEnviosBultos(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnviosBultos"_s);
    setWindowTitle(u"Detalle de bultos"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(760, 360);

    auto* contenido = new QWidget(this);
    auto* layout = new QVBoxLayout(contenido);
    layout->setContentsMargins(0, 0, 0, 0);
    barmngEnviosBultos = new widgets::BarManager(this, u"barmngEnviosBultos"_s);
    using Kind = widgets::BarItem::Kind;
    const QString bar = u"barBotones"_s;
    barmngEnviosBultos->build({
        widgets::barItem(bar, Kind::Bar, {}, u"Principal"_s),
        widgets::barItem(u"bbtnFiltroAv"_s, Kind::Button, bar, u"Filtro avanzado"_s),
        widgets::barItem(u"bbtnBorraFiltros"_s, Kind::Button, bar, u"Eliminar filtros"_s),
        widgets::barItem(u"sepExportar"_s, Kind::Separator, bar, {}),
        widgets::barItem(u"barpumExport"_s, Kind::SubMenu, bar, u"Exportar"_s),
        widgets::barItem(u"bbtnExpExcel"_s, Kind::Button, u"barpumExport"_s, u"Excel"_s),
        widgets::barItem(u"bbtnExpHtml"_s, Kind::Button, u"barpumExport"_s, u"HTML"_s),
        widgets::barItem(u"bbtnExpTexto"_s, Kind::Button, u"barpumExport"_s, u"Texto"_s),
        widgets::barItem(u"bbtnExpXML"_s, Kind::Button, u"barpumExport"_s, u"XML"_s),
        widgets::barItem(u"barpumRejilla"_s, Kind::SubMenu, bar, u"Configuración rejilla"_s),
        widgets::barItem(u"bbtnSelMultiple"_s, Kind::Button, u"barpumRejilla"_s, u"Selección múltiple"_s),
        widgets::barItem(u"bbtnAutoajustar"_s, Kind::Button, u"barpumRejilla"_s, u"Autoajustar"_s),
        widgets::barItem(u"bbtnAjustarAncAdec"_s, Kind::Button, u"barpumRejilla"_s, u"Ajustar ancho adecuado"_s),
        widgets::barItem(u"bbtnAgrupar"_s, Kind::CheckButton, u"barpumRejilla"_s, u"Agrupar"_s),
        widgets::barItem(u"bbtnColapsar"_s, Kind::Button, u"barpumRejilla"_s, u"Colapsar Grupos"_s),
        widgets::barItem(u"bbtnExpandir"_s, Kind::Button, u"barpumRejilla"_s, u"Expandir Grupos"_s),
        widgets::barItem(u"sepMovimientos"_s, Kind::Separator, bar, {}),
        widgets::barItem(u"bbtnPrimero"_s, Kind::Button, bar, u"Ir al primer registro"_s),
        widgets::barItem(u"bbtnAnterior"_s, Kind::Button, bar, u"Ir al registro anterior"_s),
        widgets::barItem(u"bbtnSiguiente"_s, Kind::Button, bar, u"Ir al registro siguiente"_s),
        widgets::barItem(u"bbtnUltimo"_s, Kind::Button, bar, u"Ir al último registro"_s),
        widgets::barItem(u"sepCerrar"_s, Kind::Separator, bar, {}),
        widgets::barItem(u"bbtnCerrar"_s, Kind::Button, bar, u"Cerrar"_s),
    });
    barmngEnviosBultos->addBarsTo(*layout);
    // Bar commands run inside EjecutaComando; nombre is captured by value, so the inner lambda
    // holds its own copy of the name.
    connect(barmngEnviosBultos, &widgets::BarManager::triggered, this,
            [this](const QString& nombre) { EjecutaComando([this, nombre] { ejecuta(nombre); }); });

    grEnvBultos = new widgets::Grid(contenido);
    grEnvBultos->setObjectName(u"grEnvBultos"_s);
    grdEnvBultos = new widgets::GridTableView;
    grdEnvBultos->setObjectName(u"grdEnvBultos"_s);
    // The view needs its object name before this call, because AnadeColumnas puts it in front of
    // the column names.
    AnadeColumnas(*grdEnvBultos);
    // Closing these eight fields leaves only V_REF and V_OBS open to editing, the two values that
    // CambiosBultos sends for a changed parcel. A column opened here without a matching member in
    // the record would be edited but not sent.
    for (const QString& campo : {u"V_BUL"_s, u"F_PESO"_s, u"F_ALTO"_s, u"F_ANCHO"_s, u"F_LARGO"_s, u"V_CAMPO_1"_s, u"V_CAMPO_2"_s, u"V_CAMPO_3"_s})
        grdEnvBultos->columnByField(campo)->setEditable(false);
    grEnvBultos->addLevel(grdEnvBultos, u"lvEnvBultos"_s);
    layout->addWidget(grEnvBultos, 1);
    setContenido(contenido);
    fEnviosBultos = this;
}

// A column is named by joining the view's name and the field, so V_BUL in grdEnvBultos becomes
// grdEnvBultosV_BUL.
void TfEnviosBultos::AnadeColumnas(widgets::GridTableView& vista)
{
    for (const TfEnviosBultosColumna& c : tfEnviosBultosColumnas) {
        const QString campo = QString::fromUtf16(c.campo);
        vista.addColumn(vista.objectName() + campo, campo, QString::fromUtf16(c.caption), c.tag);
    }
}

TfEnviosBultos::~TfEnviosBultos()
{
    // The table belongs to the caller, so the view lets go of it before the widgets are destroyed.
    grdEnvBultos->setTable(nullptr);
    // The global pointer is cleared only if it still points here; a window created later has put
    // its own address in it.
    if (fEnviosBultos == this)
        fEnviosBultos = nullptr;
}

void TfEnviosBultos::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(grEnvBultos, rsgTeclasCerrar.text());
    setAyudaTeclado(grdEnvBultos, rsgTeclasCerrar.text());
}

void TfEnviosBultos::FormCreate()
{
    TfFormBase::FormCreate();
    ConfiguraRejilla(*grdEnvBultos, !m_puedeModificar, true, false, m_puedeModificar);
    // ConfiguraRejilla has set the options by now, so they are read back and only the two that add
    // rows are switched off. CambiosBultos relies on this, as it skips insertions.
    if (m_puedeModificar) {
        widgets::GridTableView::Options o = grdEnvBultos->options();
        o.appending = false;
        o.inserting = false;
        grdEnvBultos->setOptions(o);
    }
}

void TfEnviosBultos::ejecuta(const QString& nombre)
{
    QAction* a = barmngEnviosBultos->action(nombre);
    // An unknown, hidden or disabled action does nothing, even when its name arrives here.
    if (!a || !a->isVisible() || !a->isEnabled())
        return;
    if (nombre == u"bbtnCerrar"_s) {
        close();
    } else if (!ComandosRejilla::ejecutaEnVista(nombre, *grdEnvBultos, a->isChecked(), this)
               && !ComandosRejilla::mueve(nombre, *grdEnvBultos)) {
        // Reached when neither the view commands nor the row movements took the name. It may then
        // stand for an action of the base form, which is triggered only if it exists and is
        // enabled.
        const QString base = ComandosRejilla::accionBase(nombre);
        if (QAction* b = base.isEmpty() ? nullptr : accion(base); b && b->isEnabled())
            b->trigger();
    }
}

// Reads the change log, not the rows, so deleted parcels are found too. For example, a log with
// one edited and one deleted parcel gives two records, the second with boElimBul set and no
// reference or remarks filled in.
EnvBultosModStructArray TfEnviosBultos::CambiosBultos(const MemTable& bultos, const MemTable& envio)
{
    EnvBultosModStructArray cambios;
    // The logged values are addressed by field position, so the positions are looked up once
    // before the loop.
    const int bul = bultos.fieldIndex(u"V_BUL"_s);
    const int ref = bultos.fieldIndex(u"V_REF"_s);
    const int obs = bultos.fieldIndex(u"V_OBS"_s);
    for (const dataset::Change& c : bultos.changeLog().changes()) {
        // The grid offers no insertion.
        if (c.type == dataset::ChangeType::Insert)
            continue;
        EnvBultosModStruct& b = cambios.AddNew();
        b.strCodAgeCargo = envio.value(u"V_COD_AGE_CARGO"_s).toString();
        b.strCodAgeOri = envio.value(u"V_COD_AGE_ORI"_s).toString();
        b.strAlbaran = envio.value(u"V_ALBARAN"_s).toString();
        // The parcel number comes from the old values, which are there for edits and for deletions
        // alike and identify the parcel as it was before the change.
        b.strBul = c.oldValues.value(bul).toString();
        b.boElimBul = c.type == dataset::ChangeType::Delete;
        if (!b.boElimBul) {
            b.strRef = c.newValues.value(ref).toString();
            b.strObs = c.newValues.value(obs).toString();
        }
    }
    return cambios;
}

bool TfEnviosBultos::GrabaCambios()
{
    MemTable* bultos = grdEnvBultos->table();
    // Without an open table there is nothing to save, and the window may close.
    if (!bultos || !bultos->isActive())
        return true;
    // A row still being edited is posted first, so that its values are in the change log when
    // CambiosBultos reads it.
    if (bultos->state() == MemTable::State::Edit || bultos->state() == MemTable::State::Insert)
        bultos->post();
    MemTable& envios = fcdmMantenimientos->tbEnvios;
    const EnvBultosModStructArray cambios = CambiosBultos(*bultos, envios);
    // An empty list ends here, so closing an unchanged window makes no server call.
    if (cambios.Count() == 0)
        return true;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    // The call fills these three: codigo other than 0 is a refusal, the other two are the
    // shipment's new counts. With 2 documents and 3 parcels, I_DOC becomes 2, I_PAQ 3 and I_BUL 5.
    int codigo = 0, documentos = 0, paquetes = 0;
    fClientDataModule->ServicioMantenimientos()->ModificaEnvBultos(cambios, codigo, documentos, paquetes);
    if (codigo != 0) {
        MuestraMensaje(rsgInformacion, TextoErrorEdicionBultos(codigo), MB_ICONINFORMATION, MB_OK);
        // The return comes before the counts are written, so a refusal leaves the shipment row as
        // it was.
        CancelaTabla(*bultos);
        return false;
    }
    // The log is emptied only once the server has accepted; otherwise a later save would send the
    // same changes again.
    bultos->clearChanges();
    // The server holds the counts already: written without posting checks and not logged.
    EscribeSinRegistrar(envios, {u"I_DOC"_s, u"I_PAQ"_s, u"I_BUL"_s}, {documentos, paquetes, documentos + paquetes});
    return true;
}

void TfEnviosBultos::done(int result)
{
    // Two flags tell three outcomes apart: saved or nothing to save (both true), refused (only
    // respondido true, changes already dropped by GrabaCambios) and failed before answering (both
    // false). Only the first closes the window.
    bool cierra = false;
    bool respondido = false;
    EjecutaComando([&] {
        cierra = GrabaCambios();
        respondido = true;
    });
    // A failed call, already shown, drops the changes as a refusal does.
    if (!respondido && grdEnvBultos->table())
        CancelaTabla(*grdEnvBultos->table());
    if (cierra)
        TfFormBase::done(result);
}
