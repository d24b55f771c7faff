/*
 * Makes the state codes in the request grids readable by pairing them with fixed descriptions and
 * attaching these to the V_ESTADO columns. The two lists are not interchangeable, since a letter
 * can differ in meaning: P is "En gestión" for a request but "Pendiente de documentación" for a
 * guarantee.
 */
#include "shipments/form/EstadosSolicitudesEnvio.h"

#include "platform/widgets/GridTableView.h"

#include <QtWidgets/QWidget>

using namespace Qt::Literals::StringLiterals;
using widgets::GridColumn;

namespace {

QList<GridColumn::ImageItem> estadosSolicitudesEnvioItems(std::initializer_list<std::pair<const char16_t*, const char16_t*>> estados)
{
    QList<GridColumn::ImageItem> items;
    for (const auto& [codigo, descripcion] : estados)
        items.append({core::Variant(QString::fromUtf16(codigo)), QString::fromUtf16(descripcion), -1});
    return items;
}

} // namespace

QList<GridColumn::ImageItem> EstadosSolicitudEnvio()
{
    return estadosSolicitudesEnvioItems(
        {{u"A", u"No leída"}, {u"L", u"Leída"}, {u"P", u"En gestión"}, {u"S", u"En seguimiento"}, {u"R", u"Finalizada"}});
}

QList<GridColumn::ImageItem> EstadosGarantiaEnvio()
{
    return estadosSolicitudesEnvioItems({{u"R", u"Recibido"},
                                          {u"G", u"En gestión"},
                                          {u"P", u"Pendiente de documentación"},
                                          {u"N", u"Notificado"},
                                          {u"F", u"Finalizado"}});
}

void CargaEstadosSolicitudesEnvio(QWidget& ventana)
{
    const auto columna = [&ventana](const QString& vista, const QString& campo) -> GridColumn* {
        // Gives null for a view the window does not have, so each use below tests the pointer
        // first.
        const auto* v = ventana.findChild<widgets::GridTableView*>(vista);
        return v ? v->columnByField(campo) : nullptr;
    };
    // The views are matched by object name, so renaming one in the window without changing it here
    // leaves its grid showing bare codes, with no error.
    const std::pair<const char16_t*, QList<GridColumn::ImageItem>> combos[] = {
        {u"tvEnvModificaciones", EstadosSolicitudEnvio()},
        {u"tvEnvAnulaciones", EstadosSolicitudEnvio()},
        {u"tvEnvIntervenciones", EstadosSolicitudEnvio()},
        {u"tvEnvGarantias", EstadosGarantiaEnvio()},
    };
    for (const auto& [vista, estados] : combos)
        if (GridColumn* c = columna(QString::fromUtf16(vista), u"V_ESTADO"_s)) {
            c->setKind(GridColumn::Kind::ImageCombo);
            c->setImageItems(estados);
        }
    // The code is hidden only if the description column is there too; otherwise the grid would be
    // left without any state.
    if (GridColumn* codigo = columna(u"tvEnvPartesCobertura"_s, u"V_ESTADO"_s); codigo && columna(u"tvEnvPartesCobertura"_s, u"V_DES_TIPO_ESTADO"_s))
        codigo->setVisible(false);
}
