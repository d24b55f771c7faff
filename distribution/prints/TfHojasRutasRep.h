#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"

#include <QtCore/QStringList>

class QCheckBox;
class QPushButton;

namespace dataset {
class MemTable;
}
namespace widgets {
class DateEdit;
}

// The query of the route sheets: the shipments' and pickups' fragments and the local order of each
// table while printing.
struct ConsultaHojasRutas {
    QueryFragment envios;
    QueryFragment recogidas;
    QString ordenEnvios;
    QString ordenRecogidas;
};

// The grouping rows of the route sheets with pickups: for each active courier of the table chosen
// (every one with todos, else those of codigos), a row with an empty service type (its pickups)
// and one per active service type, in the couriers' order.
void LlenaRepTipoServ(const dataset::MemTable& repartidores, const dataset::MemTable& tiposServ, const QStringList& codigos,
                      bool todos, dataset::MemTable& destino);

// "Hojas de rutas de reparto": the sheet each courier takes out, the shipments assigned to the
// chosen couriers in a range of assignment dates, optionally with the pickups assigned to them.
class TfHojasRutasRep : public TfFormBase {
    Q_OBJECT

public:
    explicit TfHojasRutasRep(QWidget* parent = nullptr);
    ~TfHojasRutasRep() override;

    ConsultaHojasRutas Consulta() const;
    void bImprimirClick();

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    ListaConTodos Repartidores;
    ListaConTodos SalRuta;
    QCheckBox* chbRecogidas = nullptr;
    QCheckBox* chbFecHoraAsig = nullptr;
    QCheckBox* chbDireccion = nullptr;
    QCheckBox* chbPoblacion = nullptr;
    QCheckBox* chbCP = nullptr;
    QCheckBox* chbUltDireccion = nullptr;
    QPushButton* bImprimir = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    void imprimeConRecogidas(const ConsultaHojasRutas& consulta);
    void asignaMemos();
};
