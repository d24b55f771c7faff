#pragma once

#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TfFormBase.h"
#include "platform/core/Variant.h"

class QCheckBox;
class QPushButton;

namespace widgets {
class DateEdit;
}

// "Cambio de fecha de recogida": a new date for a pickup, tomorrow at first; with
// GrabaDatosServidor it is only handed back, else stored through PA_CAMBIA_FEC_REC_RECOGIDA. A
// refusal keeps the dialog open, its message shown when "Mostrar mensajes de error" is checked and
// the error sound played when it is not. Accepting needs the window's writing right ("LE").
class TfCambiaFechaRec : public TfFormBase {
    Q_OBJECT

public:
    // What an opening through the window registry sets.
    static constexpr Propiedad<QString> CodRecApertura{u"CodRec"};
    static constexpr Propiedad<QString> CodAgeOriApertura{u"CodAgeOri"};
    static constexpr Propiedad<bool> GrabaDatosServidorApertura{u"GrabaDatosServidor"};

    explicit TfCambiaFechaRec(QWidget* parent = nullptr);

    void setCodRec(const QString& codigo) { m_codRec = codigo; }
    void setCodAgeOri(const QString& agencia) { m_codAgeOri = agencia; }
    void setGrabaDatosServidor(bool soloDevuelve) { m_grabaDatosServidor = soloDevuelve; }
    // The results, read on the OK result.
    bool CambiaFechaRec() const { return m_cambiaFechaRec; }
    core::Variant NuevaFecRec() const { return m_nuevaFecRec; }
    bool BorraRep() const { return m_borraRep; }

    // The message of a refused change: TextoErrorEdicionRecogida, and for a code it has no text
    // for, "Error de edición de la recogida" with the code.
    static QString TextoError(int codigo);

    widgets::DateEdit* cdeFechaRecogida = nullptr;
    QCheckBox* chbMensaje = nullptr;
    QCheckBox* chbBorraRep = nullptr;
    QPushButton* bAceptar = nullptr;
    QPushButton* bCancelar = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void FormShow() override;

private:
    void Acepta();

    QString m_codRec;
    QString m_codAgeOri;
    bool m_grabaDatosServidor = false;
    bool m_cambiaFechaRec = false;
    core::Variant m_nuevaFecRec;
    bool m_borraRep = false;
};
