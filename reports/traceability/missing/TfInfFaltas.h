#pragma once

#include "reports/traceability/parcels/TfInfBultos.h"

namespace informes {
class PaginaMostrarBultos;
class PaginaPuntosBultos;
} // namespace informes

// "Informe de faltas": the parcels the server counts as missing at the destination, each with its
// last reading, at the chosen points and groups of points, fetched from INF_FALTAS; the shipments
// of the selected rows not yet in the wanted state are excluded or included ("Excluir falta",
// "Incluir falta"); F9 opens the shipment; "Imprimir" prints "InfFaltas".
class TfInfFaltas : public TfInfBultos {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfInfFaltas";

    explicit TfInfFaltas(QWidget* parent = nullptr);

    informes::PaginaPuntosBultos& Puntos() const { return *m_puntos; }
    informes::PaginaMostrarBultos& Mostrar() const { return *m_mostrar; }

protected:
    void FormCreate() override;
    void FormShow() override;
    QueryFragment ConsultaBultos(const informes::FiltroBultos& filtro, const informes::UsuarioBultos& usuario) const override;

private:
    informes::PaginaPuntosBultos* m_puntos = nullptr;
    informes::PaginaMostrarBultos* m_mostrar = nullptr;
};

// "Envíos no leídos en origen": the parcels of the shipments the server counts as never read at
// origin, fetched from INF_FALTAS_ORI; F9 opens the shipment; "Imprimir" prints "InfFaltasOri".
class TfInfFaltasOri : public TfInfBultos {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfInfFaltasOri";

    explicit TfInfFaltasOri(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
    void FormShow() override;
    QueryFragment ConsultaBultos(const informes::FiltroBultos& filtro, const informes::UsuarioBultos& usuario) const override;
};
