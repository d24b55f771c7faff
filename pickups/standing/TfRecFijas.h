#pragma once

#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/standing/AvisosRecFija.h"

#include <memory>

class CabeceraRecFija;
class ComandosFormulario;
class DatosRecFija;
class DireccionesRecFija;
class EdicionRecFija;
class PanelCodigoRecFija;
class QAction;
class QToolBar;

namespace dataset {
class MemTable;
}
class RecFijaMostrada;

namespace widgets {
class DataSource;
}

// "Mantenimiento de recogidas fijas" (and "… de tralvo fijos"): one standing pickup at a time, found
// by its code, browsed or edited by the window's right "LE". A host over the shown row
// (RecFijaMostrada) and its panels: code, header, the two address sides and data; its toolbar's
// commands are EdicionRecFija's. Esc cancels an edit, and closes otherwise; F12 saves. It frees
// itself when it closes, giving the shared drop-downs back to the main window.
class TfRecFijas : public TfFormBase {
    Q_OBJECT

public:
    static constexpr auto AvisosRem = u"tbtnAvisosRem";
    static constexpr auto AvisosDes = u"tbtnAvisosDes";

    explicit TfRecFijas(QWidget* parent = nullptr);
    ~TfRecFijas() override;

    RecFijaMostrada& RecFija() const { return *m_recfija; }
    ComandosFormulario& Comandos() const { return *m_comandos; }
    PanelCodigoRecFija& PanelCodigo() const { return *m_codigo; }
    CabeceraRecFija& Cabecera() const { return *m_cabecera; }
    DireccionesRecFija& Direcciones() const { return *m_direcciones; }
    DatosRecFija& Datos() const { return *m_datos; }
    EdicionRecFija& Edicion() const { return *m_edicion; }

    TModoAperturaRecFijas ModoApertura() const;
    void setModoApertura(TModoAperturaRecFijas modo);
    // The data source bound to the mode's table.
    void AsignaTablaModo();
    // Loads the standing pickup of that code and shows it; a code the session may not see empties
    // the form without a message. The derived branches follow the address.
    void MuestraRecFija(const QString& codigo);
    // Closes the row and clears every description.
    void CierraRecFija();
    // The notice buttons' images, with leer from the customer's or department's settings again.
    void ActualizaIconosAvisos(bool leer);

    bool TeclaPrevia(const QKeyEvent& key) override;

private:
    void FormCreate() override;
    void CargaAyudasTeclado() override;
    void FormShow() override;
    void CompruebaPermisos() override;
    void closeEvent(QCloseEvent* event) override;

    QToolBar* construyeBarra(QWidget* padre);
    // The shown row's steps after a load: code, country, descriptions and notice icons.
    void muestraTrasCarga();
    void cargaDescripciones(bool limpiar);
    void muestraAgencias();
    void buscaRecFija();
    void muestraIconos(const recfijas::AvisosRecFija::Iconos& iconos);
    // The side's notice window; from the toolbar (barra) or from the small button by its name.
    void abreAvisos(bool remitente, bool barra);
    void cargaAvisosCliente(const dataset::MemTable* fila, bool limpiar);
    void cargaAvisosDireccion(bool remitente);
    QAction* accionPrincipal() const;

    RecFijaMostrada* m_recfija = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    widgets::DataSource* m_fuente = nullptr;
    PanelCodigoRecFija* m_codigo = nullptr;
    CabeceraRecFija* m_cabecera = nullptr;
    DireccionesRecFija* m_direcciones = nullptr;
    DatosRecFija* m_datos = nullptr;
    EdicionRecFija* m_edicion = nullptr;
    QToolBar* m_barra = nullptr;
    std::unique_ptr<recfijas::AvisosRecFija> m_avisos;
    bool m_cerrando = false;
};
