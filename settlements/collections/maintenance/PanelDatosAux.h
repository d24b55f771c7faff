#pragma once

#include "settlements/collections/maintenance/ReglasAuxiliares.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QLabel;
class TfFormBase;

namespace widgets {
class ButtonEdit;
class DataSource;
class DateEdit;
class Memo;
class TextEdit;
} // namespace widgets

namespace liquidaciones {

class AuxiliarMostrado;

// The edit groups of the collection row: "Datos de ingreso" (the deposit and its validation) and
// "Datos de pago", bound to tbEnvAux. Leaving a date fills its user or empties what it carries;
// a bank is typed by name or picked among the login branch's banks.
class PanelDatosAux : public QWidget {
    Q_OBJECT

public:
    static constexpr auto TituloIngreso = u"Datos de ingreso";
    static constexpr auto TituloPago = u"Datos de pago";

    PanelDatosAux(TfFormBase& form, AuxiliarMostrado& auxiliar, QWidget* padre = nullptr);

    // Both groups enabled or disabled whole.
    void HabilitaGrupos(bool habilitados);
    // HabilitaDatos.
    void HabilitaDatos(bool todos);
    // The users' and banks' names of the row.
    void MuestraDescripciones();
    // Leaving a date of a row being edited (SalidaFechaAux).
    void SaleFecha(FechaAux fecha);
    // A bank typed by name (when changed since entering the box) or picked (F3, the button).
    void SaleBanco(FechaAux fecha);
    void SeleccionaBanco(FechaAux fecha);
    void Limpia();

    widgets::DateEdit* Fecha(FechaAux fecha) const { return m_fechas[int(fecha)]; }
    widgets::ButtonEdit* Banco(FechaAux fecha) const { return fecha == FechaAux::Pago ? beNomBanPago : beNomBanIng; }
    QWidget* GrupoIngreso() const { return m_ingreso; }
    QWidget* GrupoPago() const { return m_pago; }

    QLabel* lbFecIng = nullptr;
    widgets::ButtonEdit* beNomBanIng = nullptr;
    widgets::ButtonEdit* beNomBanPago = nullptr;
    widgets::DateEdit* cdbdeFecVen = nullptr;

private:
    QWidget* grupo(const QString& nombre, const QString& titulo);
    void conecta();

    TfFormBase& m_form;
    AuxiliarMostrado& m_auxiliar;
    widgets::DataSource* m_fuente = nullptr;
    QWidget* m_ingreso = nullptr;
    QWidget* m_pago = nullptr;
    widgets::DateEdit* m_fechas[3] = {};
};

} // namespace liquidaciones
