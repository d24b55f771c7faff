/*
 * Runs the modal search for a standing pickup and returns the code of the chosen row. One window,
 * reached through fInfRecFijas, serves the searches of both modes, and its table stays open
 * between them. BuscaRecFija sets the mode before exec, FormShow reopens the table only if the
 * agency or the mode differs from its parameters, and done refuses to accept without a focused
 * row. As the list is kept, RefrescaBusquedaRecFijas has to be called after a change for it to
 * show new data.
 */
#include "pickups/standing/TfInfRecFijas.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// One grid column: campo is both the table field and the end of the column's name, so V_COD gives
// "grdInfBaseV_COD". tag is handed to the view and is 0 for columns that are neither a date nor a
// time.
struct ColumnaInfRecFijas {
    const char16_t* campo;
    const char16_t* titulo;
    int tag;
};

// The grid's columns in their order.
constexpr ColumnaInfRecFijas infRecFijasColumnas[] = {
    {u"V_COD", u"Código recogida", 0},
    {u"D_FEC_INI", u"Fecha inicio", widgets::ColumnTag::Fecha},
    {u"D_FEC_FIN", u"Fecha fin", widgets::ColumnTag::Fecha},
    {u"SD_HORA_REC_INI", u"Hora recogida mín.", widgets::ColumnTag::Hora},
    {u"SD_HORA_REC_FIN", u"Hora recogida max.", widgets::ColumnTag::Hora},
    {u"B_AUT_KM", u"Autoriza Kms", 0},
    {u"V_COD_TIPO_SERV", u"Servicio", 0},
    {u"V_COD_AGE_CARGO", u"Agencia cargo", 0},
    {u"V_COD_AGE_ORI", u"Agencia origen", 0},
    {u"V_COD_AGE_DES", u"Agencia destino", 0},
    {u"V_NOM_ORI", u"Remitente", 0},
    {u"V_TIPO_VIA_ORI", u"Vía remite", 0},
    {u"V_DIR_ORI", u"Dirección remite", 0},
    {u"V_NUM_ORI", u"N.º remite", 0},
    {u"V_PISO_ORI", u"Piso remite", 0},
    {u"V_POB_ORI", u"Población remite", 0},
    {u"V_CP_ORI", u"C. P. remite", 0},
    {u"V_TLF_ORI", u"Tfno. remite", 0},
    {u"V_COD_CLI", u"Código cliente", 0},
    {u"V_OBS", u"Observaciones", 0},
    {u"B_LUN", u"L", 0},
    {u"B_MAR", u"M", 0},
    {u"B_MIER", u"X", 0},
    {u"B_JUEV", u"J", 0},
    {u"B_VIER", u"V", 0},
    {u"B_SAB", u"S", 0},
    {u"B_DOM", u"D", 0},
};

// The report base's bar buttons the search never shows.
constexpr const char16_t* infRecFijasOcultos[] = {u"bbtnAplicarFiltro", u"bbtnCerrar"};

// Dereferences fcdmConsultas, so the data module must exist before this is called.
dataset::MemTable& infRecFijasTabla()
{
    return fcdmConsultas->tbInfRecFijas;
}

} // namespace

TfInfRecFijas::TfInfRecFijas(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfRecFijas"_s);
    setWindowTitle(u"Búsqueda de recogidas fijas"_s);
    pnFiltro()->hide();
    auto* contenido = pnRejillas()->parentWidget();
    // The buttons go into the container that holds the grids; the unchecked cast relies on its
    // layout being a box layout.
    AnadeBotonesAceptarCancelar(contenido, *static_cast<QBoxLayout*>(contenido->layout()), bAcepta, bCancela);
    widgets::GridTableView& vista = *grdInfBase();
    for (const ColumnaInfRecFijas& c : infRecFijasColumnas) {
        const QString campo = QString::fromUtf16(c.campo);
        vista.addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf16(c.titulo), c.tag);
    }
    // A double click or Enter on a row accepts it.
    vista.setCellDoubleClickHandler([this] { bAcepta->click(); });
    // BuscaRecFija relies on this assignment: it creates the window without keeping the result and
    // then reads the global.
    fInfRecFijas = this;
}

TfInfRecFijas::~TfInfRecFijas()
{
    // The window can be destroyed along with its parent. Clearing the global makes the next search
    // create a new one instead of using a dead pointer.
    if (fInfRecFijas == this)
        fInfRecFijas = nullptr;
}

