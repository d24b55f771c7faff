#pragma once

#include "framework/forms/TfFormBase.h"

#include <functional>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QPushButton;

// One choice of the resolution dialog: its caption, the general variable that holds its state code
// (empty: no state change) and whether the state asks for a new date.
struct EstadoResolucion {
    QString caption;
    QString variable;
    bool cambiaFecha = false;
};

// What the resolution dialog offers for one kind of record: the caption of its group, the states in
// order (the first selected at the start), the question that a cancel asks, and how a chosen state
// is recorded at once (false keeps the dialog open).
struct EntidadResolucion {
    QString titulo;
    std::vector<EstadoResolucion> estados;
    QString preguntaCancelar;
    std::function<bool(const QString& estado)> grabaEstado;
    // A "Cancelar" button beside "Cerrar" that closes without the question: the resolution is
    // abandoned (Cancelado), whereas "Cerrar" confirmed resolves without a state.
    bool conCancelar = false;
};

// "Resolución de incidencia": the state the record takes when one of its incidents is resolved.
// With GrabaDatosServidor the chosen state is only returned; without it, it is recorded at once.
class TfResolvIncBase : public TfFormBase {
    Q_OBJECT

public:
    explicit TfResolvIncBase(EntidadResolucion entidad, QWidget* parent = nullptr);

    void setGrabaDatosServidor(bool graba) { m_grabaDatosServidor = graba; }
    // The chosen item of rgEstados.
    void setEstado(int item);
    int Estado() const;

    bool CambiaEstado() const { return m_cambiaEstado; }
    const QString& NuevoEstado() const { return m_nuevoEstado; }
    bool CambiaFecha() const { return m_cambiaFecha; }
    // Closed by "Cancelar".
    bool Cancelado() const { return m_cancelado; }

    // Closing asks before a cancel and keeps the dialog open on an undefined state.
    void done(int resultado) override;
    // Within the states the arrows and Enter choose the next or previous one; past the first or
    // the last they leave the group.
    void SeleccionaSiguiente(QWidget* current, bool forward, bool checkTabStop) override;

    QGroupBox* rgEstados = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCerrar = nullptr;
    // Only with EntidadResolucion::conCancelar.
    QPushButton* bCancelar = nullptr;

protected:
    void CargaAyudasTeclado() override;

private:
    // False when the dialog stays open.
    bool aceptaEstado();

    EntidadResolucion m_entidad;
    QButtonGroup* m_estados = nullptr;
    bool m_grabaDatosServidor = false;
    bool m_cambiaEstado = false;
    QString m_nuevoEstado;
    bool m_cambiaFecha = false;
    bool m_cancelado = false;
};
