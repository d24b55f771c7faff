#pragma once

#include "distribution/closing/TfInfLecturaBase.h"

class QLabel;

// "Informe de devolución de servicios": the shipments waiting to be returned
// (ConsultasService.InfDevolucionServicios); for each parcel label scanned the server generates
// the return (GeneraDevolucionServicio), whose labels print at once. The selection the server
// answers with is kept as an opaque token and sent back with every return.
class TfInfDevolucionServicios : public TfInfLecturaBase {
    Q_OBJECT

public:
    explicit TfInfDevolucionServicios(QWidget* parent = nullptr);

    void bbtnImprimirClick() override;
    void meEnvioEnter() override;
    // The selection token of the last fetch (empty before the first).
    const QString& Seleccion() const { return m_seleccion; }

    QLabel* lbDevolucion = nullptr;

protected:
    void cargaTabla(const QString& filtro) override;

private:
    QString m_seleccion;
};
