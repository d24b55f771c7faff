#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtGui/QImage>

#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QAction;

// What the proof editor stores for one kind of record: the frame the proof is fitted into, and
// the maintenance service method that stores it, called for the record.
struct EntidadComprobante {
    QSize tamannoMaximo;
    // The MantenimientosService method: its intCodErrorOut's texts answer a store.
    const char* metodo = nullptr;
    // Stores the JPEG bytes for the record; the method's intCodErrorOut.
    std::function<int(const QByteArray& jpeg)> graba;
};

// "Editor de comprobante": a scanned receipt (JPEG) is loaded, its area marked with the mouse, and
// Aceptar stores that area, fitted into the entity's frame, as the record's digitised proof; any
// other close asks first and stores nothing.
class TfEditorPODBase : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEditorPODBase(EntidadComprobante entidad, QWidget* parent = nullptr);

    // The size a cut of w × h is stretched to; both at least 1.
    QSize TamannoAjustado(int w, int h) const;

    // Loads a JPEG file and selects it whole; false, changing nothing, when it cannot be read.
    bool CargaImagen(const QString& fichero);
    // The selection in image pixels, whichever way it was dragged.
    QRect Seleccion() const;
    // The cut fitted into the entity's frame, as it is stored.
    QImage Comprobante() const;

    // Aceptar stores the proof first; any other close asks.
    void done(int result) override;

    QScrollArea* sbxImagen = nullptr;
    QLabel* imgSelector = nullptr;
    QLabel* lbArea = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;
    QAction* bbtnCargarComp = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bbtnCargarCompClick();
    void Redibuja();
    void ActualizaAceptar();
    void GrabaComprobante();

    EntidadComprobante m_entidad;
    QImage m_imagen;
    QPoint m_p1; // the anchor point
    QPoint m_p2; // the moving point
    bool m_arrastrando = false;
};
