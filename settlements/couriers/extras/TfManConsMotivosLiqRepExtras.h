#pragma once

#include "framework/forms/TfManBase.h"

// "Mantenimiento de motivos liquidación repartidores extras": the reasons of a courier's extra
// charge (code, description and whether it is free text), read-only; the extras' reason box picks
// one in selection mode.
class TfManConsMotivosLiqRepExtras : public TfManBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfManConsMotivosLiqRepExtras";

    explicit TfManConsMotivosLiqRepExtras(QWidget* parent = nullptr);

protected:
    void FormCreate() override;
    void FormShow() override;
};
