/*
 * Provides two filter pages of the invoices report, one for the date range and one for series,
 * type and invoice numbers. The date page only configures its base class, while the invoice page
 * builds its own boxes and its Lee turns their state into filter values. No restriction means an
 * empty string for the series and the numbers, while the type is converted from its text.
 */
#include "invoicing/reports/PaginasInfFacturas.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace facturacion {

namespace {

// The validator admits digits only and the length limit matches its ten. The box can still be left
// empty and then reads as an empty string. The editor, as parent, owns the validator.
QLineEdit* numeroFacturaInf(const QString& nombre, QWidget* padre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setMaxLength(10);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{1,10}"_s), e));
    return e;
}

} // namespace

PaginaFechasInfFacturas::PaginaFechasInfFacturas(ContextoPagina<ModeloInfFacturas> contexto, QWidget* padre)
    : PaginaRangoFechas(u"tsFechas"_s, u" Buscar por fecha "_s, Disposicion{.textoDesde = u"&Desde"_s, .enGrupo = true}, padre),
      m_contexto(contexto)
{
    Rejilla().setRowStretch(2, 1);
}

PaginaFacturaInfFacturas::PaginaFacturaInfFacturas(ContextoPagina<ModeloInfFacturas> contexto, QWidget* padre)
    : PaginaFormulario(u"tsFactura"_s, u" Factura "_s, padre), m_contexto(contexto)
{
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    auto* grupo = new QGroupBox(Caption(), this);
    grupo->setObjectName(u"gbFactura"_s);
    columna->addWidget(grupo);
    auto* rejilla = new QGridLayout(grupo);
    cbbSerie = new QComboBox(grupo);
    cbbSerie->setObjectName(u"cbbSerie"_s);
    cbbSerie->addItems({u"Todas"_s, u"A"_s, u"B"_s, u"C"_s});
    cbbTipo = new QComboBox(grupo);
    cbbTipo->setObjectName(u"cbbTipo"_s);
    cbbTipo->addItems({u"Todos"_s, u"Normal"_s, u"Rectificativa"_s});
    meNumFactDesde = numeroFacturaInf(u"meNumFactDesde"_s, grupo);
    meNumFactHasta = numeroFacturaInf(u"meNumFactHasta"_s, grupo);
    const std::pair<const char16_t*, QWidget*> cajas[] = {
        {u"Serie", cbbSerie}, {u"Tipo", cbbTipo}, {u"Desde", meNumFactDesde}, {u"Hasta", meNumFactHasta}};
    // One grid column per box, label in row 0 and editor in row 1, so "Desde" takes column 2.
    int columnaCaja = 0;
    for (const auto& [texto, caja] : cajas) {
        auto* etiqueta = new QLabel(QString::fromUtf16(texto), grupo);
        etiqueta->setBuddy(caja);
        rejilla->addWidget(etiqueta, 0, columnaCaja);
        rejilla->addWidget(caja, 1, columnaCaja);
        ++columnaCaja;
    }
    rejilla->setRowStretch(2, 1);
}

void PaginaFacturaInfFacturas::Lee(FiltroInfFacturas& f) const
{
    // Index 0 is "Todas" and gives a null string, while index 2 gives "B".
    f.serie = cbbSerie->currentIndex() > 0 ? cbbSerie->currentText() : QString();
    // Converted by text and not by index, so renaming an item changes what TipoInfFacturasDe
    // receives.
    f.tipo = TipoInfFacturasDe(cbbTipo->currentText());
    // Kept as text: ten digits can exceed a 32-bit integer.
    f.numDesde = meNumFactDesde->text().trimmed();
    f.numHasta = meNumFactHasta->text().trimmed();
}

} // namespace facturacion
