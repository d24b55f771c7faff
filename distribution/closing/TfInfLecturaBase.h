#pragma once

#include "distribution/closing/PanelEnvioLeido.h"
#include "framework/forms/TfInfBase.h"

#include <span>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dataset {
class MemTable;
}
namespace widgets {
class DateEdit;
}

// A column of the listed shipments: its field and caption.
struct ColumnaLectura {
    const char* campo;
    const char* titulo;
};

// The base of the reintroduction and the returns: the shipments of a hidden date range listed
// from the filter, a scan panel beside it whose label edit is enabled with the write right, and
// "Ir a envío" on the current row. The descendant fetches the list and acts on each label.
class TfInfLecturaBase : public TfInfBase {
    Q_OBJECT

public:
    void bbtnAplicarFiltroClick() override;
    // Enter in the label edit.
    virtual void meEnvioEnter() = 0;
    void acIrEnvioExecute();

    QComboBox* cbbFechas = nullptr;
    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    PanelEnvioLeido* pnEnvio = nullptr;
    QLineEdit* meEnvio = nullptr;
    QPushButton* bImprimir = nullptr;
    QLabel* lbEnvioLeido = nullptr;
    QLabel* lbMensaje = nullptr;
    QLabel* lbMensajeError = nullptr;

protected:
    // nombreTipo and transito as PanelEnvioLeido takes them; the grid shows the columns of tabla.
    TfInfLecturaBase(QWidget* parent, const QString& nombre, const QString& titulo, const QString& nombreTipo, const QString& transito,
                     dataset::MemTable& tabla, std::span<const ColumnaLectura> columnas);

    void FormShow() override;
    void CargaAyudasTeclado() override;
    // Loads the table (closed) for the filter's JSON text.
    virtual void cargaTabla(const QString& filtro) = 0;
    bool escritura() const;

    dataset::MemTable* m_tabla = nullptr;
    RangoFechasOculto m_fechas;
};
