/*
 * Builds the three pages of the filter panel, for dates, customers and delivery notes, and copies
 * what they hold into one shared filter structure. Each page's Lee writes only its own fields, so
 * all three must run to fill the filter. Small handlers keep the controls consistent in the
 * meantime.
 */
#include "reports/incidents/communication/PaginasInfComunicacionPenEmision.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/RegularMask.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace comunicaciones {

namespace {

// The page's group box of its caption, with a grid inside.
QGridLayout& grupoPenEmision(PaginaFormulario& pagina, const QString& nombre)
{
    // The layouts and the group box belong to the page through Qt's parent chain, so the returned
    // reference is valid while the page lives. Callers get the group box back with parentWidget().
    auto* columna = new QVBoxLayout(&pagina);
    columna->setContentsMargins(0, 0, 0, 0);
    auto* grupo = new QGroupBox(pagina.Caption(), &pagina);
    grupo->setObjectName(nombre);
    columna->addWidget(grupo);
    return *new QGridLayout(grupo);
}

} // namespace

// The base's boxes are assigned to row 1, which leaves row 0 for the choice of date added below.
PaginaFechasPenEmision::PaginaFechasPenEmision(QWidget* padre)
    : PaginaRangoFechas(u"pnFechas"_s, u" Rango de fechas"_s,
                        Disposicion{.fila = 1, .columnas = 1, .textoDesde = u"&Desde"_s, .enGrupo = true, .diferida = true}, padre)
{
    rgBusqFecha = new widgets::RadioGroup(u" Buscar por fecha de "_s, &Lienzo());
    rgBusqFecha->setObjectName(u"rgBusqFecha"_s);
    rgBusqFecha->addItem(u"Tránsito"_s);
    rgBusqFecha->addItem(u"Entrega"_s);
    rgBusqFecha->setColumns(2);
    // Index 1 is "Entrega", the same default as the filter structure has. The order in which the
    // items are added fixes these indexes, and Lee depends on them.
    rgBusqFecha->setItemIndex(1);
    Rejilla().addWidget(rgBusqFecha, 0, 0, 1, 2);
    ColocaCajas();
    cdeDesde->setTag(4);
    cdeHasta->setTag(4);
}

void PaginaFechasPenEmision::Lee(FiltroInfComunicacionPenEmision& filtro) const
{
    // The base fills in the date range; this class adds only which date it applies to. Any index
    // other than 0 reads as Entrega.
    PaginaRangoFechas::Lee(filtro);
    filtro.fecha = rgBusqFecha->itemIndex() == 0 ? FechaPenEmision::Transito : FechaPenEmision::Entrega;
}

PaginaClientesPenEmision::PaginaClientesPenEmision(QWidget* padre) : PaginaFormulario(u"pnClientes"_s, u" Clientes "_s, padre)
{
    QGridLayout& rejilla = grupoPenEmision(*this, u"gbClientes"_s);
    QWidget* grupo = rejilla.parentWidget();
    chbClientes = new QCheckBox(u"Todos"_s, grupo);
    chbClientes->setObjectName(u"chbClientes"_s);
    chbClientes->setChecked(true);
    rejilla.addWidget(chbClientes, 0, 0, 1, 2);
    clientes = CreaRangoClientes(rejilla, grupo, u"Desde"_s);
    connect(chbClientes, &QCheckBox::toggled, this, [this] { chbClientesClick(); });
    // The box was checked before the signal was connected, so the handler is called once by hand
    // to disable the edits at the start.
    chbClientesClick();
}

void PaginaClientesPenEmision::chbClientesClick()
{
    const bool activos = !chbClientes->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{clientes.lbCliDesde, clientes.edCliDesde, clientes.lbCliHasta, clientes.edCliHasta,
                                                      clientes.lbCliLista, clientes.edCliLista})
        w->setEnabled(activos);
}

void PaginaClientesPenEmision::Lee(FiltroInfComunicacionPenEmision& filtro) const
{
    filtro.todosClientes = chbClientes->isChecked();
    filtro.cliDesde = clientes.edCliDesde->text();
    filtro.cliHasta = clientes.edCliHasta->text();
    filtro.cliLista = clientes.edCliLista->text();
}

PaginaAlbaranesPenEmision::PaginaAlbaranesPenEmision(QWidget* padre)
    : PaginaFormulario(u"pnAlbaranes"_s, u" Rango de albaranes "_s, padre)
{
    QGridLayout& rejilla = grupoPenEmision(*this, u"gbAlbaranes"_s);
    QWidget* grupo = rejilla.parentWidget();
    const auto fila = [&](const QString& nombre, const QString& texto, int n) {
        auto* edit = new QLineEdit(grupo);
        edit->setObjectName(nombre);
        widgets::setRegularMask(*edit, u"[0-9]{0, 10}"_s);
        auto* etiqueta = new QLabel(texto, grupo);
        etiqueta->setBuddy(edit);
        rejilla.addWidget(etiqueta, n, 0);
        rejilla.addWidget(edit, n, 1);
        // The inner function captures the pointer by value, because the local variable is gone by
        // the time the signal arrives.
        connect(edit, &QLineEdit::editingFinished, this, [edit] { meDesdeAlbaranExit(*edit); });
        return edit;
    };
    meDesdeAlbaran = fila(u"meDesdeAlbaran"_s, u"Desde"_s, 0);
    meHastaAlbaran = fila(u"meHastaAlbaran"_s, u"Hasta"_s, 1);
    rejilla.setRowStretch(2, 1);
}

void PaginaAlbaranesPenEmision::meDesdeAlbaranExit(QLineEdit& edit)
{
    // Running it twice does no harm: a text already 10 digits long needs no padding. setText does
    // not emit editingFinished, so the handler does not call itself.
    edit.setText(AlbaranRelleno(edit.text()));
}

void PaginaAlbaranesPenEmision::Lee(FiltroInfComunicacionPenEmision& filtro) const
{
    // Takes the texts as they stand, without padding them here; that happens when an edit is left.
    filtro.albaranDesde = meDesdeAlbaran->text();
    filtro.albaranHasta = meHastaAlbaran->text();
}

} // namespace comunicaciones
