#pragma once

#include "distribution/routes/RutasDiarias.h"
#include "framework/forms/TfEdBase.h"

#include <memory>

class QPushButton;
class TfEdicionMasivaRutasVehiculos;

namespace dataset {
class MemTable;
}
namespace widgets {
class CheckBox;
class DateEdit;
class GridTableView;
class TextEdit;
} // namespace widgets

// "Edición rutas diarias": a day's route and its vehicles, each platform filling in its side
// (departure at the origin, arrival at the destination); late arrivals need remarks, a closed
// route is saved by an administrator alone, and "Masivo" writes values into every vehicle.
class TfEdRutasDiarias : public TfEdBase {
    Q_OBJECT

public:
    explicit TfEdRutasDiarias(QWidget* parent = nullptr);
    ~TfEdRutasDiarias() override;

    bool GrabaRegistro() override;
    void CancelaCambios() override;
    bool HayCambios() override;

    // The login's side of the route shown.
    rutasdiarias::Lado Lado() const;
    // The advanced profile's "AdmRutas" (false without its row).
    static bool AdmRutas();
    dataset::MemTable& Vehiculos() const { return m_vehiculos; }

    // The vehicles grid's navigator: delete only doubling vehicles.
    void BorraVehiculo();
    // "Masivo": the mass edit of every vehicle, when there are some.
    void bMasivoClick();
    TfEdicionMasivaRutasVehiculos* EdicionMasiva() const { return m_masiva.get(); }

    widgets::DateEdit* cdeFecha = nullptr;
    widgets::TextEdit* edNombre = nullptr;
    widgets::CheckBox* chkCerrada = nullptr;
    widgets::GridTableView* grdVehiculos = nullptr;
    QPushButton* bMasivo = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;
    void RegistraDetalles() override;
    void InicializaFormulario(bool habilitaCodigo) override;
    void ajustaBarras() override;

private:
    bool cerradaParaUsuario() const;

    dataset::MemTable& m_vehiculos;
    std::unique_ptr<TfEdicionMasivaRutasVehiculos> m_masiva;
};
