#pragma once

#include "framework/forms/ContextoPagina.h"
#include "framework/forms/TfFormBase.h"
#include "invoicing/notes/routines/VentanaAlbaranes.h"

#include <functional>
#include <memory>

class AvisosRegistro;
class CargadorPestanas;
class ComandosFormulario;
class QPushButton;
class QTabWidget;

namespace dataset {
class MemTable;
}

namespace widgets {
class DataSource;
class TextEdit;
} // namespace widgets

namespace facturacion {
class AlbaranMostrado;
class CodigosAlbaran;
class DatosClienteAlbaran;
class DescripcionesAlbaran;
class DireccionesAlbaran;
class NumeroAlbaran;
class PaginaAlbaran;
class PaginaDatosAdicionales;
class PaginaDatosAlbaran;
} // namespace facturacion

// "Mantenimiento de albaranes": the delivery note of a service's bridge line, opened modally on it.
// A host over the shown note (facturacion::AlbaranMostrado), its number entry and its pages:
// "&Albarán" on pcGeneral, "Datos del albarán" and "Datos adicionales" on pcDatosAlbaran. Grabar
// checks the note on the server and closes with OK once it is copied into the line; Cancelar
// drops the changes and closes. Esc cancels while editing and closes otherwise, F11 presses
// "Grabar e imprimir etiqueta", F12 "Grabar".
class TfAlbaranes : public TfFormBase, public VentanaAlbaranes {
    Q_OBJECT

public:
    static constexpr auto Numero = u"meAlbaran";
    static constexpr auto Subalbaran = u"meSubAlbaran";
    static constexpr auto PanelNumero = u"pnAlbaranCodigoPos";
    static constexpr auto BuscarAlbaran = u"bBuscarAlbaran";
    static constexpr auto RefrescaTodo = u"bRefrescaTodo";
    static constexpr auto Titulo = u"Mantenimiento de albaranes";

    explicit TfAlbaranes(QWidget* parent = nullptr);
    ~TfAlbaranes() override;

    facturacion::AlbaranMostrado& Albaran() const { return *m_albaran; }
    ComandosFormulario& Comandos() const { return *m_comandos; }
    facturacion::PaginaAlbaran& PaginaGeneral() const { return *m_general; }
    facturacion::PaginaDatosAlbaran& PaginaDatos() const { return *m_datos; }
    facturacion::PaginaDatosAdicionales& PaginaAdicionales() const { return *m_adicionales; }
    widgets::TextEdit* meAlbaran = nullptr;
    widgets::TextEdit* meSubAlbaran = nullptr;

    void setModoDatos(facturacion::AlbaranMostrado::TModoDatos modo) override;
    void CancelaAlbaran() override;
    void MuestraNumeroAlbaran(const QString& numero, const QString& subalbaran) override;
    void CierraAlbaran() override;
    void MuestraAlbaranCargado() override;
    bool TeclaPrevia(const QKeyEvent& key) override;
    // The server's check of the note on saving; by default "PA_GRABA_ALBARAN_ERROR" on the main channel.
    void setComprueba(std::function<int(const dataset::MemTable&)> comprueba) { m_comprueba = std::move(comprueba); }

private:
    void FormCreate() override;
    void CargaAyudasTeclado() override;
    void FormShow() override;
    void CompruebaPermisos() override;
    void closeEvent(QCloseEvent* event) override;

    // HabilitaControles: the number panel while showing, the pages' panels and buttons by their rules.
    void HabilitaControles(bool editando);
    void CargaTiposTransito();
    // MuestraDatosAgencias: each side's branch hint (phone and fax) on its branch's label and boxes.
    void MuestraDatosAgencias();
    // HabilitaHorario and HabilitaPais: the time window or band and the country by the article.
    void ReglasArticulo();
    void NuevoAlbaran(bool local);
    void CargaClienteNuevoAlbaran();
    void EditarAlbaran();
    void BorrarAlbaran();
    void GrabarAlbaran();
    void CancelarAlbaran();

    facturacion::AlbaranMostrado* m_albaran = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    std::unique_ptr<CargadorPestanas> m_cargador;
    std::unique_ptr<ContextoPagina<facturacion::AlbaranMostrado>> m_contexto;
    widgets::DataSource* m_fuente = nullptr;
    facturacion::NumeroAlbaran* m_numero = nullptr;
    std::unique_ptr<AvisosRegistro> m_avisos;
    std::unique_ptr<facturacion::DatosClienteAlbaran> m_datosCliente;
    std::unique_ptr<facturacion::DescripcionesAlbaran> m_descripciones;
    std::unique_ptr<facturacion::DireccionesAlbaran> m_direcciones;
    std::unique_ptr<facturacion::CodigosAlbaran> m_codigos;
    QPushButton* bBuscarAlbaran = nullptr;
    QPushButton* bRefrescaTodo = nullptr;
    QTabWidget* pcGeneral = nullptr;
    QTabWidget* pcDatosAlbaran = nullptr;
    facturacion::PaginaAlbaran* m_general = nullptr;
    facturacion::PaginaDatosAlbaran* m_datos = nullptr;
    facturacion::PaginaDatosAdicionales* m_adicionales = nullptr;
    std::function<int(const dataset::MemTable&)> m_comprueba;
    bool m_cerrando = false;
};
