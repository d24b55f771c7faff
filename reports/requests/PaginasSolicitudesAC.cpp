/*
 * Sets up the grid pages for change requests and cancellation requests over a view and a table
 * handed in by the caller. The two derived pages differ in their request type and column table;
 * the base constructor adds those columns, then the shared handling ones, and goes on to value
 * lists, options, summaries and row marking. The field names are the ones the marking commands
 * read and write in the same table, so a renamed field must change in both places.
 */
#include "reports/requests/PaginasSolicitudesAC.h"

#include "framework/forms/CamposEnviosMod.h"
#include "framework/forms/MarcadoRejilla.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

using namespace Qt::Literals::StringLiterals;
using widgets::GridColumn;

namespace solicitudes {

namespace {

// The columns both lists show, after the dimensions of the change requests.
constexpr ColumnaSolicitud kColumnasGestion[] = {
    {u"V_MOTIVO", u"Motivo"},
    {u"V_COD_TIPO_RESOL", u"Tipo resolución"},
    {u"V_DES_TIPO_RESOL", u"Descripción tipo resolución"},
    {u"V_RESOLUCION", u"Resolución"},
    {u"V_ESTADO", u"Estado"},
    {u"V_COD_USU_ALTA", u"Usuario alta"},
    {u"V_NOM_USU_ALTA", u"Nombre usuario alta"},
    {u"D_FEC_HORA_ALTA", u"Fecha/hora alta"},
    {u"V_COD_USU_LEIDA", u"Usuario lectura"},
    {u"V_NOM_USU_LEIDA", u"Nombre usuario lectura"},
    {u"D_FEC_HORA_LEIDA", u"Fecha/hora lectura"},
    {u"V_COD_USU_PENDIENTE", u"Usuario gestión"},
    {u"V_NOM_USU_PENDIENTE", u"Nombre usuario gestión"},
    {u"D_FEC_HORA_PENDIENTE", u"Fecha/hora gestión"},
    {u"V_COD_USU_REALIZADA", u"Usuario finalización"},
    {u"V_NOM_USU_REALIZADA", u"Nombre usuario finalización"},
    {u"D_FEC_HORA_REALIZADA", u"Fecha/hora finalización"},
    {u"V_COD_USU_GESTOR", u"Usuario gestor"},
    {u"V_NOM_USU_GESTOR", u"Nombre usuario gestor"},
};

// Array order is the order in which the columns are added to the view. The third value, where
// given, is the tag passed to addColumn.
constexpr ColumnaSolicitud kColumnasModificaciones[] = {
    {u"CB_MARCAR", u"Marcar"},
    {u"V_COD_AGE_CARGO", u"Agencia cargo"},
    {u"V_COD_AGE_ORI", u"Agencia origen"},
    {u"V_ALBARAN", u"Albarán"},
    {u"D_FECHA_ENVIO", u"Fecha tránsito envío"},
    {u"I_BUL", u"Bultos", 4},
    {u"I_ID", u"Id"},
    {u"V_NOM_CAMPO", u"Campo"},
    {u"V_VALOR_ANTERIOR", u"Valor actual"},
    {u"V_VALOR_NUEVO", u"Valor nuevo"},
    {u"F_VALOR_ANT_M3_ALTO", u"Valor act. M3 alto", 3},
    {u"F_VALOR_ANT_M3_ANCHO", u"Valor act. M3 ancho", 3},
    {u"F_VALOR_ANT_M3_LARGO", u"Valor act. M3 largo", 3},
    {u"F_VALOR_NUEVO_M3_ALTO", u"Valor nuevo M3 alto", 3},
    {u"F_VALOR_NUEVO_M3_ANCHO", u"Valor nuevo M3 ancho", 3},
    {u"F_VALOR_NUEVO_M3_LARGO", u"Valor nuevo M3 largo", 3},
};

// CB_MARCAR, V_COD_AGE_CARGO and I_ID must stay in both column tables, since the shared
// constructor uses these three for either list.
constexpr ColumnaSolicitud kColumnasAnulaciones[] = {
    {u"CB_MARCAR", u"Marcar"},
    {u"V_COD_AGE_CARGO", u"Agencia cargo"},
    {u"V_COD_AGE_ORI", u"Agencia origen"},
    {u"V_ALBARAN", u"Albarán"},
    {u"D_FECHA_ENVIO", u"Fecha tránsito envío"},
    {u"I_ID", u"Id"},
};

// The first of each pair is the code held in the field, the second the text shown for it.
QList<GridColumn::ImageItem> elementos(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pares)
{
    QList<GridColumn::ImageItem> items;
    for (const auto& [codigo, descripcion] : pares)
        items.append({core::Variant(QString::fromUtf16(codigo)), QString::fromUtf16(descripcion), -1});
    return items;
}

void comoCombo(GridColumn* columna, const QList<GridColumn::ImageItem>& items)
{
    // Lets the constructor ask for a column that only one list has: V_CONFORME_DEP_OP is not added
    // for cancellations, so the call leaves that list alone.
    if (!columna)
        return;
    columna->setKind(GridColumn::Kind::ImageCombo);
    columna->setImageItems(items);
}

} // namespace

PaginaListaSolicitudesAC::PaginaListaSolicitudesAC(TipoSolicitudAC tipo, widgets::GridTableView& vista, dataset::MemTable& tabla,
                                                   QAction& marcarTodos, std::span<const ColumnaSolicitud> columnas)
    : m_tipo(tipo), m_vista(vista), m_tabla(tabla), m_marcarTodos(marcarTodos)
{
    const QString prefijo = vista.objectName();
    vista.setTable(&tabla);
    // A column is named after its view plus its field, so a view called "tv" gets "tvI_ID". Names
    // stay distinct between two grids as long as their views are named differently.
    const auto anade = [&](const ColumnaSolicitud& c) {
        const QString campo = QString::fromUtf16(c.campo);
        vista.addColumn(prefijo + campo, campo, QString::fromUtf16(c.titulo), c.tag);
    };
    for (const ColumnaSolicitud& c : columnas)
        anade(c);
    for (const ColumnaSolicitud& c : kColumnasGestion)
        anade(c);
    // Added after the shared columns, so it comes last in the change list.
    if (tipo == TipoSolicitudAC::Modificacion)
        anade({u"V_CONFORME_DEP_OP", u"Conforme dep. op."});
    // Only the column is hidden. The table keeps the field, which the marking commands need as
    // part of the request's key.
    vista.columnByField(u"I_ID"_s)->setVisible(false);
    comoCombo(vista.columnByField(u"V_ESTADO"_s),
              elementos({{u"A", u"No leída"}, {u"L", u"Leída"}, {u"P", u"En gestión"}, {u"R", u"Finalizada"}}));
    comoCombo(vista.columnByField(u"V_CONFORME_DEP_OP"_s), elementos({{u"", u"Sin definir"}, {u"S", u"Conforme"}, {u"N", u"No conforme"}}));
    // V_NOM_CAMPO belongs to the change columns alone, so this step is skipped for cancellations.
    if (GridColumn* campo = vista.columnByField(u"V_NOM_CAMPO"_s))
        CargaCamposEnviosMod(*campo);

    // The current options are read first and written back, so those not named here keep their
    // values.
    widgets::GridTableView::Options opciones = vista.options();
    opciones.editing = opciones.appending = opciones.inserting = opciones.deleting = false;
    vista.setOptions(opciones);
    vista.setFilterRowVisible(true);
    vista.setGroupByBoxVisible(false);
    vista.setFooterVisible(true);
    GridColumn* cargo = vista.columnByField(u"V_COD_AGE_CARGO"_s);
    vista.setFooterSummary(cargo, widgets::SummaryKind::Count, u"Total: 0 solictudes"_s);
    vista.addGroupSummary(cargo, widgets::SummaryKind::Count, u"Nº de solicitudes: 0"_s);

    // Made once the columns exist, because it works on the CB_MARCAR column added above.
    m_marcado = std::make_unique<MarcadoRejilla>(vista, marcarTodos, u"CB_MARCAR"_s, m_todosMarcados);
    m_marcado->InvierteAlPulsar();
}

// Defined here, where MarcadoRejilla is a complete type, as destroying a unique_ptr to it
// requires.
PaginaListaSolicitudesAC::~PaginaListaSolicitudesAC() = default;

bool PaginaListaSolicitudesAC::ConFilas() const
{
    // The table is asked whether it is empty only when it is open. MarcaRealizada relies on this
    // check before it reads the current row.
    return m_tabla.isActive() && !m_tabla.isEmpty();
}

PaginaEnvModificaciones::PaginaEnvModificaciones(widgets::GridTableView& vista, dataset::MemTable& tabla, QAction& marcarTodos)
    : PaginaListaSolicitudesAC(TipoSolicitudAC::Modificacion, vista, tabla, marcarTodos, kColumnasModificaciones)
{
}

PaginaEnvAnulaciones::PaginaEnvAnulaciones(widgets::GridTableView& vista, dataset::MemTable& tabla, QAction& marcarTodos)
    : PaginaListaSolicitudesAC(TipoSolicitudAC::Anulacion, vista, tabla, marcarTodos, kColumnasAnulaciones)
{
}

} // namespace solicitudes
