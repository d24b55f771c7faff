#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QPoint>
#include <QtGui/QImage>

class QLabel;
class QPushButton;
class QScrollArea;
class QAction;

// "Editor de comprobante": a scanned delivery receipt (JPEG) is loaded, its area marked with the
// mouse, and Aceptar stores that area, fitted into 480 × 320, as the shipment's digitised proof
// of delivery; any other close asks first and stores nothing.
class TfEditorPOD : public TfFormBase {
    Q_OBJECT
    Q_PROPERTY(QString AgeCargo READ AgeCargo WRITE setAgeCargo)
    Q_PROPERTY(QString AgeOri READ AgeOri WRITE setAgeOri)
    Q_PROPERTY(QString Albaran READ Albaran WRITE setAlbaran)

public:
    explicit TfEditorPOD(QWidget* parent = nullptr);
    ~TfEditorPOD() override;

    const QString& AgeCargo() const { return m_ageCargo; }
    void setAgeCargo(const QString& valor) { m_ageCargo = valor; }
    const QString& AgeOri() const { return m_ageOri; }
    void setAgeOri(const QString& valor) { m_ageOri = valor; }
    const QString& Albaran() const { return m_albaran; }
    void setAlbaran(const QString& valor) { m_albaran = valor; }

    // The largest proof stored.
    static constexpr int AnchoMaximo = 480;
    static constexpr int AltoMaximo = 320;
    // The size a cut of w × h is stretched to; both at least 1.
    static QSize TamannoAjustado(int w, int h);

    // Loads a JPEG file and selects it whole; false, changing nothing, when it cannot be read.
    bool CargaImagen(const QString& fichero);
    // The selection in image pixels, whichever way it was dragged.
    QRect Seleccion() const;
    // The cut fitted into 480 × 320, as it is stored.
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

    QString m_ageCargo;
    QString m_ageOri;
    QString m_albaran;
    QImage m_imagen;
    QPoint m_p1; // the anchor point
    QPoint m_p2; // the moving point
    bool m_arrastrando = false;
};

inline TfEditorPOD* fEditorPOD = nullptr;
