#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfInfBase.h"

class QComboBox;
class QTabWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
class DateEdit;
} // namespace widgets

// "Informe de recogidas realizadas": the pickups the couriers of the session's branch did in a
// range of dates. The filter panel goes to the server as the JSON of filters
// (ConsultasService.InfRecRealizadas), which answers with the rows of tbInfRecRealizadas.
class TfInfRecRealizadas : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfRecRealizadas(QWidget* parent = nullptr);
    ~TfInfRecRealizadas() override;

    // The date kinds of " Buscar por fecha de ", in the combo's order.
    enum class TipoFecha { Solicitud, Recogida, Servicio };

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void acIrEnvioExecute();
    void acIrRecogidaExecute();

    // The JSON text the last application sent to the server.
    const QString& JSONEnviado() const { return m_jsonEnviado; }

    QTabWidget* pcFiltro = nullptr;
    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    QComboBox* cbbFechas = nullptr;
    ListaConTodos CodRep;
    widgets::BarManager* barmngOtros = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaFiltros();
    void creaRejilla();
    void cargaRepartidores();
    void actualizaIrEnvio();

    dataset::MemTable* m_tabla = nullptr;
    QString m_jsonEnviado;
};
