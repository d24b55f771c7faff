#pragma once

#include "pickups/form/AvisosRecogida.h"
#include "pickups/form/DestinosRecogida.h"
#include "pickups/form/DireccionesRecogida.h"
#include "pickups/form/PaginaFormularioRecogida.h"

#include <QtCore/QStringList>

#include <memory>
#include <optional>

class PistasPanel;
class QKeyEvent;
class QLineEdit;
class QTabWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class DataSource;
}

class QResizeEvent;

namespace recogidas {

class CamposClienteRecogida;
class PreparacionRecogida;
class GrabacionRecogida;
class ServicioRecogida;

// "&Recogida": the pickup itself: the customer, service and date panel (pnRecogidaFecha), the
// origin and destination panels (pnRecogidaOriDest, with the destinations' twin panel), the data
// panel (pnRecogidaDatos) with its inner pages "Datos de destino" and "Datos adicionales", and the
// pickup's toolbar (tbarRecogida). Its editors are bound to dsRecogidas. It owns the rules of the
// pickup's editors and buttons while browsing and editing, the descriptions beside the code
// fields, the weight and cash-on-delivery formats, the second-address indicator and the branch
// hints over its panels.
class PaginaRecogida : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsRecogida";
    static constexpr auto Barra = u"tbarRecogida";
    static constexpr auto Nueva = u"tbtnNuevaRecogida";
    static constexpr auto Editar = u"tbtnEditarRecogida";
    static constexpr auto Borrar = u"tbtnBorrarRecogida";
    static constexpr auto Grabar = u"tbtnGrabarRecogida";
    static constexpr auto Cancelar = u"tbtnCancelarRecogida";
    static constexpr auto Refrescar = u"tbtnRefrescarRecogida";
    static constexpr auto Imprimir = u"tbtnImprimir";
    static constexpr auto VerMapaOri = u"tbtnVerMapaOri";
    static constexpr auto Copiar = u"tbtnCopiarRecogida";
    static constexpr auto MarcarRealizada = u"tbtnMarcarRealizada";
    static constexpr auto AsignarRep = u"tbtnAsignarRep";
    static constexpr auto IrEnvioAsoc = u"tbtnIrEnvioAsoc";
    static constexpr auto GenerarPendientes = u"tbtnGenerarRecDestinosPendientes";
    static constexpr auto ImpDestinos = u"tbtnImpRecDestinos";
    static constexpr auto ModifDest = u"tbtnModifDest";
    static constexpr auto DocDigitalizacion = u"tbtnDocDigitalizacion";
    static constexpr auto AvisosRemBarra = u"tbtnAvisosRem";
    static constexpr auto AvisosDesBarra = u"tbtnAvisosDes";
    static constexpr auto AvisosDes = u"bAvisosDes";
    static constexpr auto VerDirecciones = u"bVerDirecciones";
    static constexpr auto EtiquetaDirecciones = u"lbVerDirecciones";
    static constexpr auto Perfil = u"PesRecogidas";
    static constexpr auto PaginasDatos = u"pcDatosRecogida";

    struct Contexto {
        // The pickup row's changes are dropped and the form browses again.
        std::function<void()> cancela;
        // The pickup row fetched again with its notices, references, destinations and plan.
        std::function<void()> refresca;
        // The save's and delete's asks of the form (GrabacionRecogida::Contexto).
        struct Entrada {
            std::function<void()> muestraRecogida;
            std::function<void(bool)> habilitaEdicion;
            std::function<QString()> codigoEscrito;
            std::function<void()> enfocaCodigo;
            std::function<void()> refrescaTodo;
            std::function<void()> cierraTablas;
            std::function<void()> cierra;
            std::function<void(bool)> terminaModal;
        };
        Entrada entrada = {};
    };
    // The host's share of "Nuevo": the pickup tables opened empty, the header's code, the
    // previous pickup's detail tables closed, the header and the other tabs shown for the new
    // pickup with the editors on, and the server's counter.
    struct ContextoNuevo {
        std::function<void()> abreTablasVacias;
        std::function<void(const QString& codigo)> muestraCodigo;
        std::function<void()> cierraDetalles;
        std::function<void()> muestraNueva;
        std::function<qint64(const QString& nombre)> proxContador;
    };

    PaginaRecogida(ContextoPagina<RecogidaMostrada>& contexto, Contexto propio, QWidget* padre = nullptr);
    ~PaginaRecogida() override;

    void Crea(ComandosFormulario& comandos) override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void HabilitaEdicion(bool edicion) override;
    // "Borrar" by the advanced profile's "BorraRecogida".
    void CompruebaPermisos(bool tienePerfil) override;
    void AsignaTablas() override;

