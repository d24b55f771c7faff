#pragma once

#include "framework/forms/TfFormBase.h"
#include "shipments/routines/ErroresEnvio.h"

class QLabel;

// "Error: Pulse Esc para continuar": the text of a shipment procedure's error code on one line,
// the window as wide as the text and 70 pixels more, at most 800, never narrower than its whole
// title, and centred on the window it interrupts. The operation picks the text routine
// (TextoErrorVentana); it is read when the window shows. Esc closes it.
class TfEnvError : public TfFormBase {
    Q_OBJECT

public:
    static constexpr int MargenAncho = 70;
    static constexpr int AnchoMaximo = 800;
    // Room beside the title for the frame's icon and buttons.
    static constexpr int MargenTitulo = 120;
    // The least width that shows the whole title.
    int AnchoTitulo() const;

    explicit TfEnvError(QWidget* parent = nullptr);
    ~TfEnvError() override;

    int Error() const { return m_error; }
    void setError(int error) { m_error = error; }
    int OpcionError() const { return m_opcionError; }
    void setOpcionError(int opcion) { m_opcionError = opcion; }
    TOperacionEnvError Operacion() const { return m_operacion; }
    void setOperacion(TOperacionEnvError operacion) { m_operacion = operacion; }
    // A text of the caller's own, shown instead of the operation's text of the codes.
    const QString& Texto() const { return m_texto; }
    void setTexto(const QString& texto) { m_texto = texto; }

    QLabel* lbError = nullptr;

protected:
    void FormShow() override;

private:
    int m_error = 0;
    int m_opcionError = 0;
    TOperacionEnvError m_operacion = TOperacionEnvError::Ninguna;
    QString m_texto;
};

inline TfEnvError* fEnvError = nullptr;

// Shows the error window modally for the operation and the codes, with the caller's menu name
// and caption, and frees it.
void MuestraEnvError(TOperacionEnvError operacion, int error, int opcionError, const QString& nomMenu, const QString& captionMenu);
// The same with a text of the caller's own.
void MuestraEnvErrorTexto(const QString& texto, const QString& nomMenu, const QString& captionMenu);
