#pragma once

#include "framework/forms/ContextoPagina.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfFormBase.h"
#include "settlements/charges/TStructCargos.h"

#include <functional>
#include <memory>

class BotonesCargo;
class CabeceraCargo;
class CargadorPestanas;
class CargoMostrado;
class ComandosFormulario;
class PaginaAlta;
class PaginaReclamacion;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace dataset {
class MemTable;
}
namespace remoting {
class DataParameterArray;
}
namespace widgets {
class TextEdit;
}

// "Edición de cargos": one charge between two branches at a time, shown, entered, edited, claimed,
// resolved and cancelled; saved by "PA_GRABA_CARGO" and cancelled by "PA_ANULA_CARGO". A host over
// the shown charge (CargoMostrado), its header and its pages "&Alta" and "&Reclamación". Modal
// for a shipment's or a pickup's charge (accepted only after a save), non-modal from the main
// window. Esc cancels (or closes), F12 accepts.
class TfCargos : public TfFormBase {
    Q_OBJECT

public:
    static constexpr auto Titulo = u"Edición de cargos";
    static constexpr auto Codigo = u"edId";
    static constexpr auto AgeCarga = u"bedAgeCarga";
    static constexpr auto AgeSop = u"bedAgeSop";
    static constexpr auto Aceptar = u"bAcepta";
    static constexpr auto Cancelar = u"bCancela";
    static constexpr auto Cerrar = u"bCerrar";
    static constexpr auto Nuevo = u"tbtnNuevo";
    static constexpr auto Editar = u"tbtnEditar";
    static constexpr auto Buscar = u"tbtnBuscar";
    static constexpr auto BorrarCargo = u"bbtnAnulCargo";
    static constexpr auto IrEnvio = u"tbtnIrEnvio";
    static constexpr auto IrRecogida = u"tbtnIrRecogida";
    static constexpr auto IrAuxiliares = u"tbtnIrAuxiliares";
    static constexpr auto Informe = u"TfInfCargos";

    // The procedures the window runs; by default on the maintenance module's remote command.
    using Procedimiento = std::function<remoting::DataParameterArray(const QString&, remoting::DataParameterArray)>;

    explicit TfCargos(QWidget* parent = nullptr);
    ~TfCargos() override;

    CargoMostrado& Cargo() const { return *m_cargo; }
    ComandosFormulario& Comandos() const { return *m_comandos; }
    PaginaAlta& Alta() const { return *m_alta; }
    PaginaReclamacion& Reclamacion() const { return *m_reclamacion; }
    const TStructCargos& Estructura() const { return m_estructura; }
    void setProcedimiento(Procedimiento procedimiento) { m_procedimiento = std::move(procedimiento); }

    void setModo(TModoAperturaCargos modo);
    // The opener's "Modal": the window's bar and what a save or a cancel ends with.
    void setModalCargos(bool modal);
    void setEnvio(const QString& envio);
    void setRecogida(const QString& recogida);
    // The pickup window's pickup table, whose branches give a new charge's relation.
    void setTablaRecogida(dataset::MemTable* tabla);
    void setPartesSeguro(bool partes);
    void setGarantias(bool garantias);
    void setCodCargo(const QString& codigo) { m_codCargo = codigo; }
    void setAgeCarga(const QString& agencia) { m_ageCarga = agencia; }
    void setAgeSop(const QString& agencia) { m_ageSop = agencia; }

    // Saves the row; true when the server took it.
    bool GrabaCargo();
    // With changes, asks whether to save them; true when the caller may go on.
    bool ConfirmaCambiosCargo();
    // Loads the charge of that code and branches (none given: none).
    void CargaCargo(const QString& codigo, const QString& ageCarga, const QString& ageSop);

    bool TeclaPrevia(const QKeyEvent& key) override;

private:
    void FormCreate() override;
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    void closeEvent(QCloseEvent* event) override;

    QToolBar* barra(QWidget* padre, const QString& nombre, const QList<std::pair<const char16_t*, QString>>& botones);
    void MuestraCargo(bool proponer = true);
    void HabilitaBotonera(bool navegando);
    void InicializaBotonera();
    bool ValidaAgencias();
    void CancelaCambiosCargo();
    void NuevoCargo();
    void EditaCargo();
    void Acepta();
    void Cancela();
    void AnulaCargo();
    // "Buscar": the charges report as this window's search list.
    void BuscaCargo();
    void codigoIntro();
    void irEnvio();
    void irRecogida();
    void irAuxiliares();
    void termina(int resultado);

    CargoMostrado* m_cargo = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    std::unique_ptr<CargadorPestanas> m_cargador;
    std::unique_ptr<ContextoPagina<CargoMostrado>> m_contexto;
    CabeceraCargo* m_cabecera = nullptr;
    widgets::TextEdit* m_codigo = nullptr;
    QTabWidget* m_paginas = nullptr;
    PaginaAlta* m_alta = nullptr;
    PaginaReclamacion* m_reclamacion = nullptr;
    BotonesCargo* m_botones = nullptr;
    QPushButton* m_acepta = nullptr;
    QPushButton* m_cancela = nullptr;
    QPushButton* m_cierra = nullptr;
    QToolBar* m_principal = nullptr;
    QToolBar* m_otros = nullptr;
    QString m_codCargo;
    QString m_ageCarga;
    QString m_ageSop;
    TStructCargos m_estructura;
    Procedimiento m_procedimiento;
    bool m_sinPermiso = false;
};
