#pragma once

#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/form/RecogidaMostrada.h"

#include <QtCore/QList>

#include <memory>

class CabeceraRecogida;
class CargadorPestanas;
class ComandosFormulario;
class QAction;
class QTabWidget;
class RejillasFormulario;

template <class Modelo>
struct ContextoPagina;

namespace recogidas {
class PaginaAsignacion;
class PaginaCargos;
class PaginaEstados;
class PaginaFormularioRecogida;
class PaginaIncidencias;
class PaginaIntervenciones;
class PaginaMensajes;
class PaginaOtrosDatos;
class PaginaPOD;
class PaginaRecogida;
class PaginaSeguimiento;
} // namespace recogidas

// "Mantenimiento de recogidas": one pickup at a time, loaded by its code with its detail tables in
// one request, its tabs by the login kind and the profile, browsing or editing by the form's rights.
// A host over the shown pickup (RecogidaMostrada) and one page per tab sheet; its commands are keyed
// by their buttons' names (Comandos()). It frees itself when it closes.
class TfRecogidas : public TfFormBase {
    Q_OBJECT

public:
    using TModoDatosRecogidas = RecogidaMostrada::TModoDatosRecogidas;

    explicit TfRecogidas(QWidget* parent = nullptr);
    ~TfRecogidas() override;

    RecogidaMostrada& Recogida() const { return *m_recogida; }
    CabeceraRecogida& Cabecera() const { return *m_cabecera; }
    ComandosFormulario& Comandos() const { return *m_comandos; }
    QTabWidget& Pestanas() const { return *pcGeneral; }
    // The pages of the tab sheets in their order, and each by its class.
    const QList<recogidas::PaginaFormularioRecogida*>& Paginas() const { return m_paginas; }
    recogidas::PaginaRecogida& PestanaRecogida() const { return *m_paginaRecogida; }
    recogidas::PaginaEstados& Estados() const { return *m_paginaEstados; }
    recogidas::PaginaCargos& Cargos() const { return *m_paginaCargos; }
    recogidas::PaginaSeguimiento& Seguimiento() const { return *m_paginaSeguimiento; }
    recogidas::PaginaPOD& POD() const { return *m_paginaPOD; }
    recogidas::PaginaIncidencias& Incidencias() const { return *m_paginaIncidencias; }
    recogidas::PaginaIntervenciones& Intervenciones() const { return *m_paginaIntervenciones; }
    recogidas::PaginaMensajes& Mensajes() const { return *m_paginaMensajes; }
    recogidas::PaginaOtrosDatos& OtrosDatos() const { return *m_paginaOtrosDatos; }
    recogidas::PaginaAsignacion& Asignacion() const { return *m_paginaAsignacion; }
    // The tab sheet of pcGeneral by component name; null for none.
    QWidget* Pestana(const QString& nombre) const;
    bool PestanaVisible(const QString& nombre) const;

    TModoAperturaRecogidas ModoApertura() const { return m_recogida->ModoApertura(); }
    void setModoApertura(TModoAperturaRecogidas modo) { m_recogida->setModoApertura(modo); }

    // Binds every data source to the tables of the opening mode.
    void AsignaTablas();
    // Closes the pickup's detail tables; with todas also the pickup's own and clears the panels.
    void CierraTablasRecogida(bool todas);
    // Loads the pickup with its details in one request and shows it in the fixed order; a code
    // the session may not see clears the form without a message.
    void MuestraRecogida(const QString& codigo, int idDestino);
    // Browsing (false) or editing (true): panels, buttons, tabs, fields, focus.
    void HabilitaEdicion(bool edicion);
    // The branch hints of the pickup's destination, charge and origin branches.
    void MuestraHintsAgencias();
    void ActualizaIconosAvisos();
    // The digitised documents of the shown pickup, listed modally; nothing without a pickup.
    void AbreDocumentosDigitalizacion();
    // The shown pickup's or its proof's changes may be dropped: true when nothing changed or the
    // user answers Yes to "Se van a cancelar los cambios realizados. ¿Desea continuar?".
    bool ConfirmaCancelar() const;
    // The opener that replaces this form asked already.
    void setCancelaConfirmado(bool confirmado) { m_cancelaConfirmado = confirmado; }

    bool TeclaPrevia(const QKeyEvent& key) override;

    QTabWidget* pcGeneral = nullptr;

private:
    void FormCreate() override;
    void CargaAyudasTeclado() override;
    void FormShow() override;
    void CompruebaPermisos() override;
    void closeEvent(QCloseEvent* event) override;

    template <class Pagina>
    Pagina* anadePagina(Pagina* pagina)
    {
        anadePaginaRecogida(pagina);
        return pagina;
    }
    void anadePaginaRecogida(recogidas::PaginaFormularioRecogida* pagina);
    void construyePaginas();
    void pasoTipoLogin();
    void pasoModoApertura(bool trasPerfil);
    void cancelaRecogida();
    // The shown pickup after its entry ends (saved, cancelled or deleted).
    void muestraTrasEntrada();
    void refrescaRecogida();
    void muestraTrasCarga();
    // "Buscar recogida": the pickup search of the form's kind.
    void bBuscarRecogidaClick();
    void instalaGanchos();
    void deshabilitaSinComando();
    QAction* accionPrincipal() const;

    std::unique_ptr<ContextoPagina<RecogidaMostrada>> m_contexto;
    std::unique_ptr<CargadorPestanas> m_cargador;
    RecogidaMostrada* m_recogida = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    CabeceraRecogida* m_cabecera = nullptr;
    RejillasFormulario* m_rejillas = nullptr;
    QList<recogidas::PaginaFormularioRecogida*> m_paginas;
    recogidas::PaginaRecogida* m_paginaRecogida = nullptr;
    recogidas::PaginaEstados* m_paginaEstados = nullptr;
    recogidas::PaginaCargos* m_paginaCargos = nullptr;
    recogidas::PaginaSeguimiento* m_paginaSeguimiento = nullptr;
    recogidas::PaginaPOD* m_paginaPOD = nullptr;
    recogidas::PaginaIncidencias* m_paginaIncidencias = nullptr;
    recogidas::PaginaIntervenciones* m_paginaIntervenciones = nullptr;
    recogidas::PaginaMensajes* m_paginaMensajes = nullptr;
    recogidas::PaginaOtrosDatos* m_paginaOtrosDatos = nullptr;
    recogidas::PaginaAsignacion* m_paginaAsignacion = nullptr;
    bool m_cerrando = false;
    bool m_cancelaConfirmado = false;
};
