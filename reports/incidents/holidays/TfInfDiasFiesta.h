#pragma once

#include "framework/forms/TfInfBase.h"
#include "reports/incidents/holidays/FiltroInfDiasFiesta.h"

class PaginaRangoFechas;

// "Informe de fiestas en delegación": the holidays of the session's branch that fall in a range of
// dates, whole closures of the branch and partial ones of delivery in a town, permanent or not.
// It shows today's holidays on opening.
class TfInfDiasFiesta : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfDiasFiesta(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;

    PaginaRangoFechas* Fechas() const { return m_fechas; }
    // The fragment of the dates shown, with the messages of a missing bound.
    QueryFragment Consulta() const;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    void creaRejilla();

    PaginaRangoFechas* m_fechas = nullptr;
};
