#pragma once

#include "framework/forms/TfFormBase.h"

class QPushButton;
class QTimer;
class QTreeWidget;

// "Sin conexión": waits until a server locator of the main channel is enabled again, resetting
// the channel every ten seconds, and then closes with OK. While it lives the channel's periodic
// probing is off. Leaving otherwise ends the program.
class TfReconexion : public TfFormBase {
    Q_OBJECT

public:
    explicit TfReconexion(QWidget* parent = nullptr);
    ~TfReconexion() override;

    // Lists the main channel's locators; when one is enabled the dialog closes with OK (once the
    // event loop runs).
    void MuestraServidores();
    // The timer's tick: the main channel reset, then the list again.
    void tiReconectaTimer();

    void accept() override {}
    void reject() override;

    QTreeWidget* lvServers = nullptr;
    QPushButton* bCerrarAplicacion = nullptr;
    QTimer* tiReconecta = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void FormShow() override;
    void changeEvent(QEvent* event) override;

private:
    bool m_probarServidores = false;
};

inline TfReconexion* fReconexion = nullptr;
