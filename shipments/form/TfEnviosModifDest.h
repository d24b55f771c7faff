#pragma once

#include "framework/forms/TfModifDestBase.h"

// "Modificaciones del envío": what the shipment row (fcdmMantenimientos->tbEnvios) keeps of the
// changes of its destination: its values before the first change, those of the last change of
// recipient, and those the incident actions kept before they applied a new address or schedule;
// and whether a pickup at the branch was asked for.
class TfEnviosModifDest : public TfModifDestBase {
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
};

inline TfEnviosModifDest* fEnviosModifDest = nullptr;
