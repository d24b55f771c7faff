#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QStringList>

class QPushButton;
class QTableWidget;

// What the list of incidents whose actions could not be marked solved shows for one kind of
// record: its caption, its column captions and the key help of its "Cerrar" and grid (none when
// empty).
struct EntidadErroresSolucion {
    QString titulo;
    QStringList columnas;
    QString ayudaCerrar;
    QString ayudaRejilla;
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
