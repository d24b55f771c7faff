#pragma once

#include "shipments/form/IncidenciasEnvio.h"
#include "shipments/form/PaginaFormularioEnvio.h"

#include <memory>

class QTabWidget;

namespace dataset {
class MemTable;
}

namespace widgets {
class GridTableView;
}

namespace envios {

class PaginaIncActuaciones;
class PaginaIncImagenes;

// "&Incidencias": the shown shipment's incidents (tbEnvIncidencias, without those of types a
// customer may not see) with their actions and pictures in inner pages, the commands of its
// toolbar (IncidenciasEnvio), the customer e-mail switch and the incident's map. Its loader skips
// a cancelled shipment; the commands follow the incidents and actions as they load, close or
// move.
class PaginaIncidencias : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsIncidencias";
    static constexpr auto Barra = u"tbarIncidencias";
    static constexpr auto Rejilla = u"grdEnvIncidencias";
    static constexpr auto Vista = u"tvEnvIncidencias";
    static constexpr auto Titulo = u"pbxIncidencias";
    static constexpr auto Interiores = u"pcIncidencias";
    static constexpr auto Nueva = u"tbtnNuevaInc";
    static constexpr auto Editar = u"tbtnEditarInc";
    static constexpr auto Refrescar = u"tbtnRefrescarInc";
    static constexpr auto ImprimirHojaFax = u"tbtnImprimirHojaFaxInc";
    static constexpr auto Imprimir = u"tbtnImprimirInc";
    static constexpr auto EmailCliente = u"tbtnGenEmailCliInc";
    static constexpr auto SepResolver = u"tbtnSepResolverInci";
    static constexpr auto Resolver = u"tbtnResolverInc";
    static constexpr auto NuevaActSinInci = u"tbtnNuevaActSinInci";
    static constexpr auto Mapa = u"tbtnMapInc";
    static constexpr auto SepSolucionado = u"tbtnSepSolu";
    static constexpr auto Solucionado = u"tbtnSolucionado";

    using Contexto = IncidenciasEnvio::Contexto;

    PaginaIncidencias(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);
    ~PaginaIncidencias() override;

    void Crea(ComandosFormulario& comandos) override;
    // Its tables when closed, then its rule with "Marcar como leída" and the e-mail switch.
    void Muestra() override;
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;
    void PasoMostrar(bool sesionConPerfil) override;
    QList<GanchoDesplazar> GanchosDesplazar() override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void CompruebaPermisos(bool tienePerfil) override;
    void MarcaAnulado(bool anulado) override;
    void ReglasTrasMostrar() override;
    void TrasMostrarEnvio() override;

    // Everything it names disabled first; with a shipment "Ver detalle" over an incident,
    // "Marcar como resuelta" for an advanced administrator and "Nuevo" for an administrator or the
    // destination branch, each with the editing right on a shipment not cancelled; then the
    // actions' rule (with "Marcar como leída" when leida) and "Nueva act. sobre nueva inc." for an
    // administrator or the charge branch while the last state is not a blocking final one.
    void ReglaIncidencias(bool leida);
    // Fetches the incidents and their actions again for the shown shipment not cancelled; the next
    // load of the pictures fetches again.
    void CargaIncidenciasEnvio();
    // "Generar email al cliente": the editing right on a shipment not cancelled with an incident
    // whose type the customer has notices for (or no notices at all), of the charge branch's
    // customer.
    void ConfiguraEmailCliIncidencia();
    // "Ver ubicación de la incidencia": the focused incident has a position ("null" counts).
    void HabilitaMapaIncidencia();
    // The focused incident's actions alone in their table (none without an incident).
    void FiltraActuacionesIncidencia();
    // The focused incident's pictures alone in their list.
    void FiltraImagenesIncidencia();
    // The scroll of the incidents: their actions and pictures, "Nuevo" of the actions, the map.
    void IncidenciasAfterScroll();
    // The next load of the pictures fetches again.
    void OlvidaImagenes();
    // "Marcar actuaciones como solucionadas" and its separator are the central branch's.
    void MuestraSolucionado(bool central);

    PaginaIncActuaciones& Actuaciones() const { return *m_actuaciones; }
    PaginaIncImagenes& Imagenes() const { return *m_imagenes; }

private:
    // The actions page's rule and "Nueva act. sobre nueva inc.".
    void reglaActuaciones(bool leida);
    void nuevaActuacionSinIncidencia();

    Contexto m_propio;
    dataset::MemTable& m_incidencias;
    QTabWidget* m_interiores = nullptr;
    PaginaIncActuaciones* m_actuaciones = nullptr;
    PaginaIncImagenes* m_imagenes = nullptr;
    widgets::GridTableView* m_vista = nullptr;
    std::unique_ptr<IncidenciasEnvio> m_comandos;
};

} // namespace envios
