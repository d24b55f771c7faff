#include "shipments/form/RejillasEnvios.h"

#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormImageLists.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionViewItem>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::array<RejillasEnvios::FilaFamilia, 14> familiasRejillas{{
    {"tvEnvEstados", "", "", "tbtnNuevoEstado"},
    {"tvCargos", "tbtnEditarCargo", "", "tbtnNuevoCargo"},
    {"tvEnvSeguimiento", "tbtnEditarSeguimiento", "tbtnBorrarSeguimiento", "tbtnNuevoSeguimiento"},
    {"tvEnvIncidencias", "tbtnEditarInc", "", "tbtnNuevaInc"},
    {"tvEnvIncActuaciones", "", "", "tbtnNuevaAct"},
    {"tvEnvIncImagenes", "tbtnEditarEnvIncImg", "tbtnBorrarEnvIncImg", "tbtnNuevaEnvIncImg"},
    {"tvEnvIntervenciones", "tbtnEditarIntervencion", "tbtnBorrarIntervencion", "tbtnNuevaIntervencion"},
    {"tvEnvResoluciones", "tbtnEditarResolucion", "tbtnBorrarResolucion", "tbtnNuevaResolucion"},
    {"tvEnvModificaciones", "tbtnEditarModificacion", "tbtnBorrarModificacion", "tbtnNuevaModificacion"},
    {"tvEnvAnulaciones", "tbtnEditarAnulacion", "tbtnBorrarAnulacion", "tbtnNuevaAnulacion"},
    {"tvEnvDoc", "tbtnVerDoc", "tbtnBorrarDoc", "tbtnNuevoDoc"},
    {"tvEnvGarantias", "tbtnEditarGarantia", "tbtnBorrarGarantia", "tbtnNuevaGarantia"},
    {"tvEnvImputaciones", "tbtnEditarImputacion", "tbtnBorrarImputacion", "tbtnNuevaImputacion"},
    {"tvEnvImpImagenes", "tbtnEditarEnvImpImg", "tbtnBorrarEnvImpImg", "tbtnNuevaEnvImpImg"},
}};

const char* const vistasCodigoAlta[] = {"tvEnvEstados", "tvEnvSeguimiento", "tvEnvIncidencias", "tvEnvIncActuaciones",
                                        "tvEnvTrazDetBul", "tvEnvTrazRepDetBul"};

// The value of a field in the row a cell belongs to.
core::Variant rejillasEnviosValor(const widgets::GridTableView& vista, int fila, const QString& campo)
{
    const dataset::MemTable* t = vista.table();
    if (!t || !t->isActive() || !t->hasField(campo))
        return {};
    const int posicion = vista.model()->tablePosition(fila);
    return posicion < 0 ? core::Variant() : t->valueAt(posicion, t->fieldIndex(campo));
}

void rejillasEnviosFondo(const widgets::GridColumn::CellPaint& celda)
{
    const QPalette& paleta = celda.option->palette;
    celda.painter->fillRect(celda.rect, celda.selected ? paleta.highlight() : paleta.base());
}

} // namespace

RejillasEnvios::RejillasEnvios(QWidget& formulario, ComandosFormulario& comandos)
    : RejillasFormulario({[&comandos](const QString& boton) { comandos.pulsa(boton); }}, &formulario), m_formulario(formulario),
      m_comandos(comandos)
{
}

void RejillasEnvios::configura()
{
    for (const FilaFamilia& f : familiasRejillas)
        AnadeFamilia({m_formulario.findChild<widgets::GridTableView*>(QString::fromLatin1(f.vista)), QString::fromLatin1(f.dobleClic),
                      QString::fromLatin1(f.supr), QString::fromLatin1(f.mas)});

    if (auto* actuaciones = m_formulario.findChild<widgets::GridTableView*>(u"tvEnvIncActuaciones"_s)) {
        actuaciones->setCellDoubleClickHandler([this, actuaciones] {
            m_comandos.pulsa(u"tbtnLeidaAct"_s);
            const dataset::MemTable* t = actuaciones->table();
            if (t && t->isActive() && !t->isEmpty() && t->value(u"B_LEIDA"_s).toBool())
                m_comandos.pulsa(u"tbtnEditarAct"_s);
        });
        connect(actuaciones->site(), &QAbstractItemView::clicked, this, [this, actuaciones](const QModelIndex&) {
            if (const widgets::GridColumn* c = actuaciones->focusedColumn(); c && c->fieldName() == u"B_LEIDA")
                m_comandos.pulsa(u"tbtnLeidaAct"_s);
        });
    }
    if (auto* estados = m_formulario.findChild<widgets::GridTableView*>(u"tvEnvEstados"_s))
        connect(estados, &widgets::GridTableView::sortingChanged, this, [this, estados] { ordenaEstados(*estados); });
    for (const char* nombre : vistasCodigoAlta)
        if (auto* vista = m_formulario.findChild<widgets::GridTableView*>(QString::fromLatin1(nombre)))
            dibujaCodigoAlta(*vista);
    if (auto* mensajes = m_formulario.findChild<widgets::GridTableView*>(u"tvMensajes"_s))
        dibujaMensajes(*mensajes);
}

