#pragma once

#include "distribution/routes/RutasDiarias.h"
#include "framework/forms/TfFormBase.h"

class QFrame;
class QLabel;
class QPushButton;

namespace dataset {
class MemTable;
}
namespace widgets {
class CurrencyEdit;
class Memo;
class TextEdit;
class TimeEdit;
} // namespace widgets

// "Edición masiva rutas vehículos": values written into every vehicle of the route shown, the
// departure fields for the origin platform, the arrival ones for the destination, both for an
// administrator; they stay pending until the route window is accepted.
class TfEdicionMasivaRutasVehiculos : public TfFormBase {
    Q_OBJECT

public:
    TfEdicionMasivaRutasVehiculos(dataset::MemTable& vehiculos, QWidget* parent = nullptr);
    ~TfEdicionMasivaRutasVehiculos() override;

    // The login's side and "AdmRutas", set before each showing.
    void setLado(rutasdiarias::Lado lado, bool admRutas);
    // The fields as typed; none when an amount is no number (its message shown).
    std::optional<rutasdiarias::EdicionMasiva> Valores();

    void bAceptarClick();
    void bCancelarClick();

    QFrame* pnSalida = nullptr;
    QFrame* pnLlegada = nullptr;
    widgets::TextEdit* edCodFactu = nullptr;
    QLabel* lbCodFactu = nullptr;
    widgets::CurrencyEdit* ceCoste = nullptr;
    QLabel* lbCoste = nullptr;
    widgets::CurrencyEdit* ceCapacidad = nullptr;
    widgets::CurrencyEdit* ceCapacidadSalida = nullptr;
    widgets::TimeEdit* teHoraSalPrevista = nullptr;
    widgets::TimeEdit* teHoraSalida = nullptr;
    widgets::CurrencyEdit* ceCapacidadLlegada = nullptr;
    widgets::TextEdit* edPrecinto = nullptr;
    widgets::TimeEdit* teHoraLlegPrevista = nullptr;
    widgets::TimeEdit* teHoraLlegada = nullptr;
    widgets::Memo* mObservaciones = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;

private:
    dataset::MemTable& m_vehiculos;
    rutasdiarias::Lado m_lado = rutasdiarias::Lado::Otro;
    bool m_admRutas = false;
};
