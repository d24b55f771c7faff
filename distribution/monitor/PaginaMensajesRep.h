#pragma once

#include "framework/forms/PaginaFormulario.h"
#include "platform/core/Variant.h"

#include <functional>

class ModeloInfControlRep;

namespace dataset {
class MemTable;
}
namespace widgets {
class GridTableView;
class Memo;
class PaintBox;
} // namespace widgets

namespace distribucion {

// "&Mensajes" (tsMensajes) of the courier monitor: the day's messages exchanged with the focused
// courier (grdMensajes over the monitor's messages table), their counts in the footer, marking the
// received ones read and sending a message to the selected couriers (memo "Mensaje", Enter).
class PaginaMensajesRep : public PaginaFormulario {
    Q_OBJECT

public:
    static constexpr QStringView Nombre = u"tsMensajes";
    static constexpr QStringView Imprimir = u"tbtnImprimirMensajes";
    static constexpr QStringView FiltroAv = u"tbtnFiltroAvMensajes";
    static constexpr QStringView BorraFiltros = u"tbtnBorraFiltrosMensajes";
    static constexpr QStringView Primero = u"tbtnPrimeroMensajes";
    static constexpr QStringView Anterior = u"tbtnAnteriorMensajes";
    static constexpr QStringView Siguiente = u"tbtnSiguienteMensajes";
    static constexpr QStringView Ultimo = u"tbtnUltimoMensajes";
    static constexpr QStringView Leido = u"tbtnLeido";
    // The most characters a message holds.
    static constexpr int LongitudMensaje = 250;

    // What the page asks of the monitor.
    struct Contexto {
        // The owner of the filter builder's dialog.
        QWidget* ventana = nullptr;
        // The outgoing messages' table (REP_MENSAJES_ENVIADOS), only inserted into.
        dataset::MemTable* enviados = nullptr;
        // The codes of the couriers selected in the couriers grid, in selection order.
        std::function<QStringList()> repartidoresSeleccionados;
        // The window's profile lets the user mark messages read ("LE").
        std::function<bool()> puedeMarcarLeidos;
        // Sends a table's pending changes; false when the data layer reported a failure.
        std::function<bool(dataset::MemTable&)> grabaTabla;
        // The window's refresh.
        std::function<void()> refresca;
        std::function<void(const QString& texto, const QString& titulo)> mensaje;
        // Prints the report "ConsMensajes" over the messages.
        std::function<void()> imprime;
    };

    PaginaMensajesRep(ModeloInfControlRep& modelo, Contexto contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;

    // The messages of the focused courier (none while the couriers list is empty), counted, and
    // the title painted again.
    void FiltraMensajes();
    // The total, read and unread counts of the current filter, into the footer.
    void CuentaMensajes();
    // The selected messages received from a courier and not yet read marked read and sent.
    void MarcaLeidos();
    // The identifiers (I_ID) of the selected messages, and those messages selected again: the
    // refresh keeps a selection by its keys.
    QList<core::Variant> MensajesSeleccionados() const;
    void SeleccionaMensajes(const QList<core::Variant>& ids);
    // The memo's text to each selected courier.
    void EnviaMensaje();

    int Total() const { return m_total; }
    int Leidos() const { return m_leidos; }
    QString Titulo() const;
    widgets::GridTableView* Vista() const { return m_vista; }
    widgets::Memo* mMensaje = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    ModeloInfControlRep& m_modelo;
    Contexto m_contexto;
    widgets::GridTableView* m_vista = nullptr;
    widgets::PaintBox* m_titulo = nullptr;
    int m_total = 0;
    int m_leidos = 0;
};

} // namespace distribucion