    // The login kind's settings of the customer, department and charge-branch fields and of the
    // branch users' buttons.
    void AjustesTipoLogin();
    // Every description beside a code field from its code, or all emptied. After a save only the
    // descriptions whose code, lookup table, customer or text changed since they were last shown
    // are looked up again (soloCambiadas).
    void CargaDescripciones(bool vaciar, bool soloCambiadas = false);
    // The weight with 2 decimals and no unit; the cash on delivery in the session's currency.
    void MuestraPesoReembolso();
    // Cancel puts back the values kept when the entry began (the channelling kilometres).
    void RestauraValoresIniciales();
    // "Tiene segundas dir." and its button while the pickup has second addresses.
    void MuestraSegundasDir();
    // The telephone and fax hint of a branch on its label, code and name, stored for the pointer
    // hints; empty for a branch the branch table lacks.
    void MuestraHintAgenciaCargo(const QString& codigo);
    void MuestraHintAgenciaOrigen(const QString& codigo);
    void MuestraHintAgenciaDestino(const QString& codigo);
    const QString& HintAgenciaCargo() const { return m_hintCargo; }
    const QString& HintAgenciaOrigen() const { return m_hintOrigen; }
    const QString& HintAgenciaDestino() const { return m_hintDestino; }
    // The control that takes the focus when editing begins.
    QWidget* FocoEdicion() const;
    // The copy-reference buttons follow "Datos de destino".
    void MuestraBotonesReferencia();
    // The resize rules of the panels and of the fields of the customer, service and date panel.
    // Run at each resize of the tab itself: a hidden tab keeps its own size until shown.
    void Ajusta();

    // The address sides' lookups and drop-downs.
    void PasoMostrar(bool sesionConPerfil) override;
    DireccionesRecogida& Direcciones() const { return *m_direcciones; }
    // Esc over an address drop-down, before the form's key preview; true when taken.
    bool TeclaPreviaDirecciones(const QKeyEvent& key);
    // The sender's and recipient's notices and their buttons (made by Crea).
    AvisosRecogida& Avisos() const { return *m_avisos; }
    // The further destinations, their view, buttons and counter.
    DestinosRecogida& Destinos() const { return *m_destinos; }

    // The controls of each rule of the fields, by system name.
    static const QStringList& BloqueDestinatario();
    static const QStringList& BloqueDestinos();


    // The rules of the header's customer and branch fields, and of the service fields.
    CamposClienteRecogida& Cliente() const { return *m_cliente; }
    ServicioRecogida& Servicio() const { return *m_servicio; }
    void AsignaContextoNuevo(ContextoNuevo nuevo) { m_nuevo = std::move(nuevo); }
    // "Nuevo" by the opening mode (made by Crea).
    PreparacionRecogida& Preparacion() const { return *m_preparacion; }
    // Edit, Copy, Save and Delete of the shown pickup (made by Crea).
    GrabacionRecogida& Grabacion() const { return *m_grabacion; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A control the page built, by its system name; null when it has none or of another class.
    template <class T>
    T* campo(const QString& nombre) const
    {
        return qobject_cast<T*>(control(nombre));
    }
    QList<QWidget*> controles(const QStringList& nombres) const;
    // The parts' controls, handed to them as they are made.
    DireccionesRecogida::Controles controlesDirecciones() const;
    DestinosRecogida::Controles controlesDestinos() const;
    void construyeFecha();
    void construyeOrigenDestino();
    void construyeDatos();
    void instalaPistas();
    void habilitaCampos(const QStringList& nombres, bool habilitado);
    void decideCampo(const QString& nombre, bool habilitado);
    QString pistaAgencia(const QString& codigo, const QStringList& controles);
    // The field rules' controls, the rules over them, and their commands.
    void construyeReglasCampos();
    void registraReglasCampos(ComandosFormulario& comandos);
    // The destinations' navigation buttons: next and last only while there are rows.
    void decideNavegacion();
    void registraGrabacion(ComandosFormulario& comandos);

    Contexto m_propio;
    ContextoNuevo m_nuevo;
    widgets::DataSource* m_fuente = nullptr;
    widgets::DataSource* m_fuenteRef = nullptr;
    QTabWidget* m_datos = nullptr;
    QString m_hintCargo;
    QString m_hintOrigen;
    QString m_hintDestino;
    DireccionesRecogida* m_direcciones = nullptr;
    std::unique_ptr<AvisosRecogida> m_avisos;
    std::unique_ptr<CamposClienteRecogida> m_cliente;
    std::unique_ptr<ServicioRecogida> m_servicio;
    std::unique_ptr<DestinosRecogida> m_destinos;
    bool m_navegacion = false;
    bool m_irEnvio = false;
    std::unique_ptr<PreparacionRecogida> m_preparacion;
    void construyePreparacion(ComandosFormulario& comandos);
    std::unique_ptr<GrabacionRecogida> m_grabacion;
    // CargaDescripciones's edits, found by name on its first run, each with what it was last
    // looked up from.
    struct Descripcion {
        enum class Fuente { Agencias, TiposServicio, Clientes, Departamentos, Repartidores, Vehiculos, Paises };
        QLineEdit* cuadro;
        QString campo;
        Fuente fuente;
        struct Busqueda {
            QString codigo;
            const dataset::MemTable* tabla = nullptr;
            QString cliente;
            QString cargo;
            bool activa = false;
            bool operator==(const Busqueda&) const = default;
        };
        std::optional<Busqueda> ultima;
        // The text it set then: another writer of the edit has it looked up again.
        QString texto;
    };
    std::optional<QList<Descripcion>> m_descripciones;
};

} // namespace recogidas
