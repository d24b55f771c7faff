#pragma once

#include "reports/traceability/parcels/TfInfBultos.h"

namespace informes {
class PaginaMostrarBultos;
}

// "Informe de sobras": the parcels read at a point of type "D" of a branch that is neither the
// shipment's origin nor its destination, current or once, fetched from INF_SOBRAS; the shipments
// of the selected rows are excluded or included ("Excluir sobra", "Incluir sobra"); F9 opens the
// shipment; "Imprimir" prints "InfSobras".
class TfInfSobras : public TfInfBultos {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfInfSobras";

    explicit TfInfSobras(QWidget* parent = nullptr);

    informes::PaginaMostrarBultos& Mostrar() const { return *m_mostrar; }
    informes::PaginaListaBultos& Lectura() const { return *m_ageLect; }

protected:
    void FormCreate() override;
    void FormShow() override;
    QueryFragment ConsultaBultos(const informes::FiltroBultos& filtro, const informes::UsuarioBultos& usuario) const override;

private:
    informes::PaginaListaBultos* m_ageLect = nullptr;
    informes::PaginaMostrarBultos* m_mostrar = nullptr;
};
