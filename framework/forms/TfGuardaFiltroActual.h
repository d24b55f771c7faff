#pragma once

#include "framework/forms/TfFormBase.h"

class QLineEdit;
class QPushButton;

// "Guardar filtro actual": the name under which a report window saves its filter. The caller
// gives it NomMenu and CaptionMenu and shows it modal; on OK NombreFiltroActual holds the name.
// Aceptar stays disabled while the name is blank or the profile does not grant "LE".
class TfGuardaFiltroActual : public TfFormBase {
    Q_OBJECT
    Q_PROPERTY(QString NombreFiltroActual READ NombreFiltroActual)

public:
    explicit TfGuardaFiltroActual(QWidget* parent = nullptr);

    QString NombreFiltroActual() const { return m_nombre; }

    QLineEdit* edNombreFiltro = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void CargaAyudasTeclado() override;
    // Aceptar needs the "LE" right of the caller's menu entry.
    void CompruebaPermisos() override;

private:
    void habilitaAcepta();

    QString m_nombre;
    // A dialog never shown has no menu entry to ask.
    bool m_puedeGuardar = true;
};
