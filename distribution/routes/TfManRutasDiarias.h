#pragma once

#include "distribution/routes/RutasDiarias.h"
#include "framework/forms/TfManBase.h"

class QPushButton;

namespace widgets {
class DateEdit;
class RadioGroup;
} // namespace widgets

// "Rutas diarias": the day's line-haul routes of the login's platform (or every platform's for an
// administrator at a branch that is none), opened one by one in TfEdRutasDiarias; the date is
// today's or, before the changeover time "HoraCambioRuta", yesterday's.
class TfManRutasDiarias : public TfManBase {
    Q_OBJECT

public:
    explicit TfManRutasDiarias(QWidget* parent = nullptr);
    ~TfManRutasDiarias() override;

    // "&Aplicar": the day's routes of the chosen platforms.
    void bAplicarClick();
    rutasdiarias::Plataformas Plataformas() const;

    widgets::DateEdit* deFecha = nullptr;
    widgets::RadioGroup* rgPlataformas = nullptr;
    QPushButton* bAplicar = nullptr;

protected:
    void FormCreate() override;
    void CargaAyudasTeclado() override;
    bool TeclaPrevia(const QKeyEvent& key) override;
};
