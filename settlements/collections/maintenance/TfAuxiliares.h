#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QString>

class ComandosFormulario;
class EditsCodigoEnvio;
class QComboBox;
class QKeyEvent;
class QToolBar;

namespace liquidaciones {
class AuxiliarMostrado;
class PanelDatosAux;
class PanelEnvioAux;
} // namespace liquidaciones

// "Mantenimiento de auxiliares": the collection row of one shipment and kind, its deposit,
// validation and payment beside the shipment's own data, browsed, edited (F12 saves, Esc
// cancels), deleted, its payment undone; a row left without dates is deleted. A host over the
// shown row (AuxiliarMostrado) and its panels "Datos del envío" and the data groups.
class TfAuxiliares : public TfFormBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfAuxiliares";
    static constexpr auto Titulo = u"Mantenimiento de auxiliares";
    static constexpr auto Editar = u"bbtnEditar";
    static constexpr auto Buscar = u"bbtnBuscar";
    static constexpr auto Borrar = u"bbtnBorrar";
    static constexpr auto BorrarPago = u"bbtnBorrarPago";
    static constexpr auto ImprimirTalon = u"bbtnImprimirTalon";
    static constexpr auto IrEnvio = u"bbtnIrEnvio";
    static constexpr auto Grabar = u"bbtnGrabar";
    static constexpr auto Cancelar = u"bbtnCancelar";
    static constexpr auto Informe = u"TfInfAux";

    explicit TfAuxiliares(QWidget* parent = nullptr);
    ~TfAuxiliares() override;

    liquidaciones::AuxiliarMostrado& Auxiliar() const { return *m_auxiliar; }
    ComandosFormulario& Comandos() const { return *m_comandos; }
    liquidaciones::PanelDatosAux& Datos() const { return *m_datos; }
    liquidaciones::PanelEnvioAux& DatosEnvio() const { return *m_envio; }
    EditsCodigoEnvio& Codigo() const { return *m_codigo; }

    int Tipo() const;
    void setTipo(int tipo);
    bool Modal() const;
    void setModalAux(bool modal);

    // Loads the shipment of the key and its collection row of the letter's kind.
    void CargaAuxiliaresEnvio(const QString& ageCargo, const QString& ageOri, bool codigoCorto, QChar letra, const QString& albaran);

    bool TeclaPrevia(const QKeyEvent& key) override;

    QComboBox* barcbbTipo = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void MuestraDescripciones();
    void HabilitaBotones(bool navegando);
    void ModoConsulta();
    void CambiaTipo();
    void EditaAux();
    void GrabaAux();
    void CancelaAux();
    void BorraAux();
    void BorraPagoAux();
    void BuscaAux();
    void ImprimeTalonAux();
    void IrEnvioAux();
    void AlbaranIntro();
    void CierraTablas();

    liquidaciones::AuxiliarMostrado* m_auxiliar = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    EditsCodigoEnvio* m_codigo = nullptr;
    liquidaciones::PanelEnvioAux* m_envio = nullptr;
    liquidaciones::PanelDatosAux* m_datos = nullptr;
    QWidget* m_panelCodigo = nullptr;
    QToolBar* m_barra = nullptr;
};
