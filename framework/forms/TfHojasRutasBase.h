#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"

#include <QtCore/QStringList>

class QCheckBox;
class QPushButton;
class TfcdmConsultas;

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
// and one per active service type, in the couriers' order; then the same rows, the name empty, for
// each code of ajenos that is not such a courier.
void LlenaRepTipoServ(const dataset::MemTable& repartidores, const dataset::MemTable& tiposServ, const QStringList& codigos,
                      bool todos, dataset::MemTable& destino, const QStringList& ajenos = {});

// What sets one route-sheets window apart from another: its names, its two tables, its two prints
// and how it bounds and checks.
struct DatosHojasRutas {
    QString nombre;
    QString titulo;
    dataset::MemTable TfcdmConsultas::*envios = nullptr;
    dataset::MemTable TfcdmConsultas::*recogidas = nullptr;
    QString informe;
    QString informeRecogidas;
    // The pickups up to the start of the day after "Hasta", as the shipments; else "between".
    bool recogidasHastaDiaSiguiente = false;
    // Every failed check shown, one after the other; else the first alone.
    bool todosLosMensajes = false;
    // With pickups, the rows of a courier that is not an active courier of the branch print under
    // its code with the name empty; else they have no grouping row.
    bool repartidoresAjenos = false;
};

// A window that prints the couriers' route sheets: the shipments assigned to the chosen couriers
// in a range of assignment dates, by route exit, optionally with the pickups assigned to them,
// one sheet per courier and service type.
class TfHojasRutasBase : public TfFormBase {
    Q_OBJECT

public:
    TfHojasRutasBase(const DatosHojasRutas& datos, QWidget* parent);
    ~TfHojasRutasBase() override;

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
    dataset::MemTable& envios() const;
    dataset::MemTable& recogidas() const;
    void imprimeConRecogidas(const ConsultaHojasRutas& consulta);
    void asignaMemos();

    DatosHojasRutas m_datos;
};
