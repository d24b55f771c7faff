#pragma once

#include "framework/forms/TfManBase.h"

#include <functional>

// "Mantenimientos de rampas": the loading ramps of the session's branch, edited in TfEdRampas,
// printed under the report key "MantRampas" and exported by operation through TfExpRampas.
class TfManRampas : public TfManBase {
    Q_OBJECT

public:
    explicit TfManRampas(QWidget* parent = nullptr);
    ~TfManRampas() override;

    // "Exportar rampas": the export window, modal, with the list's menu entry and caption.
    void bbtnExportarRampasClick();
    void bbtnImprimirClick();

protected:
    void FormCreate() override;
    void FormShow() override;
};
