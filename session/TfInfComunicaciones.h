#pragma once

#include "framework/forms/TfFormBase.h"

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace remoting {
class HttpChannel;
}

// "Informe de estado de comunicaciones": the main channel's options and its server locators.
class TfInfComunicaciones : public TfFormBase {
    Q_OBJECT

public:
    // The channel is read at every refresh; without one only the captions show.
    explicit TfInfComunicaciones(remoting::HttpChannel* canal, QWidget* parent = nullptr);
    ~TfInfComunicaciones() override;

    QLabel* lbBalanceo = nullptr;
    QLabel* lbTolera = nullptr;
    QLabel* lbAutocomp = nullptr;
    QLabel* lbFrecuencia = nullptr;
    QLabel* lbCanalActivo = nullptr;
    QTreeWidget* lvServers = nullptr;
    QPushButton* bRefresca = nullptr;
    QPushButton* bCerrar = nullptr;

    void Refrescar();
    // A press on the progress bar opens the window modally on the channel and frees it.
    static void AbreAlPulsar(QWidget* barra, std::function<remoting::HttpChannel*()> canal);

protected:
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;
    void FormShow() override;

private:
    remoting::HttpChannel* m_canal;
};

inline TfInfComunicaciones* fInfComunicaciones = nullptr;
