#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class GraficoEstadistica;
class TfInfBase;

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
class GridLevel;
class GridTableView;
} // namespace widgets

// The shipments under the branch rows of a statistics report, and the bar of its chart: a detail
// level under the grid's table level, its view over the report's detail table (each column at least
// as wide as its caption); the bar ("Ver gráfico", "Configuración de página", "Vista previa de la
// impresión", "Configuración del documento", the shipment's button), the chart's print settings
// enabled only on the chart's tab; the shipment's button, F9 ("acIrEnvio") and a double click on
// a shipment open the focused shipment on "tsEnvio".
class NivelEnviosEstadistica : public QObject {
    Q_OBJECT

public:
    struct Columna {
        const char* campo;
        const char* titulo;
        int tag;
    };
    struct Nombres {
        QString vista;       // the detail view's component name; its columns' names start with it
        QString nivel;       // the level's component name and caption
        QString tituloNivel;
        QString barra;       // the bar's component name
        QString botonEnvio;  // the shipment button's component name
    };
    struct ClaveEnvio {
        QString ageCargo, ageOri, albaran;
    };
    // The key of the shipment of the detail table's current row.
    using LeeClave = std::function<ClaveEnvio(const dataset::MemTable&)>;

    NivelEnviosEstadistica(TfInfBase& ventana, GraficoEstadistica& grafico, dataset::MemTable& detalle, const Nombres& nombres,
                           const QList<Columna>& columnas, LeeClave clave, std::function<void()> verGrafico);

    widgets::GridTableView* Vista() const { return m_vista; }
    widgets::GridLevel* Nivel() const { return m_nivel; }
    widgets::BarManager* Barra() const { return m_barra; }

    // Opens the shipment of the detail's current row; nothing while the detail has none.
    void IrEnvio();
    // "Imprimir" with rows: the chart while its tab shows, else the template over the table view
    // with the date kind and range in its memos "mMemoFecha", "mMemoDesde" and "mMemoHasta".
    struct Textos {
        QString fecha, desde, hasta;
    };
    void Imprime(const QString& informe, const Textos& textos, bool ordenar);

private:
    TfInfBase& m_ventana;
    GraficoEstadistica& m_grafico;
    dataset::MemTable& m_detalle;
    LeeClave m_clave;
    widgets::GridTableView* m_vista = nullptr;
    widgets::GridLevel* m_nivel = nullptr;
    widgets::BarManager* m_barra = nullptr;
};
