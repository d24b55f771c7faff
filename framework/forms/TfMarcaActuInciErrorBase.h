#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QStringList>

class QPushButton;
class QTableWidget;

// What the list of records a call refused shows for one kind of record: its caption, its column
// captions, the key help of its "Cerrar" and grid (none when empty), the columns it keeps hidden
// and the least size of its window (none when empty).
struct EntidadErroresSolucion {
    QString titulo;
    QStringList columnas;
    QString ayudaCerrar;
    QString ayudaRejilla;
    QList<int> ocultas = {};
    QSize minimo = {};
};

// The read-only list of the incidents refused when their actions were to be marked solved, one
// row of cells per incident in the order given; "Cerrar" and Esc close it.
class TfMarcaActuInciErrorBase : public TfFormBase {
    Q_OBJECT

public:
    explicit TfMarcaActuInciErrorBase(EntidadErroresSolucion entidad, QWidget* parent = nullptr);

    // The rows, each with one cell per column; earlier rows removed first.
    void setFilas(const QList<QStringList>& filas);

    QTableWidget* grdIncidencias = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void CargaAyudasTeclado() override;

private:
    EntidadErroresSolucion m_entidad;
};
