#pragma once

#include "framework/forms/TfManBase.h"

// "Consulta grupos punto de lectura": the lookup of the reading-point groups, code and
// description of tbConsGrupoPuntoLect.
class TfManConsGrupoPuntoLect : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsGrupoPuntoLect(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
