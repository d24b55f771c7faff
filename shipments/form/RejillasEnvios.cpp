/*
 * Ties the shipment form's detail grids to toolbar buttons and gives some of them their own cell
 * drawing. configura looks the views up by object name, so the form's widgets have to exist before
 * it runs. The gestures wired here end in ComandosFormulario::pulsa with a button's name, so a
 * grid and its toolbar share one command. The drawing of messages keeps no state: it reads the
 * row's error again at each paint.
 */
#include "shipments/form/RejillasEnvios.h"

#include "framework/forms/ColumnasAlta.h"
#include "framework/forms/ComandosFormulario.h"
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

// tvEnvIncActuaciones names no double-click button because configura gives that view a handler of
// its own, which can press two buttons in turn.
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

void rejillasEnviosFondo(const widgets::GridColumn::CellPaint& celda)
{
    const QPalette& paleta = celda.option->palette;
    celda.painter->fillRect(celda.rect, celda.selected ? paleta.highlight() : paleta.base());
}

} // namespace

// The press callback holds comandos by reference, so the commands object has to outlive these
// grids.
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
            // The table is read after the first press, so the edit button is pressed only if the
            // row is marked as read by then; an unread row stops here.
            const dataset::MemTable* t = actuaciones->table();
            if (t && t->isActive() && !t->isEmpty() && t->value(u"B_LEIDA"_s).toBool())
                m_comandos.pulsa(u"tbtnEditarAct"_s);
        });
        // A single click counts only in the B_LEIDA column; clicks in the other columns just move
        // the focus.
        connect(actuaciones->site(), &QAbstractItemView::clicked, this, [this, actuaciones](const QModelIndex&) {
            if (const widgets::GridColumn* c = actuaciones->focusedColumn(); c && c->fieldName() == u"B_LEIDA")
                m_comandos.pulsa(u"tbtnLeidaAct"_s);
        });
    }
    if (auto* estados = m_formulario.findChild<widgets::GridTableView*>(u"tvEnvEstados"_s))
        OrdenaEstadosPorId(*estados);
    for (const char* nombre : vistasCodigoAlta)
        if (auto* vista = m_formulario.findChild<widgets::GridTableView*>(QString::fromLatin1(nombre)))
            DibujaColumnaAlta(*vista, TextoAlta::Centrado, true);
    if (auto* mensajes = m_formulario.findChild<widgets::GridTableView*>(u"tvMensajes"_s))
        dibujaMensajes(*mensajes);
}

void RejillasEnvios::dibujaMensajes(widgets::GridTableView& vista)
{
    widgets::GridTableView* v = &vista;
    for (widgets::GridColumn* c : vista.columns()) {
        // A column that already has its own drawing keeps it, so its cells don't turn red.
        if (c->customDraw())
            continue;
        // The handler keeps a pointer to the view and runs at paint time, so the view must outlive
        // it.
        c->setCustomDraw([v](const widgets::GridColumn::CellPaint& celda) {
            // Returning false before painting anything declines the cell; only rows with a text in
            // V_ERROR are drawn here.
            if (ValorFilaRejilla(*v, celda.recordIndex, u"V_ERROR"_s).toString().isEmpty())
                return false;
            rejillasEnviosFondo(celda);
            celda.painter->save();
            celda.painter->setPen(Qt::red);
            // Three pixels are left free on each side, and the text is shortened to what remains:
            // a cell 100 wide elides at 94.
            const QRect texto = celda.rect.adjusted(3, 0, -3, 0);
            celda.painter->drawText(texto, Qt::AlignLeft | Qt::AlignVCenter,
                                    celda.painter->fontMetrics().elidedText(celda.text, Qt::ElideRight, texto.width()));
            celda.painter->restore();
            return true;
        });
    }
}