// Equal times keep the order in which the states were recorded: I_ID follows the time's order as
// the second sort key.
void RejillasEnvios::ordenaEstados(widgets::GridTableView& vista)
{
    if (m_ordenando)
        return;
    widgets::GridColumn* fecha = vista.columnByField(u"D_FEC_HORA_ALTA"_s);
    widgets::GridColumn* id = vista.columnByField(u"I_ID"_s);
    if (!fecha || !id)
        return;
    QList<std::pair<widgets::GridColumn*, dataset::GridView::SortOrder>> claves;
    for (widgets::GridColumn* c : vista.sortedColumns())
        if (c != id)
            claves.append({c, c->sortOrder()});
    const dataset::GridView::SortOrder orden = fecha->sortOrder();
    if (orden != dataset::GridView::SortOrder::None)
        claves.insert(std::min<qsizetype>(1, claves.size()), {id, orden});
    m_ordenando = true;
    vista.clearSorting();
    for (const auto& [c, o] : claves)
        vista.setSortOrder(c, o);
    m_ordenando = false;
}

void RejillasEnvios::dibujaCodigoAlta(widgets::GridTableView& vista)
{
    widgets::GridColumn* codigo = vista.columnByField(u"CV_COD_ALTA"_s);
    if (!codigo)
        return;
    widgets::GridTableView* v = &vista;
    codigo->setCustomDraw([v, codigo](const widgets::GridColumn::CellPaint& celda) {
        for (const widgets::GridColumn* c : v->columns())
            if (c->isVisible()) {
                if (c == codigo)
                    return true; // the first visible column stays blank
                break;
            }
        rejillasEnviosFondo(celda);
        if (celda.value.isEmpty())
            return true;
        const int tipo = rejillasEnviosValor(*v, celda.recordIndex, u"CI_TIPO_ALTA"_s).toInt();
        const QList<QIcon>& imagenes = imlstAlta();
        if (tipo >= 0 && tipo < imagenes.size())
            imagenes[tipo].paint(celda.painter, QRect(celda.rect.left() + 5, celda.rect.top() + celda.rect.height() / 2 - 8, 16, 16));
        const QPalette& paleta = celda.option->palette;
        celda.painter->save();
        celda.painter->setPen(celda.selected ? paleta.highlightedText().color() : paleta.text().color());
        // Beside the picture, centred in the row's height.
        celda.painter->drawText(QRect(celda.rect.left() + 26, celda.rect.top(), 250, celda.rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                                celda.value.toString());
        celda.painter->restore();
        return true;
    });
}

void RejillasEnvios::dibujaMensajes(widgets::GridTableView& vista)
{
    widgets::GridTableView* v = &vista;
    for (widgets::GridColumn* c : vista.columns()) {
        if (c->customDraw())
            continue;
        c->setCustomDraw([v](const widgets::GridColumn::CellPaint& celda) {
            if (rejillasEnviosValor(*v, celda.recordIndex, u"V_ERROR"_s).toString().isEmpty())
                return false;
            rejillasEnviosFondo(celda);
            celda.painter->save();
            celda.painter->setPen(Qt::red);
            const QRect texto = celda.rect.adjusted(3, 0, -3, 0);
            celda.painter->drawText(texto, Qt::AlignLeft | Qt::AlignVCenter,
                                    celda.painter->fontMetrics().elidedText(celda.text, Qt::ElideRight, texto.width()));
            celda.painter->restore();
            return true;
        });
    }
}
