#pragma once

#include "framework/forms/TfManBase.h"

// "Selecciona penalización": the penalties by regional centre (fcdmConsultas->tbConsPenalizaciones),
// a list to pick one from: New, Edit, Delete and Copy are hidden. The caller opens it through
// SeleccionaRegistro with its filter and the order by V_DES; the chosen row stays current.
class TfManConsPenalizaciones : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsPenalizaciones(QWidget* parent = nullptr);
    ~TfManConsPenalizaciones() override;

protected:
    void FormShow() override;
};

inline TfManConsPenalizaciones* fManConsPenalizaciones = nullptr;
