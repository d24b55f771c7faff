#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class QAction;
class QLabel;
class QTimer;
class QToolButton;

namespace widgets {
class PaintBox;
}

// A pop-up notice: one short message in a small borderless window at the bottom right of the work
// area, above every window and never taking the focus. It grows into its slot, closes itself
// after ten seconds unless MantieneAviso, and runs Accion when its message is clicked. Notices
// stack upward one slot each; a text already on screen is not shown again. UI thread only.
class TfgorbAviso : public QWidget {
    Q_OBJECT

public:
    explicit TfgorbAviso(QWidget* parent = nullptr);
    ~TfgorbAviso() override;

    static constexpr int Ancho = 214;
    static constexpr int Alto = 117;

    // Set by the caller before the notice is shown.
    int Imagen = 0;        // 0 messages, 1 messages with a red cross, 2 a server
    QString Texto;         // also the notice's identity (exact comparison)
    QPointer<QAction> Accion;
    int Posicion = 0;      // slot, 1 the lowest
    bool MantieneAviso = false;
    // Closing only hides it, for its owner to show it again (MuestraAvisoReutilizado).
    bool Reutilizable = false;

    // Chooses the lowest free slot; false when none is free or a visible notice has the same text.
    bool BuscaPosicionAviso();
    // Shows the notice without activating it, above the other windows.
    void Muestra();

    // True from the show step until the notice has reached its full height.
    bool Creciendo() const { return m_growing; }

    widgets::PaintBox* pbxAvisos = nullptr;
    QToolButton* btnCerrar = nullptr;
    QLabel* imInformacion = nullptr;
    QLabel* lbMensaje = nullptr;
    QTimer* Timer1 = nullptr;
    QList<QPixmap> imlstAvisos;
    QList<QPixmap> imlstMensaje;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void creceUnPaso();
    void terminaCrecimiento();
    void lbMensajeClick();
    void estiloMensaje(bool hover);
    QRect areaTrabajo() const;

    QTimer* m_growth = nullptr;
    QElapsedTimer m_clock;
    int m_fullHeight = Alto;
    int m_height = 0;
    bool m_growing = false;
    bool m_closedWhileGrowing = false;
};

// The sequence of every caller: a new notice with these settings, placed by BuscaPosicionAviso and
// shown; null (and nothing shown) when it may not be shown.
TfgorbAviso* MuestraAviso(int imagen, const QString& texto, QAction* accion = nullptr, bool mantieneAviso = false);

// MuestraAviso on one notice kept in aviso: built the first time, shown again afterwards with these
// settings, so that a caller that repeats its notice (a timer) builds one window in all. Closing it
// only hides it; the caller deletes it. Null (and nothing shown) when it may not be shown.
TfgorbAviso* MuestraAvisoReutilizado(QPointer<TfgorbAviso>& aviso, int imagen, const QString& texto, QAction* accion = nullptr,
                                     bool mantieneAviso = false);
