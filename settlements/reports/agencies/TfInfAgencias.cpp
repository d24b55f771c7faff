/*
 * Shows the agencies report: a filter panel with a town range and a branch list, above a grid
 * bound to the shared tbInfAgencias table. Applying the filter reads the widgets through Filtro,
 * has ConsultaInfAgencias turn them into text, and reloads the table when that text differs from
 * its AddSQL parameter. Printing works on whatever the table holds at that moment, so a filter has
 * to be applied first. The two filter groups have no layout of their own and are placed by hand
 * whenever the panel changes size.
 */
#include "settlements/reports/agencies/TfInfAgencias.h"

#include "base/DirectorioUsuario.h"
#include "base/appListasChequeo.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "settlements/reports/agencies/FiltroInfAgencias.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

// Field and title of each grid column, added in this order. V_COD has to stay in the table because
// the counts in the constructor are attached to its column.
constexpr std::pair<const char16_t*, const char16_t*> kColumnasInfAgencias[] = {
    {u"V_COD", u"Código"},
    {u"V_NOM", u"Nombre"},
    {u"V_DIR", u"Dirección"},
    {u"V_POB", u"Población"},
    {u"V_PROV", u"Provincia"},
    {u"V_CP", u"Código postal"},
    {u"V_TLF", u"Teléfono"},
    {u"V_TLF_INTERNO", u"Teléfono interno"},
    {u"V_TLF_URG", u"Teléfono urgencias"},
    {u"V_FAX", u"Fax"},
    {u"V_EMAIL", u"E-mail"},
};

const QString kSiguienteInfAgencias = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarInfAgencias = u"[Espacio] Marcar/Desmarcar"_s;

} // namespace

TfInfAgencias::TfInfAgencias(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfAgencias"_s);
    setWindowTitle(u"Informe de agencias"_s);
    setMinimumSize(756, 566);

    // The groups are placed by FormResize.
    gbPoblaciones = new QGroupBox(u" Filtro de poblaciones "_s, pnFiltro());
    gbPoblaciones->setObjectName(u"gbPoblaciones"_s);
    auto* rejilla = new QGridLayout(gbPoblaciones);
    chbPob = new QCheckBox(u"Todas"_s, gbPoblaciones);
    chbPob->setObjectName(u"chbPob"_s);
    chbPob->setChecked(true);
    lbPobDesde = new QLabel(u"&Desde"_s, gbPoblaciones);
    lbPobDesde->setObjectName(u"lbPobDesde"_s);
    edPobDesde = new QLineEdit(gbPoblaciones);
    edPobDesde->setObjectName(u"edPobDesde"_s);
    edPobDesde->setMaxLength(60);
    lbPobDesde->setBuddy(edPobDesde);
    lbPobHasta = new QLabel(u"Hasta"_s, gbPoblaciones);
    lbPobHasta->setObjectName(u"lbPobHasta"_s);
    edPobHasta = new QLineEdit(gbPoblaciones);
    edPobHasta->setObjectName(u"edPobHasta"_s);
    edPobHasta->setMaxLength(60);
    lbPobHasta->setBuddy(edPobHasta);
    rejilla->addWidget(chbPob, 0, 0, 1, 2);
    rejilla->addWidget(lbPobDesde, 1, 0);
    rejilla->addWidget(edPobDesde, 1, 1);
    rejilla->addWidget(lbPobHasta, 2, 0);
    rejilla->addWidget(edPobHasta, 2, 1);
    rejilla->setRowStretch(3, 1);
    connect(chbPob, &QCheckBox::toggled, this, [this] { chbPobClick(); });
    // The box was ticked before the signal was connected, so no toggle has been received yet; this
    // call disables the range fields to match it.
    chbPobClick();

    agencias = CreaListaConTodos(pnFiltro(), u" Filtro de agencias "_s, u"chlbAge"_s, u"chbAge"_s, u"Todas"_s);

    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&fcdmConsultas->tbInfAgencias);
    // The column name joins the grid's name and the field, as in "grdInfBaseV_COD".
    for (const auto& [campo, titulo] : kColumnasInfAgencias)
        vista->addColumn(u"grdInfBase"_s + QString::fromUtf16(campo), QString::fromUtf16(campo), QString::fromUtf16(titulo));
    // Looked up after the loop because the column must exist first. It carries both the footer
    // total and the count of each group.
    widgets::GridColumn* codigo = vista->columnByField(u"V_COD"_s);
    vista->setFooterSummary(codigo, widgets::SummaryKind::Count, u"Total: 0 agencia/s"_s);
    vista->addGroupSummary(codigo, widgets::SummaryKind::Count, u"Nº de agencias: 0"_s);
    // Installed once both groups exist, since the filter calls FormResize, which uses both
    // pointers. The direct call that follows gives the first placement without waiting for a
    // resize.
    pnFiltro()->installEventFilter(this);
    FormResize();
}

