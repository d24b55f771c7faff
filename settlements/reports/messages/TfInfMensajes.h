#pragma once

#include "framework/forms/TfInfBase.h"

class QSplitter;
class QTabWidget;

namespace liquidaciones {
class ModeloInfMensajes;
class PaginaAgenciasInfMensajes;
class PaginaOtrosInfMensajes;
class PaginaTiposInfMensajes;
} // namespace liquidaciones

class PaginaRangoFechas;

namespace widgets {
class BarManager;
class Memo;
class PaintBox;
} // namespace widgets

// "Informe de mensajes": the SMS and e-mail messages generated for the shipments and pickups the
// login sees, by creation date, branch, type, channel, receiver, sending, validation, what they
// relate to and errors; the current message's text under the grid, the rows in error in red, the
// related shipment (F9) or pickup (F11), and the report "InfMensajes".
class TfInfMensajes : public TfInfBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfInfMensajes";

    explicit TfInfMensajes(QWidget* parent = nullptr);
    ~TfInfMensajes() override;

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void acIrEnvioExecute();
    void acIrRecogidaExecute();

    liquidaciones::ModeloInfMensajes& Modelo() const { return *m_modelo; }
    PaginaRangoFechas* Fechas() const { return m_fechas; }
    liquidaciones::PaginaAgenciasInfMensajes* Agencias() const { return m_agencias; }
    liquidaciones::PaginaTiposInfMensajes* Tipos() const { return m_tipos; }
    liquidaciones::PaginaOtrosInfMensajes* Otros() const { return m_otros; }

    QTabWidget* pcFiltros = nullptr;
    QSplitter* splTexto = nullptr;
    widgets::PaintBox* pbxTexto = nullptr;
    widgets::Memo* mmTexto = nullptr;
    widgets::BarManager* barmngOtros = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaRejilla();
    void creaTexto();
    void MuestraTexto();
    void HabilitaBotones();

    liquidaciones::ModeloInfMensajes* m_modelo = nullptr;
    PaginaRangoFechas* m_fechas = nullptr;
    liquidaciones::PaginaAgenciasInfMensajes* m_agencias = nullptr;
    liquidaciones::PaginaTiposInfMensajes* m_tipos = nullptr;
    liquidaciones::PaginaOtrosInfMensajes* m_otros = nullptr;
};
