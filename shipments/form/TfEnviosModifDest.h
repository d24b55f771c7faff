#pragma once

#include "framework/forms/TfFormBase.h"

class QGroupBox;
class QPushButton;

namespace widgets {
class CheckBox;
class DataSource;
} // namespace widgets

// "Modificaciones del envío": what the shipment row (fcdmMantenimientos->tbEnvios) keeps of the
// changes of its destination, read-only: its values before the first change, those of the last
// change of recipient, and those the incident actions kept before they applied a new address or
// schedule; and whether a pickup at the branch was asked for. "Cerrar" returns Cancel.
class TfEnviosModifDest : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEnviosModifDest(QWidget* parent = nullptr);
    ~TfEnviosModifDest() override;

    widgets::DataSource* dsEnvios = nullptr;
    QGroupBox* gbValoresAnteriores = nullptr;
    QGroupBox* gbValoresModDes = nullptr;
    QGroupBox* gbValoresDireccionOriginal = nullptr;
    QGroupBox* gbValoresHorarioOriginal = nullptr;
    widgets::CheckBox* chbdbRecDelDes = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void FormCreate() override;
};

inline TfEnviosModifDest* fEnviosModifDest = nullptr;
