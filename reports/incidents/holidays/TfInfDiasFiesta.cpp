/*
 * Loads the holidays of a date range into a table of the data module and shows or prints them. The
 * dates on the page are read into a filter, the filter becomes a query fragment, and
 * bbtnAplicarFiltroClick sends its text only when the fragment is valid. Opening the form runs
 * that same path, so the first list needs no click.
 */
#include "reports/incidents/holidays/TfInfDiasFiesta.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/PaginaRangoFechas.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtWidgets/QHBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ColumnaDiasFiesta {
    const char* campo;
    // UTF-8 text: titles such as "Descripción" have letters outside ASCII, so creaRejilla converts
    // with fromUtf8.
    const char* titulo;
};

constexpr ColumnaDiasFiesta kColumnasDiasFiesta[] = {
    {"D_FECHA", "Fecha"},
    {"V_COD_AGE", "Agencia"},
    {"V_DES", "Descripción"},
    {"B_PERMANENTE", "Permanente"},
    {"B_TIPO_FIES", "Tipo fiesta"},
};

const QString kInformeDiasFiesta = u"InfDiasFiesta"_s;
const QString kTeclasDiasFiesta = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// Looked up at each use, so the form keeps no reference of its own to the module's table.
dataset::MemTable& tablaDiasFiesta()
{
    return fcdmConsultas->tbInfDiasFiesta;
}

} // namespace

TfInfDiasFiesta::TfInfDiasFiesta(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfDiasFiesta"_s);
    setWindowTitle(u"Informe de fiestas en delegación"_s);
    auto* fila = new QHBoxLayout(pnFiltro());
    m_fechas = new PaginaRangoFechas(u"gbFechas"_s, u" Buscar por fecha "_s,
                                     PaginaRangoFechas::Disposicion{.textoDesde = u"&Desde"_s, .enGrupo = true}, pnFiltro());
    fila->addWidget(m_fechas);
    fila->addStretch(1);
    creaRejilla();
}

void TfInfDiasFiesta::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&tablaDiasFiesta());
    for (const ColumnaDiasFiesta& c : kColumnasDiasFiesta) {
        const QString campo = QString::fromUtf8(c.campo);
        // The column's name is the grid's plus the field, as in grdInfBaseD_FECHA.
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo), 0);
    }
    // Must come after the loop, since columnByField looks for a column added there.
    widgets::GridColumn* tipo = vista->columnByField(u"B_TIPO_FIES"_s);
    tipo->setKind(widgets::GridColumn::Kind::ImageCombo);
    // The boolean is shown as text: true reads "Cierre total delegación", false the partial
    // closure.
    tipo->setImageItems({{core::Variant(true), u"Cierre total delegación"_s, 0}, {core::Variant(false), u"Cierre parcial reparto localidad"_s, -1}});
    vista->setFooterSummary(vista->columnByField(u"D_FECHA"_s), widgets::SummaryKind::Count);
}

void TfInfDiasFiesta::FormShow()
{
    TfInfBase::FormShow();
    m_fechas->PasoMostrar();
    if (m_fechas->cdeDesde->isEnabled())
        m_fechas->cdeDesde->setFocus();
    // Comes after PasoMostrar, since the query reads the page's dates.
    bbtnAplicarFiltroClick();
}

void TfInfDiasFiesta::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kTeclasDiasFiesta);
}

QueryFragment TfInfDiasFiesta::Consulta() const
{
    FiltroInfDiasFiesta filtro;
    m_fechas->Lee(filtro);
    return ConsultaInfDiasFiesta(filtro);
}

void TfInfDiasFiesta::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    const QueryFragment consulta = Consulta();
    // A missing bound ends here with its message, before any new rows are requested.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&tablaDiasFiesta(), nullptr, consulta.text()}},
                                          ServiceKind::ConsultasService);
}

void TfInfDiasFiesta::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    // isActive is asked first, so a closed table is never counted; with no rows nothing is
    // printed.
    if (!tablaDiasFiesta().isActive() || tablaDiasFiesta().recordCount() == 0)
        return;
    ImprimeInforme(kInformeDiasFiesta, grdInfBase(), 0, false, true, false, true);
}
