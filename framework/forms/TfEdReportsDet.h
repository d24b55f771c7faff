#pragma once

#include "framework/forms/TfEdBase.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace widgets {
class BarManager;
class TextEdit;
} // namespace widgets

// "Edición de informes": one variant of a report, its description, who sees it (the login's user,
// its branch, everyone) and its template, edited in the designer or imported and exported.
class TfEdReportsDet : public TfEdBase {
    Q_OBJECT

public:
    explicit TfEdReportsDet(QWidget* parent = nullptr);
    ~TfEdReportsDet() override;

    widgets::TextEdit* cdbeDes = nullptr;
    QGroupBox* rgVisibilidad = nullptr;
    QRadioButton* rbSoloUsuario = nullptr;
    QRadioButton* rbAgencia = nullptr;
    QRadioButton* rbGeneral = nullptr;
    QPushButton* bModRep = nullptr;
    widgets::BarManager* barmngOtros = nullptr;

    bool GrabaRegistro() override;
    void bModRepClick();
    void pulsaOtros(const QString& nombre);

protected:
    void InicializaFormulario(bool habilitaCodigo) override;
    void CargaAyudasTeclado() override;
};
