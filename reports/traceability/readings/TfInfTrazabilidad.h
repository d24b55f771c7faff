#pragma once

#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/TfInfBase.h"

class BarraFiltrosUsuario;
class ModeloInfTrazabilidad;
class PaginaCargoTraz;
class PaginaFechasTraz;
class PaginaLadoTraz;
class QTabWidget;

namespace widgets {
class BarManager;
}

// "Informe de trazabilidad": the shipments with their latest readings at the points of the origin
// branch, of other branches and of the destination, by a date of the shipment or of a reading, the
// branches and points of each side, the last state, the service type and the customers; the
// user's named filters on the bar "Otras".
class TfInfTrazabilidad : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfTrazabilidad(QWidget* parent = nullptr);
    ~TfInfTrazabilidad() override;

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void acIrEnvioExecute();

    ModeloInfTrazabilidad& Modelo() const { return *m_modelo; }
    PaginaFechasTraz* Fechas() const { return m_fechas; }
    PaginaCargoTraz* Cargo() const { return m_cargo; }
    PaginaLadoTraz* PaginaLado(int i) const { return m_lados[i]; }
    PaginaListaConTodos<>* Estados() const { return m_estados; }
    PaginaListaConTodos<>* TiposServicio() const { return m_tiposServ; }
    BarraFiltrosUsuario& BarraFiltros() const { return *m_barraFiltros; }

    QTabWidget* pcRangoFechas = nullptr;
    QTabWidget* pcRangoAgencias = nullptr;
    widgets::BarManager* barmngOtras = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaRejilla();
    void creaBarra();
    void reiniciaListas();
    void restauraListas(const QString& sufijo);

    ModeloInfTrazabilidad* m_modelo = nullptr;
    PaginaFechasTraz* m_fechas = nullptr;
    PaginaCargoTraz* m_cargo = nullptr;
    PaginaLadoTraz* m_lados[3] = {};
    PaginaListaConTodos<>* m_estados = nullptr;
    PaginaListaConTodos<>* m_tiposServ = nullptr;
    BarraFiltrosUsuario* m_barraFiltros = nullptr;
};
