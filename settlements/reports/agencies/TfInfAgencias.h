#pragma once

#include "framework/forms/TfInfBase.h"
#include "framework/forms/ListaConTodos.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace liquidaciones {
struct FiltroInfAgencias;
}

// "Informe de agencias": the branches of the network by a range of town names and a choice of
// branches, printed as "InfAgencias". The table reloads only when the filter's text changes.
class TfInfAgencias : public TfInfBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfInfAgencias";

    explicit TfInfAgencias(QWidget* parent = nullptr);

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;

    // The settings the two groups show.
    liquidaciones::FiltroInfAgencias Filtro() const;

    QGroupBox* gbPoblaciones = nullptr;
    QCheckBox* chbPob = nullptr;
    QLabel* lbPobDesde = nullptr;
    QLabel* lbPobHasta = nullptr;
    QLineEdit* edPobDesde = nullptr;
    QLineEdit* edPobHasta = nullptr;
    ListaConTodos agencias;

protected:
    void FormCreate() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;
    // The groups follow the filter panel's own size, which its layout sets after the form's.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void FormResize();
    void chbPobClick();
};
