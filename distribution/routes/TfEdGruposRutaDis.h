#pragma once

#include "framework/forms/TfEdBase.h"

class QLineEdit;

namespace widgets {
class ButtonEdit;
class TextEdit;
} // namespace widgets

// "Creación/edición de grupos de rutas de distribución": a route group's code, description and
// the reading point of the session's branch at which its goods are read ("[F3] Buscar pto. de
// lectura"); saved through the edit form's GrabaTabla.
class TfEdGruposRutaDis : public TfEdBase {
    Q_OBJECT

public:
    explicit TfEdGruposRutaDis(QWidget* parent = nullptr);

    // "B_ACTIVO = 'True' and V_COD_AGE = " and the session's branch as a quoted literal.
    static QString FiltroPuntosLectura();

    widgets::TextEdit* edDescripcion = nullptr;
    widgets::ButtonEdit* beCodPunLec = nullptr;
    QLineEdit* edDesPunLec = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void InicializaFormulario(bool habilitaCodigo) override;

private:
    void beCodPunLecExit();
    void beCodPunLecLista();

    QString m_entrada;
};
