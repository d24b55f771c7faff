#pragma once

// The session layer's dialogs that the client data module opens when a call has lost its
// connection or its session: the reconnection window (TfReconexion, "Sin conexión") and the short
// login window (TfLoginSimple). The session layer registers its implementation as the one
// AbridorDialogosSesion* (core::Registry); without one neither opens.
class AbridorDialogosSesion {
public:
    // Shows the window modally and answers whether it closed with OK (the user chose to reconnect,
    // or logged in again).
    virtual bool MuestraReconexion() = 0;
    virtual bool MuestraLoginSimple() = 0;

protected:
    ~AbridorDialogosSesion() = default;
};
