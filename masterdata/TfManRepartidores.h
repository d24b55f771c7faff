#pragma once

#include "framework/forms/TfManBase.h"

// "Repartidores": the branch's couriers of tbRepartidores by code and name, opened by the main
// window's action as a read-only list and by the courier boxes in selection mode; no maintenance
// yet, so its New, Edit, Delete and Copy buttons are hidden.
class TfManRepartidores : public TfManBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfManRepartidores";

    explicit TfManRepartidores(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
    void FormShow() override;
};
