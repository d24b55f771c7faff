#pragma once

#include "framework/forms/TfFormBase.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace widgets {
class ImageComboBox;
}

// "Imprimir talones junto con cartas de pago" (its title set by the caller): the number and check
// digit of a run's first cheque and the print format of the run's report. Closing with OK is
// refused while the number is not valid.
class TfInfAuxNumTalon : public TfFormBase {
    Q_OBJECT

public:
    explicit TfInfAuxNumTalon(QWidget* parent = nullptr);

    // The first number, padded to 7 digits once accepted, and its check digit.
    QString Numero() const;
    QString Control() const;
    // The chosen print format (0, the default).
    int ReportSeleccionado() const;
    void setTitulo(const QString& titulo);
    // The report whose formats the combo offers.
    void setCodRep(const QString& codRep);

    // The number's check; false shows why and focuses the field to mend.
    bool NumeroValido();
    void accept() override;

    QLineEdit* edNumero = nullptr;
    QLineEdit* edControl = nullptr;
    widgets::ImageComboBox* cbFormato = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void CargaAyudasTeclado() override;
};

// The first number of a run, its digit and format, asked with the title and report given; none on
// Cancelar.
struct PeticionTalon {
    QString numero, control;
    int formato = 0;
};
std::optional<PeticionTalon> PideNumeroTalon(QWidget* padre, const QString& titulo, const QString& codRep);
