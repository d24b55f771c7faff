#pragma once

#include "framework/forms/TfFormBase.h"
#include "platform/core/Registry.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtGui/QPixmap>

#include <functional>

class QFrame;
class QLabel;
class QProgressBar;
class QThread;
class QPushButton;
class RemoteCommand;

namespace widgets {
class PaintBox;
}

// The shared progress window of long operations: a title and one or two progress bars showing
// percentages, and a "Cancelar" button shown only on request. While it exists every other window
// of the process is disabled, and it keeps itself in front. It is driven by the routines below.
class TfProcesando : public TfFormBase {
    Q_OBJECT

public:
    explicit TfProcesando(QWidget* parent = nullptr);
    ~TfProcesando() override;

    static constexpr int Ancho = 469;

    int Maximo1 = 0;
    int Maximo2 = 0;
    int Posicion1 = 0;
    int Posicion2 = 0;
    bool DobleBarra = false;
    bool PermiteCancelar = false;
    bool Cancelado = false;
    QPointer<QProgressBar> ProgresoHTTP;

    widgets::PaintBox* pbxTitulo = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* lbTitulo = nullptr;
    QLabel* lbProgreso1 = nullptr;
    QProgressBar* pgbProcesando1 = nullptr;
    QLabel* lbProgreso2 = nullptr;
    QProgressBar* pgbProcesando2 = nullptr;
    QPushButton* bCancela = nullptr;
    QList<QPixmap> imlstTitulo;

protected:
    void FormCreate() override;
    void FormShow() override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QPointer<QWidget>> m_disabled;
    QPointer<QWidget> m_activeForm;
};

// The window while it exists.
inline TfProcesando* fProcesando = nullptr;

// How often a waiting UI thread looks at its worker's progress, in milliseconds.
inline constexpr int IntervaloSondeoHilos = 3000;

// The drivers, UI thread only. All but MuestraProcesando do nothing while fProcesando does not exist.
void MuestraProcesando(const QString& titulo, int maximo1, const QString& texto1, bool dobleBarra, int maximo2,
                       const QString& texto2, bool permiteCancelar);
void ReiniciaProgreso2(int maximo, const QString& texto);
void AvanzaProgreso1(int pasos, const QString& texto);
void AvanzaProgreso2(int pasos, const QString& texto);
void PosicionProgreso1(int porcentaje, const QString& texto);
void PosicionProgreso2(int porcentaje, const QString& texto);
void AsignaProgresoHTTP(bool segundaBarra);
QProgressBar* BarraProgresoHTTP();
void CierraProcesando();

// Lends BarraProgresoHTTP to the data module's transfer progress and the drivers to its long
// operations (the synchronisation of local tables): its BarraProgresoCompartida and
// IndicadorProgreso*.
[[nodiscard]] core::Registrations RegistraProcesando();

// How far a server-side process has got (PA_SIS_PROGR_PROC_GET): idMensaje -1 and progreso 0
// until the server answers; the server's failure reaches the caller.
void ConsultaProgresoProceso(RemoteCommand& comando, const QString& idSesion, int idProceso, int& idMensaje, int& progreso);

// Waits on the UI thread for a started worker to end without blocking the events (the progress
// window keeps painting): sondeo runs every intervalo ms while the worker runs, and the wait ends
// as soon as the thread has finished, then joins it. A sondeo that throws leaves that pass out.
void EsperaHilo(QThread& hilo, const std::function<void()>& sondeo, int intervalo = IntervaloSondeoHilos);

// The text of a server-process message index (MensajesProceso), translated; empty for an index
// outside the table.
QString MensajeProceso(int idMensaje);
int MensajesProcesoCount();