void TfInfAgencias::FormCreate()
{
    TfInfBase::FormCreate();
    // The list is filled before it is handed to GuardaListaChequeo, so that call finds the
    // branches already in it.
    agencias.Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s);
    GuardaListaChequeo(*agencias.lista, QString(), DirectorioUsuario(u"ini"_s));
    // The enabled state is derived again from the box once the base class's FormCreate has run.
    chbPobClick();
}

void TfInfAgencias::chbPobClick()
{
    const bool rango = !chbPob->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lbPobDesde, edPobDesde, lbPobHasta, edPobHasta})
        w->setEnabled(rango);
}

bool TfInfAgencias::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only the panel's resizes are acted on, and the event is still passed to the base class, so
    // the panel handles it as usual.
    if (objeto == pnFiltro() && evento->type() == QEvent::Resize)
        FormResize();
    return TfInfBase::eventFilter(objeto, evento);
}

void TfInfAgencias::FormResize()
{
    // Both groups get equal widths and an 8 pixel margin above and below. A panel 865 wide gives
    // (865 - 65) / 2 = 400: the left group spans 8 to 408, the right one starts at 865 - 400 - 25
    // = 440, leaving 32 between them and 25 at the right edge.
    const int ancho = (pnFiltro()->width() - 65) / 2;
    const int alto = pnFiltro()->height() - 16;
    gbPoblaciones->setGeometry(8, 8, ancho, alto);
    agencias.grupo->setGeometry(pnFiltro()->width() - ancho - 25, 8, ancho, alto);
}

void TfInfAgencias::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    for (QCheckBox* caja : {chbPob, agencias.todos})
        setAyudaTeclado(caja, kMarcarInfAgencias + u", "_s + kSiguienteInfAgencias);
    setAyudaTeclado(agencias.lista, kMarcarInfAgencias + u", [F5] Aplicar filtro, [Esc] Cerrar"_s);
    for (QLineEdit* edit : {edPobDesde, edPobHasta})
        setAyudaTeclado(edit, u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
}

// Registers the two boxes and the town fields. The ticks of individual branches are not registered
// here; their list is passed to GuardaListaChequeo in FormCreate.
void TfInfAgencias::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    for (QCheckBox* caja : {chbPob, agencias.todos})
        RegistraPropiedades(caja, {u"checked"_s});
    for (QLineEdit* edit : {edPobDesde, edPobHasta})
        RegistraPropiedades(edit, {u"text"_s, u"enabled"_s});
}

FiltroInfAgencias TfInfAgencias::Filtro() const
{
    // The values are matched to the struct by position. The two towns are both strings, so
    // swapping them would still compile and would reverse the range.
    return {chbPob->isChecked(), edPobDesde->text(), edPobHasta->text(), agencias.Seleccion()};
}

void TfInfAgencias::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    const ConsultaAgencias consulta = ConsultaInfAgencias(Filtro());
    if (!consulta.isValid()) {
        // An invalid filter shows its messages and leaves the table as it was, with the rows of
        // the last applied filter.
        for (const FilterMessage& m : consulta.mensajes)
            showFilterMessage(m);
        return;
    }
    dataset::MemTable& tabla = fcdmConsultas->tbInfAgencias;
    // The fragment is at least a single blank, so it differs from the empty text of a parameter
    // not yet set and the first click loads the table. Later clicks with the same text fetch
    // nothing.
    if (consulta.texto != tabla.param(u"AddSQL"_s).value_or(core::Variant()).toString()) {
        tabla.close();
        tabla.setParam(u"AddSQL"_s, consulta.texto);
        tabla.open();
    } else if (!tabla.isActive()) {
        // Same text but a closed table: it is opened with the parameter it already has.
        tabla.open();
    }
}

void TfInfAgencias::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const dataset::MemTable& tabla = fcdmConsultas->tbInfAgencias;
    // A table that was never opened or has no rows prints nothing.
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    ImprimeInforme(u"InfAgencias"_s, grdInfBase(), 0, false, true, false, true);
}
