#pragma once

#include "shipments/form/PaginaFormularioEnvio.h"

#include "platform/core/Variant.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace dataset {
class MemTable;
}
namespace widgets {
class Grid;
}

namespace envios {

// "Estados": the shown shipment's states (tbEnvEstados). "Nuevo" records a state type picked from
// the state list (filtered by the user type and, for a destination agency while the shipment waits
// for emission, by the states allowed then), after the question when it resolves open incidents
// and with a new delivery date for the pending-new-courier state where the service type allows one;
// the state is recorded on the server (in a historical database without question or date) and the
// shipment or its states are shown again. "Nuevo" needs a shown shipment not cancelled, an
// administrator or the destination agency, and (but for an administrator) a last state that is
// not final.
class PaginaEstados : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsEstados";
    static constexpr auto Barra = u"tbarEstados";
    static constexpr auto Rejilla = u"grdEnvEstados";
    static constexpr auto Vista = u"tvEnvEstados";
    static constexpr auto Titulo = u"pbxEstados";
    static constexpr auto Nuevo = u"tbtnNuevoEstado";
    static constexpr auto Refrescar = u"tbtnRefrescarEstados";
    // The state types' list.
    static constexpr auto Lista = u"TfManConsTipoEstados";

    // What the page asks of the form.
    struct Contexto {
        // The header's current state follows the states loaded.
        std::function<void()> estadosCargados;
        // The incidents fetched again (a state may resolve them).
        std::function<void()> cargaIncidencias;
        // "Refrescar" of the shipment, after a new delivery date.
        std::function<void()> refrescaEnvio;
        // The shipment of the typed key shown again with its charge agency focused (a cancelling state).
        std::function<void()> muestraEnvioTecleado;
        // A state whose shipment has its associated one already: that one is shown.
        std::function<void()> muestraEnvioAsociado;
        // The offer of the associated service of the kind the server answered.
        std::function<void(int)> ofreceServicioAsociado;
    };

    PaginaEstados(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    QStringList BotonesReglas() const override;
    void PasoMostrar(bool sesionConPerfil) override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void CompruebaPermisos(bool tienePerfil) override;
    void MarcaAnulado(bool anulado) override;

    // Fetches the states again for the shown shipment.
    void CargaEstadosEnvio();
    void HabilitaNuevoEstado();
    // The last state's type is final (false without states); the states keep their position.
    bool UltimoEstadoFinal() const;

    // The state list's filter: active manual states (automatic ones too for user type "3"),
    // restricted to soloEstos when that list is not empty.
    static QString FiltroEstados(const QString& tipoUsuario, const QStringList& soloEstos);
    // The filter for the shown shipment and the session.
    QString FiltroEstadosEnvio() const;

    void tbtnNuevoEstadoClick();

    // The states' grid (after the create step).
    const widgets::Grid* grdEnvEstados() const { return m_rejilla; }

private:
    // The state type of the latest state (the first of equal times); empty without states.
    QString ultimoEstado() const;
    // False when an open incident resolved by such a state is there and the user does not go on.
    bool confirmaIncidencias(const QString& estado);
    // The new delivery date of the pending-new-courier state: true with nothing to ask; false
    // when the date dialog was due and gave none.
    bool pideFecha(const QString& estado, core::Variant& fecha);
    QString variable(const QString& nombre) const;

    Contexto m_propio;
    dataset::MemTable& m_estados;
    widgets::Grid* m_rejilla = nullptr;
};

} // namespace envios