// --- create step ---

void TfInfRecFijas::FormCreate()
{
    TfInfBase::FormCreate();
    // The list survives between searches.
    setCierraTabla(false);
    for (const char16_t* nombre : infRecFijasOcultos) {
        // A name that the base's bar does not have is skipped.
        if (QAction* a = barmngInfBase()->action(QString::fromUtf16(nombre))) {
            a->setVisible(false);
            a->setEnabled(false);
        }
    }
}

void TfInfRecFijas::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    setAyudaTeclado(grInfBase(), u"[F5] Aplicar filtro, "_s + rsTeclaF12Aceptar.text() + u", "_s + rsTeclaEscCancelar.text());
    setAyudaTeclado(bAcepta, rsTeclaIntroAceptar.text() + u", "_s + rsTeclaEscCancelar.text());
    setAyudaTeclado(bCancela, rsTeclaIntroEscCancelar.text() + u", "_s + rsTeclaF12Aceptar.text());
}

// --- show step ---

void TfInfRecFijas::FormShow()
{
    TfInfBase::FormShow();
    dataset::MemTable& tabla = infRecFijasTabla();
    const bool tralvo = m_modo == moaInfTralvoFijos;
    // A parameter not set yet reads as a null Variant, which the test below counts as different.
    const auto parametro = [&tabla](const QString& nombre) { return tabla.param(nombre).value_or(core::Variant()); };
    const core::Variant agencia = parametro(u"V_COD_AGE_USU"_s);
    const core::Variant web = parametro(u"B_REC_PROG_WEB"_s);
    // The mode is stored as B_REC_PROG_WEB, true for Tralvo. After a regular search, opening in
    // Tralvo mode finds false against true, so the table is closed, gets both parameters and is
    // opened below. With the same agency and mode the block is skipped and the rows already
    // fetched are shown.
    if (agencia.isNull() || agencia.toString() != SesionActiva.CodAgencia || web.isNull() || web.toBool() != tralvo) {
        if (tabla.isActive())
            tabla.close();
        tabla.setParam(u"V_COD_AGE_USU"_s, SesionActiva.CodAgencia);
        tabla.setParam(u"B_REC_PROG_WEB"_s, tralvo);
    }
    if (grdInfBase()->table() != &tabla)
        grdInfBase()->setTable(&tabla);
    if (!tabla.isActive())
        tabla.open();
    setWindowTitle(tralvo ? u"Búsqueda de tralvo fijos"_s : u"Búsqueda de recogidas fijas"_s);
    if (QWidget* vista = grInfBase()->focusedView())
        vista->setFocus(Qt::OtherFocusReason);
}

// --- commands ---

QString TfInfRecFijas::CodigoActual() const
{
    const dataset::MemTable& tabla = infRecFijasTabla();
    return TablaConFila(tabla) ? tabla.value(u"V_COD"_s).toString() : QString();
}

void TfInfRecFijas::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    ImprimeInforme(u"InfRecFijas"_s, grdInfBase(), 0, false, true, false, true);
}

// --- close ---

void TfInfRecFijas::done(int resultado)
{
    // Returning without the base's done keeps the dialog open, so the user can pick a row or
    // cancel. Cancelling needs no row and goes straight on.
    if (resultado == QDialog::Accepted && grdInfBase()->focusedRow() < 0) {
        MuestraMensaje(rsgError, u"Debe seleccionar una recogida fija."_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    TfInfBase::done(resultado);
}

std::optional<QString> BuscaRecFija(QWidget* padre, TModoAperturaRecFijas modo)
{
    if (!fInfRecFijas)
        TfFormBase::Nuevo<TfInfRecFijas>(padre);
    else if (fInfRecFijas->parentWidget() != padre)
        fInfRecFijas->setParent(padre, fInfRecFijas->windowFlags());
    TfInfRecFijas& busqueda = *fInfRecFijas;
    // Set before exec, since FormShow reads the mode to choose the parameters and the title.
    busqueda.setModoApertura(modo == moaTralvoFijo ? moaInfTralvoFijos : moaInfRecFijas);
    if (busqueda.exec() != QDialog::Accepted)
        return std::nullopt;
    return busqueda.CodigoActual();
}

void RefrescaBusquedaRecFijas()
{
    // The module is tested first because infRecFijasTabla dereferences it.
    if (fcdmConsultas && infRecFijasTabla().isActive())
        RefrescaTabla(infRecFijasTabla());
}
