#pragma once

#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/TfInfBase.h"

class ModeloInfFaltasTrazRep;
class PaginaRangoFechas;
class QTabWidget;

namespace trazarep {
class PaginaEstadoFaltasRep;
}
namespace widgets {
class BarManager;
}

// "Informe de faltas de trazabilidades de repartidores": the shipments of a range of delivery
// dates that lack a courier's reading, narrowed by charge, origin and destination branch and by
// state; "Ir a envío" opens the focused one in the courier-traceability mode.
class TfInfFaltasTrazRep : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfFaltasTrazRep(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void acIrEnvioExecute();

    ModeloInfFaltasTrazRep& Modelo() const { return *m_modelo; }
    PaginaRangoFechas* Fechas() const { return m_fechas; }
    PaginaListaConTodos<>* AgeCar() const { return m_ageCar; }
    PaginaListaConTodos<>* AgeOri() const { return m_ageOri; }
    PaginaListaConTodos<>* AgeDes() const { return m_ageDes; }
    PaginaListaConTodos<>* EstadoUlt() const { return m_estadoUlt; }
    trazarep::PaginaEstadoFaltasRep* EstadoPasado() const { return m_estadoPasado; }

    QTabWidget* pcRangoAgencias = nullptr;
    widgets::BarManager* barmngOtros = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;
    void CompruebaPermisos() override;

private:
    void creaRejilla();

    ModeloInfFaltasTrazRep* m_modelo = nullptr;
    PaginaRangoFechas* m_fechas = nullptr;
    PaginaListaConTodos<>* m_ageCar = nullptr;
    PaginaListaConTodos<>* m_ageOri = nullptr;
    PaginaListaConTodos<>* m_ageDes = nullptr;
    PaginaListaConTodos<>* m_estadoUlt = nullptr;
    trazarep::PaginaEstadoFaltasRep* m_estadoPasado = nullptr;
};
