#pragma once

#include "framework/forms/ContextoPagina.h"
#include "framework/forms/TfFormBase.h"
#include "invoicing/routines/VentanaServicios.h"
#include "invoicing/services/GrabacionServicio.h"

#include <functional>
#include <memory>

class CargadorPestanas;
class ComandosFormulario;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace widgets {
class DataSource;
class TextEdit;
} // namespace widgets

namespace facturacion {
class CabeceraServicio;
class PaginaLocales;
class PaginaNacionales;
class PaginaUnidades;
class ServicioMostrado;
} // namespace facturacion

// "Mantenimiento de servicios": a customer's urban service for the invoicing back office, found by
// its number (Enter on an empty box starts a new one from the counter "ALBARANES"), its header
// edited here, its urban lines, bridge lines and units on three tabs; the whole service saved in
// one GrabaServicio call. A host over the shown service (facturacion::ServicioMostrado), its header
// and its pages; Esc cancels an edit and closes otherwise, F6 adds an urban line from the customer,
// F8 and F9 go to the lines' grids, F12 saves.
class TfServicios : public TfFormBase, public VentanaServicios {
    Q_OBJECT

public:
    static constexpr auto Numero = u"meServicio";
    static constexpr auto BuscarServicio = u"bBuscarServicio";
    static constexpr auto RefrescarTodo = u"bRefrescarTodo";
    static constexpr auto Nuevo = u"tbtnNuevo";
    static constexpr auto Editar = u"tbtnEditar";
    static constexpr auto Borrar = u"tbtnBorrar";
    static constexpr auto Refrescar = u"tbtnRefrescar";
    static constexpr auto Grabar = u"tbtnGrabar";
    static constexpr auto Cancelar = u"tbtnCancelar";
    static constexpr auto Imprimir = u"tbtnImprimir";
    static constexpr auto DatosEntrega = u"tbtnDatosEntrega";
    static constexpr auto Busqueda = u"TfConsServicios";
    static constexpr auto Titulo = u"Mantenimiento de servicios";

    // What the form asks of the server: the counter's next number and the save; by default the
    // invoicing service on the main channel.
    struct Servidor {
        std::function<qint64()> proxContador;
        std::function<facturacion::SalidaGrabaServicio(const facturacion::ServicioMostrado&)> graba;
    };

    explicit TfServicios(QWidget* parent = nullptr);
    ~TfServicios() override;

    facturacion::ServicioMostrado& Servicio() const { return *m_servicio; }
    ComandosFormulario& Comandos() const { return *m_comandos; }
    facturacion::CabeceraServicio& Cabecera() const { return *m_cabecera; }
    facturacion::PaginaLocales& Locales() const { return *m_locales; }
    facturacion::PaginaNacionales& Nacionales() const { return *m_nacionales; }
    facturacion::PaginaUnidades& Unidades() const { return *m_unidades; }
    widgets::TextEdit* meServicio = nullptr;
    QPushButton* bBuscarServicio = nullptr;
    QPushButton* bRefrescarTodo = nullptr;

    TModoAperturaServ ModoApertura() const;
    void setModoApertura(TModoAperturaServ modo) override;
    void MuestraCodigoServicio(const QString& codigo) override;
    void RellenaNombres() override;
    void LimpiaNombres() override;
    void EstadoNavegacion() override;
    void CancelaServicio() override;
    void setServidor(Servidor servidor) { m_servidor = std::move(servidor); }

    // The service of that number loaded whole or its header alone, then shown.
    void MuestraServicio(const QString& codigo, bool completo);
    bool TeclaPrevia(const QKeyEvent& key) override;

private:
    void FormCreate() override;
    void CargaAyudasTeclado() override;
    void FormShow() override;
    void CompruebaPermisos() override;
    void closeEvent(QCloseEvent* event) override;

    QToolBar* construyeBarra(QWidget* padre);
    void abreConsultas();
    // Browse (false) or edit (true) state: panels, buttons and focus.
    void HabilitaEdicion(bool edicion);
    // The service's buttons by the edit state and the right to write.
    void reglasBarra();
    void cierraServicio();
    void muestraNumero();
    void meServicioIntro();
    void meServicioExit();
    void NuevoServicio();
    void EditarServicio();
    void BorrarServicio();
    void RefrescarServicio();
    void ImprimirServicio();
    void GrabarServicio();
    void CancelarServicio();
    void VerDatosEntrega();
    void BuscaServicio();
    void RefrescaTodo();
    bool GrabaCambios();
    void terminaModal(int resultado);

    facturacion::ServicioMostrado* m_servicio = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    std::unique_ptr<CargadorPestanas> m_cargador;
    std::unique_ptr<ContextoPagina<facturacion::ServicioMostrado>> m_contexto;
    widgets::DataSource* m_fuente = nullptr;
    facturacion::CabeceraServicio* m_cabecera = nullptr;
    QTabWidget* pcServicios = nullptr;
    facturacion::PaginaLocales* m_locales = nullptr;
    facturacion::PaginaNacionales* m_nacionales = nullptr;
    facturacion::PaginaUnidades* m_unidades = nullptr;
    QToolBar* m_barra = nullptr;
    Servidor m_servidor;
    bool m_cerrando = false;
};
