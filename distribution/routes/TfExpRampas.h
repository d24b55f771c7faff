#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QDateTime>

#include <functional>

class QPushButton;

namespace widgets {
class ButtonEdit;
class ComboBox;
} // namespace widgets

// "Exportación de rampas": the ramp assignment of an operation written into a tab file of the
// chosen folder, named after the operation and the minute of the export.
class TfExpRampas : public TfFormBase {
    Q_OBJECT

public:
    explicit TfExpRampas(QWidget* parent = nullptr);
    ~TfExpRampas() override;

    // The clock of the file's name (tests).
    void setReloj(std::function<QDateTime()> reloj) { m_reloj = std::move(reloj); }

    // "Exportar": the checks, ExpRampas, the file and its message.
    void bExportarClick();
    void EligeCarpeta();
    bool TeclaPrevia(const QKeyEvent& key) override;

    widgets::ComboBox* cbOperativa = nullptr;
    widgets::ButtonEdit* beRampas = nullptr;
    QPushButton* bExportar = nullptr;

protected:
    void CargaAyudasTeclado() override;

private:
    std::function<QDateTime()> m_reloj;
};
